/*
 * Checks how floating dialogs stack above a page: a newly opened one becomes a son of the dialog
 * on top, a back press reaches only the top one, and a dialog that goes away hands its sons to its
 * own parent. FloatStackTest repeats its cases for each dialog template in the Kinds list, and the
 * TEST_F cases cover a page with a back key of its own, repeated presses and a dialog shown with
 * nothing below it. After a press that may start an animation, the app runs a little longer than
 * the close takes before the stack is read.
 */
#include <gtest/gtest.h>

#include "DialogTestApp.h"
#include "ui/VexaFloatDialog.h"

namespace {

using ui::VexaView;
using ui::ViewRef;
using Views = std::vector<VexaView*>;

// Zero means that Close(true) has already run the close callback when it returns, so nothing is
// left to animate.
struct FloatKind {
    const char* templateName;
    double closeSeconds;  // how long its close takes with animation
};

class FloatStackTest : public DialogTest, public testing::WithParamInterface<FloatKind> {};

TEST_P(FloatStackTest, EachBackPressClosesOnlyTheTopDialog) {
    VexaView* page = ShowPage();
    int closedA = 0;
    int closedB = 0;
    VexaView* a = Open(GetParam().templateName);
    a->afterCloseCallback = [&] { ++closedA; };
    VexaView* b = Open(GetParam().templateName);
    b->afterCloseCallback = [&] { ++closedB; };
    // The refs turn false once their view is gone, which the raw pointers cannot tell.
    ViewRef refA(a), refB(b);

    EXPECT_EQ(Sons(page), Views{a});
    EXPECT_EQ(Sons(a), Views{b});
    EXPECT_EQ(Top(), b);
    EXPECT_EQ(b->node()->SiblingIndex(), 1) << "drawn above the dialog it floats over";

    PressBack();
    app.RunFor(GetParam().closeSeconds + 0.1);
    EXPECT_FALSE(refB);
    // This one has to assert, because the next lines go on using the raw pointer a.
    ASSERT_TRUE(refA) << "one press closes one dialog";
    EXPECT_EQ(Top(), a);
    EXPECT_TRUE(Sons(a).empty());

    PressBack();
    app.RunFor(GetParam().closeSeconds + 0.1);
    EXPECT_FALSE(refA);
    EXPECT_EQ(Top(), page);
    EXPECT_TRUE(Sons(page).empty());
    EXPECT_TRUE(page->IsShow());
    EXPECT_EQ(closedA, 1);
    EXPECT_EQ(closedB, 1);
}

TEST_P(FloatStackTest, ClosingTheMiddleDialogHandsItsChildToItsParent) {
    VexaView* page = ShowPage();
    VexaView* a = Open(GetParam().templateName);
    VexaView* b = Open(GetParam().templateName);
    VexaView* c = Open(GetParam().templateName);
    ViewRef refA(a), refC(c);

    // Closing without animation takes effect inside the call, so the sons can be read at once with
    // no frames in between.
    b->Close(false);
    EXPECT_EQ(Sons(a), Views{c});
    EXPECT_EQ(Top(), c) << "the top stays on the dialog still open above";

    a->Close(false);
    EXPECT_FALSE(refA);
    EXPECT_EQ(Sons(page), Views{c});
    EXPECT_EQ(Top(), c);

    PressBack();
    app.RunFor(GetParam().closeSeconds + 0.1);
    EXPECT_FALSE(refC);
    EXPECT_TRUE(page->IsShow()) << "the page did not hear the same press";
    EXPECT_EQ(Top(), page);

    // A dialog opened now must be the page's only son, which shows that the three closed ones left
    // no stale entry behind.
    VexaView* d = Open(GetParam().templateName);
    EXPECT_EQ(Sons(page), Views{d});
}

TEST_P(FloatStackTest, DestroyedWithoutClosingLeavesTheStack) {
    VexaView* page = ShowPage();
    VexaView* a = Open(GetParam().templateName);
    int closed = 0;
    a->afterCloseCallback = [&] { ++closed; };
    a->Close(true);
    // The node goes before a frame can pass. A kind with a timed close therefore never reaches its
    // callback, while a kind with zero seconds has already counted one, and both must still leave
    // the page on top.
    a->node()->Destroy();
    app.RunFor(GetParam().closeSeconds + 0.1);

    EXPECT_EQ(closed, GetParam().closeSeconds > 0 ? 0 : 1) << "an animated close never finished";
    EXPECT_EQ(Top(), page);
    EXPECT_TRUE(Sons(page).empty());
}

// The kept calendar and background picker are shown again while open, or while closing.
TEST_P(FloatStackTest, TheTopDialogShownAgainKeepsItsParent) {
    VexaView* page = ShowPage();
    VexaView* a = Open(GetParam().templateName);
    // The flag is reached through two different dialog classes, so the cast finds the one this
    // template carries. With it set, the view outlives its close and can be asked IsShow at the
    // end.
    if (auto* floating = dynamic_cast<ui::UIFloatDialog*>(a)) {
        floating->keepAfterClose = true;
    } else if (auto* plain = dynamic_cast<ui::VexaFloatDialog*>(a)) {
        plain->keepAfterClose = true;
    }
    // The dialog is itself the top at this moment, so a second Show must not take the top as its
    // parent again, or it would become its own son.
    a->Show(true);
    EXPECT_EQ(Sons(page), Views{a});
    EXPECT_EQ(Top(), a);

    if (GetParam().closeSeconds > 0) {
        a->Close(true);
        // One frame is far shorter than a close of 0.2 or 0.3 seconds, so Show lands in the middle
        // of the animation. Running past the full close time then proves that the old close no
        // longer hides the dialog.
        app.Step();
        a->Show(true);
        EXPECT_EQ(Sons(page), Views{a}) << "shown again while closing";
        app.RunFor(GetParam().closeSeconds + 0.1);
        EXPECT_TRUE(a->IsShow());
    }

    PressBack();
    app.RunFor(GetParam().closeSeconds + 0.1);
    EXPECT_FALSE(a->IsShow());
    EXPECT_TRUE(page->IsShow()) << "the page did not hear the same press";
    EXPECT_EQ(Top(), page);
    EXPECT_TRUE(Sons(page).empty());
}

// The last argument turns the template name into the suffix of the test name, so template names
// must be unique and hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Kinds, FloatStackTest,
                         testing::Values(FloatKind{"TestFloatDialog", 0.2}, FloatKind{"TestPlainFloat", 0},
                                         FloatKind{"TestVexaFloat", 0}, FloatKind{"TestSlideDialog", 0.3}),
                         [](const auto& info) { return std::string(info.param.templateName); });

// The game screen's kind of back key: it opens the quit window when nothing floats above it.
class QuitPage : public ui::UIDialog {
public:
    engine::Node* adLayer = nullptr;
    int quitOpened = 0;
    void BackKey() override {
        // An open quit window counts as a son of this page, so a press that arrives while it is up
        // opens no second one.
        if (GetFloatSonDialog().empty()) {
            ++quitOpened;
            ui::VexaFloatDialog::Create<ui::VexaFloatDialog>(adLayer, "TestVexaFloat")->Show(true);
        }
    }
};

TEST_F(DialogTest, ThePressThatOpensTheQuitWindowDoesNotCloseIt) {
    auto* page = mainLayer->CreateChild("page")->AddComponent<QuitPage>();
    page->adLayer = adLayer;
    page->Show(false);

    PressBack();
    EXPECT_EQ(page->quitOpened, 1);
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(Sons(page).size(), 1u);
    ViewRef quit(Sons(page)[0]);
    // Two more frames give the opening press time to reach the new window, if it were going to be
    // delivered late.
    app.StepFrames(2);
    EXPECT_TRUE(quit);

    PressBack();
    EXPECT_FALSE(quit);
    EXPECT_EQ(page->quitOpened, 1) << "the press that closed the window did not reopen it";
    EXPECT_EQ(Top(), page);

    PressBack();
    EXPECT_EQ(page->quitOpened, 2);
}

TEST_F(DialogTest, AClosingDialogClosesOnceWhateverPressesFollow) {
    ShowPage();
    VexaView* a = Open("TestFloatDialog");
    int closed = 0;
    a->afterCloseCallback = [&] { ++closed; };
    // Opening writes hooks too, so the log is emptied to leave just those of the close.
    HookLog().clear();

    PressBack();
    // The second press and the Close call both arrive during the 0.2 second close begun by the
    // first press. Half a second later the callback and the AfterClose hook must each have run
    // once.
    PressBack();
    a->Close(true);
    app.RunFor(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"AfterClose"}));
}

// No page is shown first, so the dialog becomes the top with an empty parent, and closing it
// leaves no top.
TEST_F(DialogTest, AFloatingDialogShownWithNoTopHasNoParent) {
    VexaView* a = Open("TestVexaFloat");
    EXPECT_EQ(Top(), a);
    EXPECT_FALSE(static_cast<ui::VexaFloatDialog*>(a)->floatParentDialog);
    a->Close(true);
    EXPECT_EQ(Top(), nullptr);
}

}  // namespace
