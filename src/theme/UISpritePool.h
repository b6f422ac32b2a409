#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "data/Singleton.h"
#include "engine/Node.h"
#include "engine/Task.h"

namespace theme {

// The interface pictures (the "UI" set) and the theme previews (the "theme_preview" set) by
// name, and the theme layouts of "Prefabs/Theme/". A picture is given as the resource name that
// image widgets draw ("UI/g_card_back_a_small_7"); an empty name stands for none.
class UISpritePool : public data::Singleton<UISpritePool> {
public:
    std::vector<std::string> uiSpriteList;
    std::vector<std::string> uiThemeSpriteList;

    // Loads the "UI" set; the app controller calls it when it starts.
    void LoadSomeImage();
    // Starts loading the "theme_preview" set (the loading screen's 75 % step).
    void LoadThemePreviewImage();
    engine::Task DoLoadThemePreviews();
    bool themePreviewsLoaded() const { return previewsLoaded_; }

    std::string GetUISpriteByName(const std::string& name) const;
    std::string GetRankImageByRank1(int rank) const;
    std::string GetRankImageByRank2(int rank, int suit) const;
    std::string GetThemePreview(int bgId) const;

    engine::Node* LoadPrefabs(engine::Node* parent, const std::string& name) const;
    engine::Node* getFrontByIndex(engine::Node* parent, int index) const;
    engine::Node* getBackByIndex(engine::Node* parent, int index) const;
    engine::Node* GetBackdropByIndex(engine::Node* parent, int index) const;

    // The picture names of a folder of the packaged resources and the generated artwork, as
    // "Folder/name", sorted.
    static std::vector<std::string> ListPictures(const std::string& folder);

private:
    std::unordered_set<std::string> uiNames_;
    bool previewsLoaded_ = false;
};

}  // namespace theme
