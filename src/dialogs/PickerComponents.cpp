#include "dialogs/PickerComponents.h"

#include "dialogs/options/UITipLanguage.h"
#include "dialogs/options/UITipOption.h"
#include "dialogs/rating/UITipRate.h"
#include "engine/template/ComponentFactory.h"

namespace dialogs {

void RegisterPickerComponents() {
    engine::RegisterComponent<UITipRate>("UITipRate");
    engine::RegisterComponent<UITipOption>("UITipOption");
    engine::RegisterComponent<UITipLanguage>("UITipLanguage");
}

}  // namespace dialogs
