/*
 * Turns pointer events into a pressed state with its tint and scale, and passes clicks on to the
 * subclass. The pressed state changes in SetPressed alone, which also saves and restores the
 * node's scale. ApplyTint works out the colour from the current state each time; loading just
 * stores fields, and their tint shows at the next ApplyTint, such as the one in Awake.
 */
#include "engine/widgets/Selectable.h"

#include <nlohmann/json.hpp>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/WidgetFields.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) {
        // A control disabled in mid-press gets its rest scale back here.
        SetPressed(false);
    }
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) {
        return false;
    }
    // The walk starts at the node itself, and one blocking group is enough: an inner group cannot
    // lift an outer one's block.
    for (const Node* n = node(); n; n = n->parent()) {
        if (const auto* group = n->GetComponent<CanvasGroup>(); group && !group->interactable) {
            return false;
        }
    }
    return true;
}

void Selectable::SetTargetGraphic(const std::string& path) {
    targetPath_ = path;
    ApplyTint();
}

Graphic* Selectable::targetGraphic() const {
    const Node* target = targetPath_.empty() ? node() : node()->Find(targetPath_);
    return target ? target->GetComponent<Graphic>() : nullptr;
}

void Selectable::Awake() {
    ApplyTint();
}

void Selectable::Update() {
    // A press whose release went elsewhere (the node was hidden meanwhile) ends here.
    Engine* engine = Engine::Current();
    if (pressed_ && engine && !engine->input().AnyPressed()) {
        SetPressed(false);
    }
}

void Selectable::Load(const nlohmann::json& f) {
    interactable_ = f.value("interactable", interactable_);
    pressedScale = f.value("pressedScale", pressedScale);
    targetPath_ = f.value("targetGraphic", targetPath_);
    if (f.contains("normalColor")) {
        normalColor = ReadColor(f["normalColor"], normalColor);
    }
    if (f.contains("pressedColor")) {
        pressedColor = ReadColor(f["pressedColor"], pressedColor);
    }
    if (f.contains("disabledColor")) {
        disabledColor = ReadColor(f["disabledColor"], disabledColor);
    }
}

bool Selectable::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up || kind == PointerEventKind::Click;
}

void Selectable::OnPointer(PointerEventKind kind, const PointerEvent&) {
    switch (kind) {
        case PointerEventKind::Down:
            SetPressed(IsInteractable());
            break;
        case PointerEventKind::Up:
            SetPressed(false);
            break;
        case PointerEventKind::Click:
            // Asked again, because the control may have been disabled between Down and Click.
            if (IsInteractable()) {
                OnClick();
            }
            break;
        default:
            break;
    }
}

void Selectable::SetPressed(bool pressed) {
    // A repeated press must not pass: with a pressedScale of 0.9 it would save 0.9 as the rest
    // scale and shrink the node to 0.81.
    if (pressed_ == pressed || !node()) {
        return;
    }
    pressed_ = pressed;
    if (pressed) {
        restScale_ = node()->scale();
        node()->SetScale(restScale_ * pressedScale);
    } else {
        node()->SetScale(restScale_);
    }
    ApplyTint();
}

void Selectable::ApplyTint() const {
    if (!node()) {
        return;
    }
    if (Graphic* g = targetGraphic()) {
        // Disabled wins over pressed, since a group above can be switched off during a press.
        g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
    }
}

}  // namespace engine
