/*
 * Checks that a LocalizedText component fills the Text on its own node from the term table and
 * fills it again when the language changes. The constructor loads a small table and sets English,
 * Make builds a labelled node from JSON, and the tests then change the key or the language and
 * read the text back.
 */
#include "settings/LocalizedText.h"

#include <gtest/gtest.h>

#include "engine/template/Template.h"
#include "engine/widgets/Text.h"
#include "platform/headless/HeadlessPlatform.h"
#include "settings/DataSetting.h"
#include "settings/LocalizationPackage.h"
#include "support/TestEnv.h"

namespace {

using settings::DataSetting;
using settings::Language;

class LocalizedTextTest : public TestEnv {
protected:
    LocalizedTextTest() {
        // Has to come before any Make, since the JSON refers to the component by its type name.
        settings::RegisterSettingsComponents();
        engine::ClearTemplateCache();
        // German is column 4, Russian column 7.
        EXPECT_TRUE(settings::LocalizationPackage::Instance()->Terms().Load(
            "Key,L0,L1,L2,L3,L4,L5,L6,L7,L8,L9,L10\n"
            "TITLE,Title,t1,t2,t3,Titel,t5,t6,Заголовок,t8,t9,t10\n"
            "LEFT,Win 0 more,a,b,c,Noch 0,e,f,Ещё 0,h,i,j\n"));
        DataSetting::Instance()->SetLanguage(Language::Engilsh);
    }

    engine::Text* Make(const nlohmann::json& localized) {
        // The Text starts out as "sample", so a test can tell a text that was filled in from one
        // left alone.
        const nlohmann::json document = {{"name", "Label"},
                                         {"components", {{{"type", "Text"}, {"text", "sample"}}, localized}}};
        engine::Node* root = engine::InstantiateJson(document, layer, "test");
        return root->GetComponent<engine::Text>();
    }

    platform::HeadlessApp app;
    engine::Node* layer = app.engine().CreateLayer("canvas", 0);
};

TEST_F(LocalizedTextTest, ShowsTheTermAndFollowsTheLanguage) {
    engine::Text* title = Make({{"type", "LocalizedText"}, {"key", "TITLE"}});
    EXPECT_EQ(title->text(), "Title");
    DataSetting::Instance()->SetLanguage(Language::Russian);
    EXPECT_EQ(title->text(), "Заголовок");
    title->node()->Destroy();
    // The step lets the destruction take effect before the language changes again.
    app.Step();
    DataSetting::Instance()->SetLanguage(Language::German);  // a destroyed text no longer listens
}

TEST_F(LocalizedTextTest, CodeSwitchesTermsAndFillsTheNumber) {
    engine::Text* text = Make({{"type", "LocalizedText"}, {"key", "TITLE"}});
    auto* localized = text->node()->GetComponent<settings::LocalizedText>();
    // The second argument takes the place of the "0" in "Win 0 more", markup included.
    localized->SetKey("LEFT", "<size=35>6</size>");
    EXPECT_EQ(text->text(), "Win <size=35>6</size> more");
    DataSetting::Instance()->SetLanguage(Language::German);
    EXPECT_EQ(text->text(), "Noch <size=35>6</size>") << "the number survives a change of language";
    // A key without a term is shown as it is, and no number is needed.
    localized->SetKey("MISSING");
    EXPECT_EQ(text->text(), "MISSING");
}

TEST_F(LocalizedTextTest, WithoutAKeyTheTemplateTextStays) {
    EXPECT_EQ(Make({{"type", "LocalizedText"}})->text(), "sample");
}

}  // namespace
