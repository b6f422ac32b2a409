/*
 * Registers the rating, option, language, daily and theme dialogs, along with the item and scroll
 * components they are laid out with, in the engine's component factory. Each string equals the
 * class name and is what a template writes as the component's type, so a changed string must be
 * changed in the templates as well. The app has to run it before it builds a template with one of
 * these names.
 */
#include "dialogs/PickerComponents.h"

#include "dialogs/daily/UIDailyItem.h"
#include "dialogs/daily/UIScrollRectController.h"
#include "dialogs/daily/UITipDaily.h"
#include "dialogs/daily/UITipDailyGift.h"
#include "dialogs/daily/UITipDailyGuide.h"
#include "dialogs/options/UITipLanguage.h"
#include "dialogs/options/UITipOption.h"
#include "dialogs/rating/UITipRate.h"
#include "dialogs/themes/UIThemeItem.h"
#include "dialogs/themes/UITipBackdrop.h"
#include "dialogs/themes/UITipCardBack.h"
#include "dialogs/themes/UITipCardFront.h"
#include "dialogs/themes/UITipNewSkin.h"
#include "engine/template/ComponentFactory.h"

namespace dialogs {

void RegisterPickerComponents() {
    engine::RegisterComponent<UITipRate>("UITipRate");
    engine::RegisterComponent<UITipOption>("UITipOption");
    engine::RegisterComponent<UITipLanguage>("UITipLanguage");
    engine::RegisterComponent<UITipDaily>("UITipDaily");
    engine::RegisterComponent<UIDailyItem>("UIDailyItem");
    engine::RegisterComponent<UITipDailyGuide>("UITipDailyGuide");
    engine::RegisterComponent<UITipDailyGift>("UITipDailyGift");
    engine::RegisterComponent<UIScrollRectController>("UIScrollRectController");
    engine::RegisterComponent<UITipBackdrop>("UITipBackdrop");
    engine::RegisterComponent<UITipCardBack>("UITipCardBack");
    engine::RegisterComponent<UITipCardFront>("UITipCardFront");
    // UIBgItem and UICardBackItem have no header of their own name in the includes above, unlike
    // the other classes registered here.
    engine::RegisterComponent<UIBgItem>("UIBgItem");
    engine::RegisterComponent<UICardBackItem>("UICardBackItem");
    engine::RegisterComponent<UITipNewSkin>("UITipNewSkin");
}

}  // namespace dialogs
