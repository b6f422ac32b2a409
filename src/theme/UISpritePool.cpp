/*
 * Lists the picture files of two sets and answers name lookups from those lists, returning an
 * empty name for a picture that was not found. The lookups depend on LoadSomeImage and
 * LoadThemePreviewImage having run first. The layout methods are separate from the lists: they
 * build a name from an index and pass it to LoadPrefabs, which instantiates the layout under the
 * given parent.
 */
#include "theme/UISpritePool.h"

#include <algorithm>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/template/ComponentFactory.h"
#include "engine/template/Template.h"
#include "theme/ScreenAdaptation.h"
#include "theme/ThemeNames.h"
#include "theme/UIBackdrop.h"
#include "util/VexaLog.h"

namespace theme {

std::vector<std::string> UISpritePool::ListPictures(const std::string& folder) {
    std::vector<std::string> names;
    const engine::Resources& resources = engine::GetResources();
    for (const std::string& root : {resources.assetsDir(), resources.artDir()}) {
        // With an error code the iterator does not throw on a folder that is missing from one
        // root; that root just adds no names.
        std::error_code ec;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(root) / folder, ec)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".png" || ext == ".jpg")) {
                names.push_back(folder + "/" + entry.path().stem().string());
            }
        }
    }
    std::sort(names.begin(), names.end());
    // Unique drops only neighbouring duplicates, hence the sort before it. A name found under both
    // roots, or as both .png and .jpg, is listed once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void UISpritePool::LoadSomeImage() {
    uiSpriteList = ListPictures("UI");
    // The set holds the same names as the list, so that a lookup need not search the list.
    uiNames_ = {uiSpriteList.begin(), uiSpriteList.end()};
}

void UISpritePool::LoadThemePreviewImage() {
    node()->StartTask(DoLoadThemePreviews());
}

engine::Task UISpritePool::DoLoadThemePreviews() {
    uiThemeSpriteList = ListPictures("theme_preview");
    // Set once the list is filled and before the wait for the next frame, so GetThemePreview can
    // answer from here on.
    previewsLoaded_ = true;
    for (const std::string& name : uiThemeSpriteList) {
        util::VexaLog::Debug("DoLoadThemePreviews: " + name.substr(name.find('/') + 1));
    }
    co_await engine::NextFrame();
}

std::string UISpritePool::GetUISpriteByName(const std::string& name) const {
    const std::string sprite = "UI/" + name;
    // A miss is logged here, while the two rank lookups return an empty name silently.
    if (!uiNames_.count(sprite)) {
        engine::LogWarning("worng uiSpriteList name " + name);
        return {};
    }
    return sprite;
}

std::string UISpritePool::GetRankImageByRank1(int rank) const {
    const std::string sprite = "UI/" + RankLetterName(rank);
    return uiNames_.count(sprite) ? sprite : std::string();
}

std::string UISpritePool::GetRankImageByRank2(int rank, int suit) const {
    const std::string sprite = "UI/" + RankNumeralName(rank, suit);
    return uiNames_.count(sprite) ? sprite : std::string();
}

std::string UISpritePool::GetThemePreview(int bgId) const {
    // Until the previews are listed the answer is empty, the same as for an unknown background, so
    // callers that must tell them apart check themePreviewsLoaded().
    if (!previewsLoaded_) {
        return {};
    }
    const std::string name = PreviewName(bgId);
    util::VexaLog::Debug("GetThemePreview: " + name);
    const std::string sprite = "theme_preview/" + name;
    if (std::find(uiThemeSpriteList.begin(), uiThemeSpriteList.end(), sprite) == uiThemeSpriteList.end()) {
        return {};
    }
    util::VexaLog::Debug("========GetThemePreview: " + name);
    return sprite;
}

engine::Node* UISpritePool::LoadPrefabs(engine::Node* parent, const std::string& name) const {
    // The theme components are registered before a layout is instantiated, and the registration of
    // UIBackdrop stands for that of the whole group.
    if (!engine::IsComponentRegistered("UIBackdrop")) {
        RegisterThemeComponents();
    }
    engine::Node* n = engine::Instantiate("Prefabs/Theme/" + name, parent);
    if (n) {
        n->SetScale({1, 1});
        n->SetPosition({0, 0});
    }
    return n;
}

engine::Node* UISpritePool::getFrontByIndex(engine::Node* parent, int index) const {
    return LoadPrefabs(parent, FrontLayout(index));
}

engine::Node* UISpritePool::getBackByIndex(engine::Node* parent, int index) const {
    return LoadPrefabs(parent, BackLayout(index));
}

engine::Node* UISpritePool::GetBackdropByIndex(engine::Node* parent, int index) const {
    engine::Node* n = LoadPrefabs(parent, BackdropLayout(index));
    if (!n) {
        return nullptr;
    }
    // On a node stretched over its parent, a zero size delta makes it exactly as large as the
    // parent.
    n->SetSizeDelta({0, 0});
    if (auto* backdrop = n->GetComponent<UIBackdrop>()) {
        // UIBackdrop::Start builds its request from bgId, so it is filled in right after
        // instantiation: index 12 gives "bg12", which Start loads as "bg/bg12".
        backdrop->bgId = PreviewName(index);
    }
    return n;
}

}  // namespace theme
