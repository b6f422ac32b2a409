/*
 * Registers the game's tip dialogs, two view components and the advert icon with the engine's
 * component factory, each under a string equal to its class name. A template names a component by
 * that string, so both must change together when one is renamed. Registration has to come before a
 * template that uses these names is built.
 */
#include "dialogs/DialogComponents.h"

#include "ads/UIGiftIcon.h"
#include "dialogs/PulseAnimation.h"
#include "dialogs/UITipGame.h"
#include "dialogs/UITipGetGift.h"
#include "dialogs/UITipStatistics.h"
#include "dialogs/UITipStatisticsSure.h"
#include "dialogs/UITipVideoAddMagicWand.h"
#include "dialogs/UITipWin.h"
#include "dialogs/WinParticles.h"
#include "engine/template/ComponentFactory.h"

namespace dialogs {

void RegisterDialogComponents() {
    engine::RegisterComponent<UITipWin>("UITipWin");
    engine::RegisterComponent<UITipGame>("UITipGame");
    engine::RegisterComponent<UITipStatistics>("UITipStatistics");
    engine::RegisterComponent<UITipStatisticsSure>("UITipStatisticsSure");
    engine::RegisterComponent<UITipVideoAddMagicWand>("UITipVideoAddMagicWand");
    engine::RegisterComponent<UITipGetGift>("UITipGetGift");
    engine::RegisterComponent<PulseAnimation>("PulseAnimation");
    engine::RegisterComponent<WinParticles>("WinParticles");
    // The win dialog's promotion icon: the dialog can open before the ad start-up has run.
    engine::RegisterComponent<ads::UIGiftIcon>("UIGiftIcon");
}

}  // namespace dialogs
