#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace dialogs {

// A cell of a theme picker: the theme's picture, a lock mark and a selection mark; a tap hands
// the cell's id to the picker. Its template names the picture element.
class UIThemeItem : public engine::Component {
public:
    engine::Image* picture = nullptr;
    engine::Node* mSelect = nullptr;
    engine::Node* mLock = nullptr;
    int id = 0;
    std::function<void(int)> callback;

    // Lock mark unless `unlocked`, selection mark when `selected`.
    void ShowMarks(bool unlocked, bool selected);
    bool IsLocked() const;
    void BtnOnClick();

    void Awake() override;

protected:
    virtual const char* PictureName() const = 0;
};

// A background cell ("Prefabs/UIBgItem").
class UIBgItem : public UIThemeItem {
public:
    static UIBgItem* Create(engine::Node* parent, int id, std::function<void(int)> cb);
    // The preview, once.
    void UpdateBg();
    void UpdateState();

protected:
    const char* PictureName() const override { return "imgBg"; }

private:
    bool hasPicture_ = false;
};

// A card-back cell ("Prefabs/UICardBackItem").
class UICardBackItem : public UIThemeItem {
public:
    static UICardBackItem* Create(engine::Node* parent, int id, std::function<void(int)> cb);
    void UpdateState();

protected:
    const char* PictureName() const override { return "imgCardBack"; }
};

}  // namespace dialogs
