/*
 * Ties the view classes to the "type" strings that templates use, so it has to run before a
 * template with one of these names is built. The strings belong to the template format: a renamed
 * class can keep its string, while a changed string no longer matches the templates written with
 * it.
 */
#include "ui/UiComponents.h"

#include "engine/template/ComponentFactory.h"
#include "ui/CircleFlash.h"
#include "ui/DialogAnimation.h"
#include "ui/DialogFit.h"
#include "ui/NoDrawingRayCast.h"
#include "ui/ShowFPS.h"
#include "ui/UIItem.h"
#include "ui/UIMyFloatDialog.h"
#include "ui/VexaCommonMsgDialog.h"

namespace ui {

void RegisterUiComponents() {
    engine::RegisterComponent<UIDialog>("UIDialog");
    engine::RegisterComponent<UIFloatDialog>("UIFloatDialog");
    engine::RegisterComponent<UIMyFloatDialog>("UIMyFloatDialog");
    engine::RegisterComponent<VexaFloatDialog>("VexaFloatDialog");
    engine::RegisterComponent<VexaCommonMsgDialog>("VexaCommonMsgDialog");
    engine::RegisterComponent<DialogAnimation>("DialogAnimation");
    engine::RegisterComponent<WideLayout>("WideLayout");
    engine::RegisterComponent<CircleFlash>("CircleFlash");
    engine::RegisterComponent<NoDrawingRayCast>("NoDrawingRayCast");
    engine::RegisterComponent<ShowFPS>("ShowFPS");
    engine::RegisterComponent<UIItem>("UIItem");
}

}  // namespace ui
