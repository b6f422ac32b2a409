/*
 * Checks the settings facade through whole starts of the game. StartOn resets the singletons,
 * reopens the store and sets a device language; the first call through setting() then creates
 * DataSetting, which loads its record or chooses a language. Getters, the stored text, the log,
 * the language codes announced and the analytics events show what happened. Calling StartOn again
 * within a test acts as a restart, so only what was saved survives it.
 */
#include "settings/DataSetting.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/AnalyticsManager.h"
#include "data/GameSaveData.h"
#include "data/VexaPlayerPrefs.h"
#include "settings/LocalizationPackage.h"
#include "support/TestEnv.h"

namespace {

using settings::DataSetting;
using settings::Language;
using settings::LocalizationPackage;

// Keeps the names of the events the facade sends.
class RecordingBackEnd : public analytics::AnalyticsAbstract {
public:
    // The vector is borrowed from the fixture and has to outlive this object, which is handed over
    // to the analytics singleton.
    explicit RecordingBackEnd(std::vector<std::string>* events) : events_(events) {}
    // Keeps "name=value", with the value stored under the event's own name, such as
    // "FixNotificationState=On". An event without that entry makes at() throw.
    void OnEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        events_->push_back(name + "=" + values.at(name));
    }

private:
    std::vector<std::string>* events_;
};

class DataSettingTest : public TestEnv {
protected:
    // A start of the game on a device whose language is `deviceCode`.
    void StartOn(const std::string& deviceCode) {
        // Without this reset the old DataSetting would answer from memory, and a setter that
        // failed to save would go unnoticed.
        data::Singletons::ResetForTests();
        ReopenStore();
        // The reset calls for a new back end at each start, but `events` is not cleared, so it
        // adds up over all the starts of a test.
        std::vector<std::unique_ptr<analytics::AnalyticsAbstract>> backEnds;
        backEnds.push_back(std::make_unique<RecordingBackEnd>(&events));
        analytics::AnalyticsManager::Instance()->Init(std::move(backEnds));
        package().SetCurrentLanguageCode(deviceCode);
        // Cleared after the device code is set, and the listener is added after that too, so
        // `codes` holds just the changes made from here on.
        codes.clear();
        package().AddListener([this](const std::string& code) { codes.push_back(code); });
        log.lines.clear();
    }
    DataSetting& setting() { return *DataSetting::Instance(); }
    LocalizationPackage& package() { return *LocalizationPackage::Instance(); }
    std::string Stored() { return data::GameSaveData::Instance()->Load("DataSettingSave"); }

    std::vector<std::string> events;
    std::vector<std::string> codes;
};

TEST_F(DataSettingTest, FirstStartChoosesTheDeviceLanguageWhenItIsInTheTable) {
    struct Case {
        std::string device;
        Language language;
        std::vector<std::string> codes;
    };
    // A device language in the table is reached by way of another one: "de" passes through "en",
    // and "en" itself through "fr". One outside the table gives "en" alone. Codes have to match
    // exactly, so "ZH-cn" and "pt-BR" end in English.
    const Case cases[] = {
        {"de", Language::German, {"en", "de"}},
        {"en", Language::Engilsh, {"fr", "en"}},
        {"zh-CN", Language::SimplifiedChinese, {"en", "zh-CN"}},
        {"zh-TW", Language::TraditionalChinese, {"en", "zh-TW"}},
        {"id", Language::Indonesian, {"en", "id"}},
        {"it", Language::Engilsh, {"en"}},
        {"pt-BR", Language::Engilsh, {"en"}},
        {"ZH-cn", Language::Engilsh, {"en"}},
        {"", Language::Engilsh, {"en"}},
    };
    for (const Case& c : cases) {
        StartOn(c.device);
        // The cases share one store. The record of the case before is blanked ahead of the first
        // setting() call, or its language would be applied and the device not asked.
        store().SetString("DataSettingSave", "");
        EXPECT_EQ(setting().GetLanguage(), c.language) << c.device;
        EXPECT_EQ(codes, c.codes) << c.device;
        EXPECT_EQ(package().CurrentLanguageCode(), c.codes.back()) << c.device;
        EXPECT_TRUE(log.Contains("InitLanguage: Device CurrentLanguageCode -> " + c.device)) << c.device;
    }
}

TEST_F(DataSettingTest, StoredLanguageIsAppliedAndTheDeviceIsNotAsked) {
    StartOn("de");
    setting().SetLanguage(Language::Russian);
    // The second device language differs from the stored one, so Russian can only come from the
    // record. StartOn also clears the log, so the missing InitLanguage line speaks for this start
    // alone.
    StartOn("ja");
    EXPECT_EQ(setting().GetLanguage(), Language::Russian);
    EXPECT_EQ(package().CurrentLanguageCode(), "ru");
    EXPECT_FALSE(log.Contains("InitLanguage"));

    // A value outside the table changes only the stored number.
    setting().SetLanguage(static_cast<Language>(11));
    EXPECT_EQ(package().CurrentLanguageCode(), "ru");
    // The odd number also has to survive a restart unchanged.
    StartOn("ja");
    EXPECT_EQ(static_cast<int>(setting().GetLanguage()), 11);
}

TEST_F(DataSettingTest, TextsComeFromTheColumnOfTheStoredLanguage) {
    StartOn("en");
    std::string csv = "Key";
    std::string row = "PLAY";
    // Builds a table of eleven language columns whose texts carry their own number, so a wrong
    // column shows in the result.
    for (int column = 0; column < 11; ++column) {
        csv += ",L" + std::to_string(column);
        row += ",play" + std::to_string(column);
    }
    ASSERT_TRUE(package().Terms().Load(csv + "\n" + row + "\n"));

    // The columns run from 0 to 10. 11 is the first number past the end, and like -1 and 1000 it
    // falls back to column 0.
    const std::pair<int, std::string> cases[] = {{0, "play0"},  {1, "play1"},  {4, "play4"},   {10, "play10"},
                                                 {11, "play0"}, {-1, "play0"}, {1000, "play0"}};
    for (const auto& [stored, text] : cases) {
        setting().SetLanguage(static_cast<Language>(stored));
        EXPECT_EQ(setting().GetTextByKey("PLAY"), text) << stored;
    }
    setting().SetLanguage(Language::German);
    log.lines.clear();
    EXPECT_EQ(setting().GetTextByKey("PLAY"), "play4");
    EXPECT_TRUE(log.Contains("GetTextByKey languageindex:4 ,key:PLAY"));
    EXPECT_EQ(setting().GetTextByKey("NO_SUCH_KEY"), "NO_SUCH_KEY");
}

TEST_F(DataSettingTest, NewRecordDefaults) {
    StartOn("en");
    EXPECT_TRUE(setting().GetGameCardNum());
    EXPECT_TRUE(setting().GetGameSound());
    EXPECT_FALSE(setting().GetGameMusic());
    EXPECT_FALSE(setting().GetGameHandType());
    EXPECT_TRUE(setting().GetNotification());
    EXPECT_EQ(setting().GetThemeBg(), 1);
    EXPECT_EQ(setting().GetThemeCardFront(), 1);
    EXPECT_EQ(setting().GetThemeCardBack(), 1);
    EXPECT_FALSE(setting().GetShowWinnable());
    // No setter was called, yet the record is already written. Comparing the exact text also fixes
    // the field names, their order and the lists of themes unlocked at the start.
    EXPECT_EQ(
        Stored(),
        R"({"sound":true,"music":false,"cardnum":true,"handtype":false,"notification":true,"themeBg":1,)"
        R"("themeCardFront":1,"themeCardBack":1,"unLockThemeBg":[1],"unLockThemeFront":[1,2,3],)"
        R"("unLockThemeBack":[1,2,3,5,6,8,10,11,13,14,16,17,19],"language":0,"orientation":0,)"
        R"("showWinnable":false})");
}

TEST_F(DataSettingTest, SettersSaveAtOnce) {
    StartOn("en");
    // Each value set here is the opposite of its default or another number, so a setter that saved
    // nothing would show after the restart. Notifications can stay off because the once-only
    // switch-on has already happened when DataSetting was created.
    setting().SetGameSound(false);
    setting().SetGameMusic(true);
    setting().SetGameCardNum(false);
    setting().SetGameHandType(true);
    setting().SetNotification(false);
    setting().SetThemeBg(7);
    setting().SetThemeCardFront(3);
    setting().SetThemeCardBack(12);
    setting().SetShowWinnable(true);
    StartOn("en");
    EXPECT_FALSE(setting().GetGameSound());
    EXPECT_TRUE(setting().GetGameMusic());
    EXPECT_FALSE(setting().GetGameCardNum());
    EXPECT_TRUE(setting().GetGameHandType());
    EXPECT_FALSE(setting().GetNotification());
    EXPECT_EQ(setting().GetThemeBg(), 7);
    EXPECT_EQ(setting().GetThemeCardFront(), 3);
    EXPECT_EQ(setting().GetThemeCardBack(), 12);
    EXPECT_TRUE(setting().GetShowWinnable());
}

TEST_F(DataSettingTest, UnlockListsAreSets) {
    // A record with a single field. The fields it lacks take their defaults, while the list it has
    // keeps its own content and order.
    data::GameSaveData::Instance()->Save("DataSettingSave", R"({"unLockThemeBack":[7,5]})");
    // Read back exactly as stored: the defaults are not added.
    StartOn("en");
    EXPECT_EQ(setting().GetUnLockThemeBack(), (std::vector<int>{7, 5}));
    EXPECT_EQ(setting().GetUnLockThemeFront(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(setting().GetShowWinnable()) << "a record from before the switch reads as off";

    // An id already there saves nothing: the text planted in the store stays.
    data::GameSaveData::Instance()->Save("DataSettingSave", "planted");
    setting().SetUnLockCardBack(5);
    setting().SetUnLockThemeBg(1);
    setting().SetUnLockCardFront(2);
    EXPECT_EQ(Stored(), "planted");
    // 4 is new, so it goes to the end of the list and the whole record is saved over the planted
    // text. The second call finds it there and adds nothing.
    setting().SetUnLockCardBack(4);
    setting().SetUnLockCardBack(4);
    EXPECT_EQ(setting().GetUnLockThemeBack(), (std::vector<int>{7, 5, 4}));
    StartOn("en");
    EXPECT_EQ(setting().GetUnLockThemeBack(), (std::vector<int>{7, 5, 4}));
}

TEST_F(DataSettingTest, NotificationsAreSwitchedOnOncePerInstallation) {
    data::GameSaveData::Instance()->Save("DataSettingSave", R"({"notification":false,"language":3})");
    StartOn("de");
    // This call creates DataSetting, which overrules the stored false and sends the event. The
    // events and the flag can therefore be checked only after it.
    EXPECT_TRUE(setting().GetNotification());
    EXPECT_EQ(events, (std::vector<std::string>{"FixNotificationState=On"}));
    EXPECT_TRUE(data::VexaPlayerPrefs::GetBool("FixNotificationState"));

    setting().SetNotification(false);
    // The flag from the first start is in the store, so the player's "off" now stays and no second
    // event is sent.
    StartOn("de");
    EXPECT_FALSE(setting().GetNotification());
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(setting().GetLanguage(), Language::French);
}

TEST_F(DataSettingTest, UnreadableRecordStartsFromDefaultsAndLeavesOtherKeys) {
    // `sound` is a number where a boolean belongs, and that spoils the whole record: language 4,
    // German, is dropped as well, and the device's Korean is chosen.
    data::GameSaveData::Instance()->Save("DataSettingSave", R"({"sound":1,"language":4})");
    data::GameSaveData::Instance()->Save("DataGameUserSave", R"({"coin":700})");
    StartOn("ko");
    EXPECT_EQ(setting().GetLanguage(), Language::Korean);
    EXPECT_TRUE(setting().GetGameSound());
    EXPECT_TRUE(log.Contains("Load name: DataSettingSave , unreadable record"));
    EXPECT_EQ(data::GameSaveData::Instance()->Load("DataGameUserSave"), R"({"coin":700})");
    // The fresh record has already replaced the unreadable one, with Korean stored as 5.
    EXPECT_NE(Stored().find(R"("language":5)"), std::string::npos);
}

}  // namespace
