/*
 * Covers how views are made from templates: what a failed creation logs and returns, which parent
 * and template name are used when none is given, and how bad references inside a template are
 * handled. A template that can't supply the requested view gives null and leaves nothing on the
 * layer. A missing animation or close button is only logged, and the dialog still works.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DialogTestApp.h"
#include "ui/DialogAnimation.h"
#include "ui/VexaCommonMsgDialog.h"
#include "ui/VexaFloatDialog.h"

namespace {

// One failing template, with a fragment of the message its failure must log.
struct BadTemplate {
    const char* templateName;
    const char* logged;
};

class CreateFailureTest : public DialogTest, public testing::WithParamInterface<BadTemplate> {};

TEST_P(CreateFailureTest, LogsAndGivesNullWithNothingLeftOnTheLayer) {
    EXPECT_EQ(ui::UIDialog::Create<ui::UIFloatDialog>(floatLayer, GetParam().templateName), nullptr);
    // A frame is run before the layer is inspected, so a node whose removal waits for the frame's
    // end is not counted as left over.
    app.Step();
    EXPECT_TRUE(floatLayer->children().empty());
    EXPECT_TRUE(log.Contains(GetParam().logged));
}

// The last two templates can be loaded but don't carry the component asked for, which is a
// different failure from a missing or malformed one. The template name doubles as the test's
// suffix, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Templates, CreateFailureTest,
                         testing::Values(BadTemplate{"TestMissing", "not found"},
                                         BadTemplate{"TestBroken", "malformed"},
                                         BadTemplate{"TestDialog", "has no UIFloatDialog"},
                                         BadTemplate{"TestVexaFloat", "has no UIFloatDialog"}),
                         [](const auto& info) { return std::string(info.param.templateName); });

TEST_F(DialogTest, ACreatedViewFillsItsParent) {
    auto* view = ui::VexaFloatDialog::Create<ui::VexaFloatDialog>(adLayer, "TestVexaFloat");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->node()->parent(), adLayer);
    EXPECT_EQ(view->node()->position(), engine::Vec2(0, 0));
    EXPECT_EQ(view->node()->scale(), engine::Vec2(1, 1));
    EXPECT_EQ(view->node()->Size(), adLayer->Size());
}

TEST_F(DialogTest, WithoutANameTheTemplateIsNamedAfterTheClass) {
    // With no template name, the class given as template argument supplies it. With a null parent,
    // the layer set by the DialogTest constructor is used.
    auto* box = ui::VexaFloatDialog::Create<ui::VexaCommonMsgDialog>(nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->node()->name(), "VexaCommonMsgDialog(Clone)");
    EXPECT_EQ(box->node()->parent(), floatLayer) << "no parent given: the dialog layer";
}

TEST_F(DialogTest, WithoutParentOrDialogLayerNothingIsCreated) {
    // The fixture has set a dialog layer, so it must be taken away here for the fallback to fail
    // as well.
    ui::SetDialogLayer(nullptr);
    EXPECT_EQ(ui::UIDialog::Create<ui::UIFloatDialog>(nullptr, "TestPlainFloat"), nullptr);
    EXPECT_TRUE(log.Contains("no parent layer"));
}

TEST_F(DialogTest, AMissingAnimationOrCloseButtonIsLoggedAndLeftOut) {
    engine::Node* root = engine::InstantiateJson(
        nlohmann::json::parse(R"({"components": [{"type": "UIFloatDialog", "anims": ["Nope", ""],
                                                  "closeButtons": ["mBtnGone"]}]})"),
        floatLayer, "inline");
    auto* dialog = root->GetComponent<ui::UIFloatDialog>();
    // An animation that isn't found keeps its place in the list as null, whereas a missing close
    // button is not added at all. Code that plays the animations must therefore skip null entries.
    EXPECT_EQ(dialog->anims, (std::vector<ui::DialogAnimation*>{nullptr, nullptr}));
    EXPECT_TRUE(dialog->mCloseBtn.empty());
    EXPECT_TRUE(log.Contains("Nope"));
    EXPECT_TRUE(log.Contains("mBtnGone"));

    int closed = 0;
    dialog->afterCloseCallback = [&] { ++closed; };
    // Both entries are null, so opening and closing have nothing to wait for and must still
    // finish, running the close callback once.
    dialog->Show(true);
    dialog->Close(true);
    app.Step();
    EXPECT_EQ(closed, 1);
}

}  // namespace
