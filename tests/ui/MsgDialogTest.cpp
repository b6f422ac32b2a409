/*
 * Tests the message box: how it builds its buttons from a list, what a tap or the back key does,
 * and how it copes with an empty list or an incomplete template. Callbacks write a word into a
 * shared list, so a test can tell which one ran and how often. Each button is a copy of one
 * template button placed in the box's row. Pressing a button closes the box and runs its callback
 * if it has one; the back key closes it without running any.
 */
#include <gtest/gtest.h>

#include "DialogTestApp.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/WidgetFields.h"
#include "ui/VexaCommonMsgDialog.h"

namespace {

using ui::MsgBtnData;
using ui::VexaCommonMsgDialog;

// What one button must show. The name is the button's id as text, and the background is a hex
// colour parsed before comparing.
struct ShownButton {
    std::string name;
    std::string text;
    std::string background;
};

// One kind of box with its expected buttons, from first to last in the row, and the spacing
// between them.
struct MsgCase {
    const char* label;
    int buttonCount;  // 1 and 2: the ready-made boxes; 3: a given list
    std::vector<ShownButton> shown;
    float spacing;
};

class MsgFixture : public DialogTest {
protected:
    std::vector<std::string> ran;

    VexaCommonMsgDialog* ShowCase(int buttonCount) {
        // Makes a callback that records its word. The word is copied into the closure, but the
        // fixture is held by pointer, so the callback must not outlive the test.
        auto note = [this](std::string what) { return [this, what] { ran.push_back(what); }; };
        if (buttonCount == 1) {
            return VexaCommonMsgDialog::Show("Upgrade", "New version", note("confirm"), adLayer);
        }
        if (buttonCount == 2) {
            return VexaCommonMsgDialog::Show("Upgrade", "New version", note("confirm"), note("cancel"),
                                             adLayer);
        }
        std::vector<MsgBtnData> list(3);
        for (int i = 0; i < 3; ++i) {
            list[i].id = 10 + i;
            list[i].text = "B" + std::to_string(i);
            list[i].callback = note("b" + std::to_string(i));
        }
        // The middle button has no callback, for the test that such a button only closes the box.
        list[1].callback = nullptr;
        return VexaCommonMsgDialog::Show("Pick", "One of three", list, adLayer);
    }
};

class MsgBoxTest : public MsgFixture, public testing::WithParamInterface<MsgCase> {};

engine::Color Hex(const std::string& text) {
    // The parse result is dereferenced directly, so the text has to be a valid colour.
    return *engine::ParseHexColor(text);
}

TEST_P(MsgBoxTest, MakesItsButtonsFromTheTemplateButton) {
    VexaCommonMsgDialog* box = ShowCase(GetParam().buttonCount);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Top(), box);
    EXPECT_EQ(box->uiTitle->text(), GetParam().buttonCount == 3 ? "Pick" : "Upgrade");
    // The ready-made boxes space their buttons 50 apart, while the box with a given list expects
    // 10.
    EXPECT_FLOAT_EQ(box->btnLayoutGroup->spacing, GetParam().spacing);
    ASSERT_EQ(box->buttons.size(), GetParam().shown.size());
    for (size_t i = 0; i < box->buttons.size(); ++i) {
        engine::Node* button = box->buttons[i];
        const ShownButton& want = GetParam().shown[i];
        EXPECT_EQ(button->name(), want.name);
        EXPECT_TRUE(button->activeSelf());
        EXPECT_EQ(button->parent(), box->btnLayoutGroup->node());
        EXPECT_EQ(button->GetComponent<engine::Image>()->color(), Hex(want.background));
        auto* label = button->Find("textLabel")->GetComponent<engine::Text>();
        EXPECT_EQ(label->text(), want.text);
        EXPECT_FLOAT_EQ(label->fontSize(), 35);
        EXPECT_EQ(label->color(), engine::Color::White());
    }
    // The template button stays hidden; only its copies are switched on and listed in buttons.
    EXPECT_FALSE(box->btnItem->activeSelf());
}

TEST_P(MsgBoxTest, ATapRunsThatButtonsCallbackOnceAndClosesTheBox) {
    ui::UIDialog* page = ShowPage();
    VexaCommonMsgDialog* box = ShowCase(GetParam().buttonCount);
    ui::ViewRef ref(box);
    engine::Node* first = box->buttons.front();
    app.Step();
    // The button's screen point is worked out after a frame has run, so the row has had the chance
    // to place its buttons.
    app.Tap(platform::HeadlessApp::ScreenPoint(*first));

    EXPECT_FALSE(ref);
    EXPECT_EQ(Top(), page);
    // The two-button box puts Cancel first, so tapping its first button gives "cancel", although
    // confirm comes first among the arguments of Show.
    const std::vector<std::string> expected{GetParam().buttonCount == 1   ? "confirm"
                                            : GetParam().buttonCount == 2 ? "cancel"
                                                                          : "b0"};
    EXPECT_EQ(ran, expected);
}

// The given list sets no colours, so its buttons expect black, the default background of
// MsgBtnData. The label of each case becomes the test's suffix and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MsgBoxTest,
    testing::Values(MsgCase{"Confirm", 1, {{"1", "Ok", "#51C5C1"}}, 50},
                    MsgCase{"ConfirmCancel", 2, {{"1", "Cancel", "#A9A9A9"}, {"2", "Ok", "#51C5C1"}}, 50},
                    MsgCase{"ThreeGiven",
                            3,
                            {{"10", "B0", "#000000"}, {"11", "B1", "#000000"}, {"12", "B2", "#000000"}},
                            10}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MsgFixture, ASecondClickOnAClosedBoxRunsNothing) {
    VexaCommonMsgDialog* box = ShowCase(2);
    auto* ok = box->buttons[1]->GetComponent<engine::Button>();
    // No frame is stepped between the three clicks, so the later two reach a box that is already
    // closed. Neither the same button nor the other may run anything more.
    ok->Click();
    ok->Click();
    box->buttons[0]->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(ran, (std::vector<std::string>{"confirm"}));
}

TEST_F(MsgFixture, AButtonWithoutCallbackOnlyCloses) {
    VexaCommonMsgDialog* box = ShowCase(3);
    ui::ViewRef ref(box);
    box->buttons[1]->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ran.empty());
}

TEST_F(MsgFixture, TheBackKeyClosesTheBoxWithoutAnyCallback) {
    ui::ViewRef ref(ShowCase(2));
    // The back key is not treated as Cancel: neither callback runs.
    PressBack();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ran.empty());
}

TEST_F(MsgFixture, AnEmptyButtonListIsRefused) {
    // The list is refused before a box is made, so the layer stays empty and the caller gets null.
    // Callers have to check for it.
    EXPECT_EQ(VexaCommonMsgDialog::Show("t", "c", std::vector<MsgBtnData>{}, adLayer), nullptr);
    EXPECT_TRUE(log.Contains("Msg dialog btnDatas is null"));
    EXPECT_TRUE(adLayer->children().empty());
}

TEST_F(MsgFixture, ABoxTemplateWithoutButtonRowLogsAndStillCloses) {
    auto* box = VexaCommonMsgDialog::Create<VexaCommonMsgDialog>(adLayer, "TestMsgNoRow");
    ASSERT_NE(box, nullptr);
    // Create, Set and Show are called one by one because the static Show takes no template name.
    // The title is still filled in even though there is no row for the button.
    box->Set("Title", "Text", {MsgBtnData{}});
    box->Show(true);
    EXPECT_EQ(box->uiTitle->text(), "Title");
    EXPECT_TRUE(box->buttons.empty());
    EXPECT_TRUE(log.Contains("btnItem"));
    EXPECT_TRUE(log.Contains("has no button row"));
    ui::ViewRef ref(box);
    PressBack();
    EXPECT_FALSE(ref);
}

TEST(MsgBtnDataTest, DefaultsAndSafeCallback) {
    MsgBtnData data;
    EXPECT_EQ(data.textSize, 35);
    EXPECT_EQ(data.textColor, engine::Color::White());
    EXPECT_EQ(data.bgColor, engine::Color::Black());
    // An empty callback is allowed: this call must do nothing and must not throw. Once a callback
    // is set, the same call runs it.
    data.SefeCallback();
    int runs = 0;
    data.callback = [&] { ++runs; };
    data.SefeCallback();
    EXPECT_EQ(runs, 1);
}

}  // namespace
