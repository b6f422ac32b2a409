/*
 * Builds and drives the cells of the background and card-back pickers. Make instantiates a
 * template and gives the cell its id and callback, while Awake binds the parts and routes the
 * button's tap to that callback. UpdateState turns the saved settings into the lock and selection
 * marks. The lock node's active flag is itself the cell's lock state: IsLocked reads it back, so
 * hiding the mark opens the cell.
 */
#include "dialogs/themes/UIThemeItem.h"

#include <algorithm>

#include "dialogs/themes/ThemePictures.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/template/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "settings/DataSetting.h"

namespace dialogs {
namespace {

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// A new cell of template `resource` under `parent`, at local position 0 and scale 1.
template <class T>
T* Make(const std::string& resource, engine::Node* parent, int id, std::function<void(int)> cb) {
    engine::Node* root = engine::Instantiate(resource, parent);
    if (!root) {
        return nullptr;
    }
    root->SetPosition({0, 0});
    root->SetScale({1, 1});
    T* item = root->GetComponent<T>();
    // Without a component of type T the new node is destroyed, so no dead cell stays under the
    // parent; the caller gets null, as it does for a failed template.
    if (!item) {
        engine::LogError(resource + " has no cell component");
        root->Destroy();
        return nullptr;
    }
    item->id = id;
    item->callback = std::move(cb);
    return item;
}

}  // namespace

void UIThemeItem::Awake() {
    picture = engine::BindComponent<engine::Image>(node(), PictureName());
    mSelect = engine::Bind(node(), "mSelect");
    mLock = engine::Bind(node(), "mLock");
    if (auto* button = node()->GetComponent<engine::Button>()) {
        // BtnOnClick reads id and callback at the time of the tap, so Make may set both after the
        // cell was instantiated.
        button->AddListener([this] { BtnOnClick(); });
    }
}

void UIThemeItem::ShowMarks(bool unlocked, bool selected) {
    mLock->SetActive(!unlocked);
    mSelect->SetActive(selected);
}

bool UIThemeItem::IsLocked() const {
    return mLock->activeSelf();
}

void UIThemeItem::BtnOnClick() {
    if (callback) {
        callback(id);
    }
}

UIBgItem* UIBgItem::Create(engine::Node* parent, int id, std::function<void(int)> cb) {
    return Make<UIBgItem>("Prefabs/UIBgItem", parent, id, std::move(cb));
}

void UIBgItem::UpdateBg() {
    // The picker calls this at each opening; the flag makes the later calls return early.
    if (hasPicture_ || !picture) {
        return;
    }
    ShowBackgroundPreview(*picture, id);
    hasPicture_ = true;
}

void UIBgItem::UpdateState() {
    const settings::DataSetting& setting = *settings::DataSetting::Instance();
    ShowMarks(Contains(setting.GetUnLockThemeBg(), id), id == setting.GetThemeBg());
}

UICardBackItem* UICardBackItem::Create(engine::Node* parent, int id, std::function<void(int)> cb) {
    UICardBackItem* item = Make<UICardBackItem>("Prefabs/UICardBackItem", parent, id, std::move(cb));
    // The thumbnail needs the picture bound in Awake, so it is skipped when Make failed or the
    // image was not found.
    if (item && item->picture) {
        ShowCardBackThumbnail(*item->picture, id);
    }
    return item;
}

void UICardBackItem::UpdateState() {
    const settings::DataSetting& setting = *settings::DataSetting::Instance();
    ShowMarks(Contains(setting.GetUnLockThemeBack(), id), id == setting.GetThemeCardBack());
}

}  // namespace dialogs
