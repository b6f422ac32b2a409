/*
 * Follows views through showing, closing, animating and jumping, and checks when callbacks and
 * hooks run and which view is on top afterwards. Callbacks set on a view are used up by one run,
 * while the overridden hooks run on each show and close. Floating dialogs are destroyed on closing
 * unless told to stay; pages are only hidden. An opened dialog becomes a son of the current top
 * one, so the tests set the top by hand where they need siblings instead of a chain. Animation
 * checks step the clock to points just before and after the expected end.
 */
#include <gtest/gtest.h>

#include "DialogTestApp.h"
#include "engine/Canvas.h"
#include "ui/UIMyFloatDialog.h"

namespace {

using ui::VexaView;
using ui::ViewRef;
using Calls = std::vector<std::string>;

TEST_F(DialogTest, ShowCallbacksRunDuringShowAndTheHooksOnTheNextFrame) {
    auto* dialog = ui::UIDialog::Create<HookFloat>(floatLayer, "TestFloatDialog");
    // Without this the first Close would destroy the dialog, and it could not be shown a second
    // time.
    dialog->keepAfterClose = true;
    int before = 0;
    int after = 0;
    dialog->beforeShowCallback = [&] { ++before; };
    dialog->afterShowCallback = [&] { ++after; };

    dialog->Show(false);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // The callbacks have already run inside Show, but the hooks wait for the next frame, so the
    // log is still empty.
    EXPECT_TRUE(HookLog().empty());
    app.Step();
    EXPECT_EQ(HookLog(), (Calls{"BeforeShow", "AfterShow"}));

    dialog->Close(false);
    EXPECT_FALSE(dialog->IsShow());
    dialog->Show(false);
    app.Step();
    // The second Show finds no callback left, while the hooks below are logged again for it.
    EXPECT_EQ(before, 1) << "one-shot";
    EXPECT_EQ(after, 1) << "one-shot";
    EXPECT_EQ(HookLog(), (Calls{"BeforeShow", "AfterShow", "AfterClose", "BeforeShow", "AfterShow"}));
}

TEST_F(DialogTest, ACallbackThatClosesOrReopensItsViewRunsOnce) {
    auto* dialog = ui::UIDialog::Create<HookFloat>(floatLayer, "TestFloatDialog");
    dialog->keepAfterClose = true;
    int closed = 0;
    dialog->afterCloseCallback = [&] {
        ++closed;
        // The callback has to be taken off the view before it is run; otherwise this nested Close
        // would call it again without end. The nested Show below relies on the same rule.
        dialog->Close(false);
    };
    int shown = 0;
    dialog->beforeShowCallback = [&] {
        ++shown;
        dialog->Show(false);
    };
    dialog->Show(false);
    dialog->Close(false);
    dialog->Close(false);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(DialogTest, AClosedShowOwesNothingToTheNextShow) {
    auto* dialog = ui::UIDialog::Create<HookFloat>(floatLayer, "TestFloatDialog");
    dialog->keepAfterClose = true;
    int after = 0;
    dialog->afterShowCallback = [&] { ++after; };
    dialog->Show(true);
    app.RunFor(0.1);  // half of the show animation
    // Closing halfway drops the pending callback as well as the animation. The log below shows the
    // cancelled show by its BeforeShow without an AfterShow.
    dialog->Close(false);
    EXPECT_EQ(after, 0);

    dialog->Show(false);
    // This is longer than the whole show animation, so a leftover timer from the cancelled show
    // would have fired by now.
    app.RunFor(0.5);
    EXPECT_EQ(after, 0) << "the callback of the cancelled show fired at a later one";
    EXPECT_EQ(HookLog(), (Calls{"BeforeShow", "AfterClose", "BeforeShow", "AfterShow"}));

    // The callback has to be set again, since the cancelled show discarded the first one.
    dialog->afterShowCallback = [&] { ++after; };
    dialog->Show(true);
    app.RunFor(0.5);
    EXPECT_EQ(after, 1) << "a show that ends still runs its callback";
}

TEST_F(DialogTest, ShowAnimationsPlayInTurnAndCloseRetracesThem) {
    ui::UIDialog* page = ShowPage();
    engine::Node* panel = page->node()->Find("Panel");
    int shown = 0;
    int closed = 0;
    // The callbacks are set only after ShowPage has already shown the page, so its show isn't
    // counted.
    page->afterShowCallback = [&] { ++shown; };
    page->afterCloseCallback = [&] { ++closed; };

    page->Show(true);  // mask 0.1 s, an empty entry, then the panel 0.2 s
    // The animations add up to 0.3 s and the empty entry takes no time. At 0.25 s the panel is
    // still moving, and at 0.35 s the show is over.
    app.RunFor(0.25);
    EXPECT_EQ(shown, 0);
    app.RunFor(0.1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(panel->scale(), engine::Vec2(1, 1));

    page->Close(true);
    // Closing plays the list backwards: the panel's 0.2 s is half done and the mask's 0.1 s has
    // not begun, so its alpha is still 1. After 0.35 s both are finished.
    app.RunFor(0.1);
    EXPECT_NE(panel->scale(), engine::Vec2(1, 1)) << "the panel, last in the list, goes first";
    EXPECT_FLOAT_EQ(page->node()->Find("Mask")->GetComponent<engine::CanvasGroup>()->alpha, 1);
    EXPECT_EQ(closed, 0);
    app.RunFor(0.25);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(panel->scale(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(page->IsShow());
    EXPECT_FALSE(page->node()->IsDestroyed()) << "a page is hidden, not destroyed";
}

TEST_F(DialogTest, ADialogWithoutAnimationsOpensAndClosesAtOnceEvenWhenAskedToAnimate) {
    VexaView* dialog = ui::CreateView<VexaView>(floatLayer, "TestPlainFloat");
    int shown = 0;
    dialog->afterShowCallback = [&] { ++shown; };
    dialog->Show(true);
    EXPECT_EQ(shown, 1);
    // The reference turns false once its view is destroyed, so the outcome can be tested without
    // touching the raw pointer. No frame is stepped here: the dialog must be gone when Close
    // returns.
    ViewRef ref(dialog);
    dialog->Close(true);
    EXPECT_FALSE(ref);
}

TEST_F(DialogTest, TheSlidingPanelComesFromTheLeftAndLeavesToTheRight) {
    auto* dialog = ui::UIDialog::Create<ui::UIMyFloatDialog>(floatLayer, "TestSlideDialog");
    engine::Node* panel = dialog->mainAniObejct;
    ASSERT_NE(panel, nullptr);
    int shown = 0;
    dialog->afterShowCallback = [&] { ++shown; };

    dialog->Show(true);
    // Show itself moves the panel to its start, before any frame runs, so it is never seen in its
    // final place first. Only x is animated; y keeps the template's 40.
    EXPECT_EQ(panel->position(), engine::Vec2(-1000, 40));
    app.RunFor(0.2);
    EXPECT_EQ(shown, 0);
    app.RunFor(0.15);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(panel->position(), engine::Vec2(0, 40));

    ViewRef ref(dialog);
    dialog->Close(true);
    app.RunFor(0.2);
    // The panel leaves towards positive x instead of going back the way it came. The view has to
    // live until the slide ends, somewhere between 0.2 s and 0.35 s.
    EXPECT_GT(panel->position().x, 0);
    EXPECT_TRUE(ref);
    app.RunFor(0.15);
    EXPECT_FALSE(ref);
}

TEST_F(DialogTest, ASlidingDialogShownWithoutAnimationStandsInPlace) {
    auto* dialog = ui::UIDialog::Create<ui::UIMyFloatDialog>(floatLayer, "TestSlideDialog");
    dialog->Show(false);
    EXPECT_EQ(dialog->mainAniObejct->position(), engine::Vec2(0, 40));
}

TEST_F(DialogTest, JumpingFromAFloatingDialogClosesTheStackAndShowsTheTarget) {
    ui::UIDialog* page = ShowPage();
    auto* target = ui::UIDialog::Create<ui::UIDialog>(mainLayer, "TestPageDialog");
    target->InitWidgets();
    VexaView* a = Open("TestFloatDialog");
    ui::CurrentTopDialog::SetTop(page);  // b opens from the page too
    VexaView* b = Open("TestPlainFloat");
    // Both dialogs must be direct sons of the page. Without the SetTop call above, b would have
    // opened as a son of a.
    ASSERT_EQ(Sons(page), (std::vector<VexaView*>{a, b}));
    int jumpedA = 0;
    int jumpedB = 0;
    a->afterJumpToCallback = [&] { ++jumpedA; };
    b->afterJumpToCallback = [&] { ++jumpedB; };
    ViewRef refA(a), refB(b);

    // The jump closes all dialogs floating above the page, then the page, and shows the target.
    // Only the dialog that jumps is animated, so the target is not visible yet when the call
    // returns.
    a->JumpTo(target);
    EXPECT_FALSE(refB) << "the others close at once";
    EXPECT_TRUE(refA) << "the jumping one closes with its animation";
    EXPECT_FALSE(target->IsShow());
    app.RunFor(0.6);  // the dialog's animation, then the page's

    EXPECT_FALSE(refA);
    // Both dialogs hear about the jump, not only the one that started it.
    EXPECT_EQ(jumpedA, 1);
    EXPECT_EQ(jumpedB, 1);
    EXPECT_TRUE(target->IsShow());
    EXPECT_FALSE(page->IsShow());
    EXPECT_EQ(Top(), target);
    // A further second gives a doubled callback time to show itself.
    app.RunFor(1);
    EXPECT_EQ(jumpedA, 1);
}

TEST_F(DialogTest, TheDialogsOpenAboveAJumperCloseWithIt) {
    ui::UIDialog* page = ShowPage();
    auto* target = ui::UIDialog::Create<ui::UIDialog>(mainLayer, "TestPageDialog");
    target->InitWidgets();
    VexaView* a = Open("TestFloatDialog");
    // The top isn't reset between these calls, so they form a chain: child is a son of a, and
    // grandchild a son of child.
    VexaView* child = Open("TestVexaFloat");
    VexaView* grandchild = Open("TestPlainFloat");
    ASSERT_EQ(Sons(a), (std::vector<VexaView*>{child}));
    int childClosed = 0;
    child->afterCloseCallback = [&] { ++childClosed; };
    ViewRef refChild(child), refGrandchild(grandchild);

    a->JumpTo(target);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refGrandchild);
    // A dialog closed because one below it jumps still runs its ordinary close callback, exactly
    // once.
    EXPECT_EQ(childClosed, 1);
    app.RunFor(0.6);
    EXPECT_TRUE(target->IsShow());
    EXPECT_FALSE(page->IsShow());
    EXPECT_EQ(Top(), target);

    // If a closed dialog or the old page were still registered as top, it would take this press
    // and the target would stay open.
    PressBack();
    app.RunFor(0.5);
    EXPECT_FALSE(target->IsShow()) << "the target alone hears the press";
}

// A plain floating dialog closed to jump, by its own jump or with a jumping neighbour, goes like
// any closed one: destroyed and out of its parent's list.
TEST_F(DialogTest, APlainFloatingDialogClosedToJumpIsDestroyed) {
    for (const bool neighbourJumps : {false, true}) {
        SCOPED_TRACE(neighbourJumps ? "a neighbour jumps" : "it jumps");
        ui::UIDialog* page = ShowPage();
        auto* target = ui::UIDialog::Create<ui::UIDialog>(mainLayer, "TestPageDialog");
        target->InitWidgets();
        VexaView* neighbour = neighbourJumps ? Open("TestPlainFloat") : nullptr;
        // In the round with a neighbour this makes plain the neighbour's sibling. Otherwise it
        // would open above the neighbour and test the chain instead.
        ui::CurrentTopDialog::SetTop(page);
        VexaView* plain = Open("TestVexaFloat");
        ViewRef refPlain(plain);
        int jumped = 0;
        plain->afterJumpToCallback = [&] { ++jumped; };

        (neighbourJumps ? neighbour : plain)->JumpTo(target);
        app.RunFor(0.6);
        EXPECT_FALSE(refPlain) << "destroyed, not hidden";
        EXPECT_EQ(jumped, 1);
        EXPECT_TRUE(Sons(page).empty());
        EXPECT_TRUE(target->IsShow());
        EXPECT_EQ(Top(), target);

        // Both rounds share one app, so the page and target are removed and a frame is run before
        // the next round builds its own.
        page->node()->Destroy();
        target->node()->Destroy();
        app.Step();
    }
}

TEST_F(DialogTest, APageShowsItsSonAndTheSonItsParentWhenTheyClose) {
    ui::UIDialog* page = ShowPage();
    auto* son = ui::UIDialog::Create<ui::UIDialog>(mainLayer, "TestPageDialog");
    son->InitWidgets();
    // The link works both ways: closing the page shows the son, and closing the son brings the
    // page back and makes it top again.
    page->SetSonDialog(son);

    page->Close(false);
    EXPECT_TRUE(son->IsShow());
    EXPECT_FALSE(page->IsShow());
    EXPECT_EQ(Top(), son);

    son->Close(false);
    EXPECT_TRUE(page->IsShow());
    EXPECT_EQ(Top(), page);
}

TEST_F(DialogTest, JumpingFromADialogThatFloatsAboveNothingIsRefused) {
    VexaView* a = Open("TestFloatDialog");
    auto* target = ui::UIDialog::Create<ui::UIDialog>(mainLayer, "TestPageDialog");
    target->InitWidgets();
    // The dialog was opened with no page beneath it, so there is nothing to jump from. The call
    // must leave it open and only log.
    a->JumpTo(target);
    app.RunFor(0.5);
    EXPECT_TRUE(a->IsShow());
    EXPECT_FALSE(target->IsShow());
    EXPECT_TRUE(log.Contains("floats above no dialog"));
}

TEST_F(DialogTest, APageFitsTheSafeAreaOnceAndFloatingDialogsKeepTheirRect) {
    // The area leaves 80 pixels free at either end: 1280 - 80 - 1120 = 80. The anchors become 80 /
    // 1280 = 0.0625 and 1200 / 1280 = 0.9375.
    app.platform().SetSafeArea({0, 80, 720, 1120});
    ui::UIDialog* page = ShowPage();
    EXPECT_EQ(page->node()->anchorMin(), engine::Vec2(0, 80.0f / 1280));
    EXPECT_EQ(page->node()->anchorMax(), engine::Vec2(1, 1200.0f / 1280));

    // The area now covers the whole screen, but showing the page again must not fit it a second
    // time, so the old anchors stay.
    app.platform().SetSafeArea({0, 0, 720, 1280});
    page->Close(false);
    page->Show(false);
    EXPECT_EQ(page->node()->anchorMin(), engine::Vec2(0, 80.0f / 1280)) << "fitted once";

    VexaView* a = Open("TestVexaFloat");
    EXPECT_EQ(a->node()->anchorMin(), engine::Vec2(0, 0));
    EXPECT_EQ(a->node()->anchorMax(), engine::Vec2(1, 1));
}

}  // namespace
