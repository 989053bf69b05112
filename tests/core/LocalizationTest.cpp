/*
 * Covers how a text is found: in the chosen language, then among the built-in texts, then in the
 * caller's fallback. The fixture spawns a manager with an English language that has no entries and
 * a German one with a few, one of them twice. Other tests follow the choice of a language into the
 * preferences and the settings that name a key or carry their own text.
 */
#include "core/CoreTest.h"
#include "core/localization/UILocaleKeySetting.h"
#include "engine/base/Preferences.h"

namespace Orvane {
namespace {

class Localization : public CoreTest {
protected:
    LanguageManager& CreateManager() {
        return *Spawn(R"({"components": {"LanguageManager": {"languageList": [
            {"type": "Language", "languageKey": "ENG"},
            {"type": "Language", "languageKey": "DEU", "dataList": [
                {"key": "UI_LABEL_ERROR", "value": "Fehler"}, {"key": "UI_LABEL_NONE", "value": ""},
                {"key": "K->Taken", "value": "Vergeben"}, {"key": "UI_LABEL_ERROR", "value": "Irrtum"}]}
        ]}}})")
                    ->GetComponent<LanguageManager>();
    }
};

TEST_F(Localization, KeysKeepTheirNumbersAndBuiltInTexts) {
    EXPECT_EQ(DefaultLocale::Texts().size(), 461);
    EXPECT_EQ(Engine::EnumInfoOf<UITextKeys>().Members().size(), 277);
    EXPECT_EQ(Engine::EnumInfoOf<UIFormatKeys>().Members().size(), 183);
    // The keys are read by number, not by name, so a member inserted or moved in the middle of the
    // enum shows up here.
    EXPECT_EQ(LanguageManager::GetText(UITextKeys{24}), "Not enough gold");
    EXPECT_EQ(LanguageManager::GetText(UITextKeys{267}), "Enter amount of item");
    EXPECT_EQ(LanguageManager::GetText(UITextKeys{268}).substr(0, 22), "Cannot start the game.");
    EXPECT_EQ(LanguageManager::GetText(UITextKeys{269}), "Only the host can take the game to another map");
    EXPECT_EQ(LanguageManager::GetText(UIFormatKeys{258}), "Buy {0} x {1}\n\n{2}");
    EXPECT_EQ(LanguageManager::GetText(UITextKeys::NONE, "-"), "-");
    // A number outside the enum is no error; like NONE it gives the caller's fallback.
    EXPECT_EQ(LanguageManager::GetText(UITextKeys{999}, "-"), "-");
}

TEST_F(Localization, LookUpFallsBackStepByStep) {
    CreateManager();
    // For a key listed twice the first value stays, so "Fehler" is found and "Irrtum" is only
    // reported.
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr("DEU already contains UI_LABEL_ERROR")));
    EXPECT_EQ(LanguageManager::GetTextByLanguage("DEU", "UI_LABEL_ERROR"), "Fehler");
    // A language that is not configured still yields the built-in text, and asking for a language
    // by name does not change the current one.
    EXPECT_EQ(LanguageManager::GetTextByLanguage("FRA", "UI_LABEL_ERROR"), "Error");
    EXPECT_EQ(LanguageManager::CurrentLanguageKey(), "ENG");

    LanguageManager::ChangeLanguage("DEU");
    // The cases go down the steps: an entry of the language wins, then comes the built-in text, as
    // for UI_LABEL_SUCCESS. A key that starts with "K->" and has no entry stands for the words
    // behind the arrow. Keys are case sensitive, so the lower-case one ends at the fallback.
    const std::pair<const char*, const char*> cases[] = {
        {"UI_LABEL_ERROR", "Fehler"}, {"UI_LABEL_NONE", ""}, {"UI_LABEL_SUCCESS", "Success"}, {"K->Taken", "Vergeben"},
        {"K->Word", "Word"},          {"K->", ""},           {"ui_label_error", "-"},         {"  ", "-"},
    };
    for (const auto& [key, text] : cases)
        EXPECT_EQ(LanguageManager::GetText(key, "-"), text) << key;

    const std::vector<LanguageData> titles{{"", "blank"}, {"DEU", "first"}, {"DEU", "second"}};
    // The current language is still DEU, and the first of its two titles is taken.
    EXPECT_EQ(Language::GetText(titles, "-"), "first");
    EXPECT_EQ(Language::GetTextByLanguageKey(titles, "", "-"), "-");
}

TEST_F(Localization, OnlyAConfiguredChoiceIsRemembered) {
    CreateManager();
    LanguageManager::ChangeLanguage("DEU");
    // FRA is not in the manager's list, so this call must not overwrite the stored DEU.
    LanguageManager::ChangeLanguage("FRA");
    // Closing the preferences and resetting the manager stand in for a restart: the new manager
    // can know the choice only from what was stored.
    Engine::Preferences::Close();
    LanguageManager::Reset();

    CreateManager();
    EXPECT_EQ(LanguageManager::GetText(UITextKeys::UI_LABEL_ERROR), "Fehler");
}

TEST_F(Localization, ANewLanguageGetsTheBuiltInTextsThatItLacks) {
    LanguageManager& manager = CreateManager();
    manager.newLanguageKey = "DEU";
    manager.AddNewLanguage();
    const auto& texts = manager.GetLanguageFromList("DEU")->dataList;
    // The four entries already there cover two of the 461 built-in keys, so 459 are added: 4 + 459
    // = 463.
    EXPECT_EQ(texts.size(), 463);
    // Existing entries stay in front with their own values; the built-in text does not replace
    // them.
    EXPECT_EQ(texts.front().value, "Fehler");
}

TEST_F(Localization, ASettingNamesAKeyOrIsItsOwnText) {
    UILocaleKeySetting setting = UIFormatKeys::UI_FORMAT_LEVEL;
    EXPECT_EQ(setting.Format(12), "Lv: 12");
    setting.localeKey = UIFormatKeys::UI_CUSTOM;
    setting.customKey = "UI_LABEL_SUCCESS";
    // UI_CUSTOM sends the lookup to `customKey`, and once `useCustomValue` is set, `customValue`
    // is the text itself and no key is looked up.
    EXPECT_EQ(setting.ToFormat(), "Success");
    setting.useCustomValue = true;
    setting.customValue = "Rank {0}";
    // ToString gives something that GetText accepts as a key and turns back into the same text, so
    // a setting can pass through code that handles only keys.
    EXPECT_EQ(LanguageManager::GetText(setting.ToString()), "Rank {0}");
}

} // namespace
} // namespace Orvane
