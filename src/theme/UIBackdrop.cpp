/*
 * Loads a background picture by request and crops it through the uv rect of a RawImage. Start asks
 * for the picture named by bgId, so bgId must be set before it runs. Show stores the result and
 * calls Fit, and LateUpdate repeats Fit to follow changes of the widget's size.
 */
#include "theme/UIBackdrop.h"

#include "engine/Node.h"
#include "theme/ResourceLoader.h"
#include "util/VexaLog.h"

namespace theme {

engine::Rect CoverUv(engine::Vec2 picture, engine::Vec2 rect) {
    if (picture.x <= 0 || picture.y <= 0 || rect.x <= 0 || rect.y <= 0) {
        return {0, 0, 1, 1};
    }
    const float pictureAspect = picture.x / picture.y;
    const float rectAspect = rect.x / rect.y;
    if (rectAspect > pictureAspect) {
        // A rect wider than the picture keeps the full width and loses equal strips at top and
        // bottom: a 100 x 200 picture in a 100 x 100 rect gives h = 0.5 and {0, 0.25, 1, 0.5}.
        const float h = pictureAspect / rectAspect;
        return {0, (1 - h) / 2, 1, h};
    }
    const float w = rectAspect / pictureAspect;
    return {(1 - w) / 2, 0, w, 1};
}

void UIBackdrop::Awake() {
    if (engine::Node* child = node()->FindDeep("rawImage")) {
        rawImage = child->GetComponent<engine::RawImage>();
    }
}

void UIBackdrop::Start() {
    util::VexaLog::Debug("UIBackdrop Start:" + bgId);
    ResourceLoader* loader = ResourceLoader::Instance();
    // The request runs on the loader; a background destroyed before it completes takes nothing.
    engine::Node::Ref self = node()->GetRef();
    loader->LoadTexture("bg/" + bgId, [this, self](Texture texture) {
        if (self.get()) {
            Show(std::move(texture));
        }
    });
}

void UIBackdrop::Show(Texture texture) {
    texture_ = std::move(texture);
    // The new picture may have other proportions, so Fit must not skip it because the widget's
    // size is unchanged.
    fittedSize_ = {};
    if (rawImage) {
        rawImage->SetTexture(texture_ ? texture_->path : std::string());
    }
    Fit();
}

void UIBackdrop::LateUpdate() {
    Fit();
}

void UIBackdrop::Fit() {
    if (!rawImage || !texture_) {
        return;
    }
    const engine::Vec2 size = rawImage->node()->Size();
    if (size == fittedSize_) {
        return;
    }
    fittedSize_ = size;
    rawImage->SetUvRect(CoverUv(texture_->size, size));
}

}  // namespace theme
