/*
 * Opens floating dialogs through the game's controller and checks how many stand on the floating
 * layer, what they receive and how the back key treats them. The fixture copies the shipped assets
 * into the test's own directory, changes dialog templates in that copy, points the engine at it
 * and restarts the app. Each test therefore begins on the loaded game screen, and the shipped
 * files stay as they are.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/AdLogicManager.h"
#include "engine/template/ComponentFactory.h"
#include "game/DialogInputs.h"
#include "game/GameFixture.h"
#include "ui/UIFloatDialog.h"

namespace {

// The shipped resources without "UITipCardBack" and with two dialogs of its own: a floating "UITipWin" and a
// "UITipNewSkin" whose view takes the background index.
class NewSkinView : public ui::UIFloatDialog, public game::NewSkinInput {
public:
    void SetThemeIndex(int themeindex) override { received = themeindex; }
    int received = 0;
};

class DialogOpeners : public GameFixture {
protected:
    DialogOpeners() {
        namespace fs = std::filesystem;
        fs::copy(KLONDIKE_ASSETS_DIR, File("assets"), fs::copy_options::recursive);
        const std::string dialog =
            R"({"name": "D", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "components": [{"type": "TYPE", "closeButtons": ["mBtnClose"]}],
            "children": [{"name": "mBtnClose", "components": [{"type": "Image"}, {"type": "Button"}]}]})";
        for (const auto& [name, type] :
             {std::pair{"UITipWin", "UIFloatDialog"}, {"UITipNewSkin", "NewSkinView"}}) {
            // The search is case-sensitive, so it passes over the "type" keys and lands on the
            // upper-case placeholder, whose four characters give way to the component's name.
            std::string text = dialog;
            text.replace(text.find("TYPE"), 4, type);
            platform::WriteFileAtomic(File("assets/Prefabs/") + name + ".json", text);
        }
        // A dialog whose template is not there.
        fs::remove(File("assets/Prefabs/UITipCardBack.json"));
        // Registered before the restart, because the template written above names this type and
        // the name must be known when the dialog is built.
        engine::RegisterComponent<NewSkinView>("NewSkinView");
        // The base fixture has already started an app on the shipped resources; only the restart
        // that follows brings one up on the copy.
        engine::SetResources(engine::Resources(File("assets"), KLONDIKE_DATA_DIR, File("persistent")));
        Restart();
        LoadToGame();
    }

    // Floating dialogs shown on the floating layer.
    int Live() {
        int count = 0;
        for (const auto& child : control().canvasFloat->children()) {
            count += !child->IsDestroyed() && child->activeSelf() && child->GetComponent<ui::UIFloatDialog>()
                         ? 1
                         : 0;
        }
        return count;
    }
};

TEST_F(DialogOpeners, ADialogOpenedTwiceIsMadeOnceAndAgainAfterItClosed) {
    control().ShowTipWin(true);
    control().ShowTipWin(true);
    app->StepFrames(2);
    EXPECT_EQ(Live(), 1);
    control().GetDialog("UITipWin")->Close(false);
    app->StepFrames(2);
    EXPECT_EQ(Live(), 0);
    control().ShowTipWin(false);
    app->Step();
    EXPECT_EQ(Live(), 1);
}

TEST_F(DialogOpeners, AnOpenerWithoutItsTemplateLogsOneLineAndDoesNothing) {
    // Start-up lines are dropped first, so that the count of one below covers only the opener and
    // the lookup after it.
    log.lines.clear();
    control().ShowTipCardBack(true);
    EXPECT_EQ(control().GetDialog("UITipCardBack"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("UITipCardBack"));
}

TEST_F(DialogOpeners, TheNewSkinDialogReceivesItsBackgroundBeforeItShows) {
    control().ShowTipNewSkin(12, true);
    // No frame runs between the opener and this check, so 12 must have arrived inside the call
    // itself. The cast gives null for a missing dialog as well as for one of another type.
    auto* view = dynamic_cast<NewSkinView*>(control().GetDialog("UITipNewSkin"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->received, 12);
}

TEST_F(DialogOpeners, TheBackKeyClosesTheDialogAndOnlyThenAsksToQuit) {
    app->RunFor(2);  // the services come up
    control().ShowTipWin(false);
    app->StepFrames(2);
    app->Back();
    app->StepFrames(3);
    EXPECT_EQ(Live(), 0) << "the dialog heard the press";
    EXPECT_FALSE(ads::AdLogicManager::Instance()->IsQuitDialogActive());
    app->Back();
    app->StepFrames(3);
    EXPECT_TRUE(ads::AdLogicManager::Instance()->IsQuitDialogActive());
}

}  // namespace
