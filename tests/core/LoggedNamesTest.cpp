#include "core/logging/LoggedNames.h"

#include "core/CoreTest.h"
#include "core/localization/LanguageManager.h"

namespace Orvane {
namespace {

using LoggedNames = CoreTest;

TEST_F(LoggedNames, ACharacterIsNamedByWhatIsKnownOfItOnOneLine) {
    const struct {
        std::string_view name, id, logged;
    } cases[] = {
        {"Aria", "R2KmrjPkYy2kzx7b", R"("Aria" (R2KmrjPkYy2kzx7b))"},
        {"", "R2KmrjPkYy2kzx7b", "R2KmrjPkYy2kzx7b"},
        {"Aria", "", R"("Aria")"},
        // What a guest of a LAN host sends may be anything.
        {"Ari\"a\nBob", "an id", R"("Ari\"a\nBob" ("an id"))"},
        {"", "", R"("")"},
    };
    for (const auto& [name, id, logged] : cases) {
        SCOPED_TRACE(logged);
        EXPECT_EQ(LoggedCharacter(name, id), logged);
    }
}

TEST_F(LoggedNames, ARefusalIsGivenByItsKeyAndItsBuiltInTextInAnyLanguage) {
    Spawn(R"({"components": {"LanguageManager": {"languageList": [
        {"type": "Language", "languageKey": "DEU", "dataList": [
            {"key": "UI_ERROR_ALREADY_SELECT_CHARACTER", "value": "Schon gewählt"}]}]}}})");
    LanguageManager::ChangeLanguage("DEU");
    ASSERT_EQ(LanguageManager::GetText(UITextKeys::UI_ERROR_ALREADY_SELECT_CHARACTER), "Schon gewählt");
    EXPECT_EQ(LoggedRefusal(UITextKeys::UI_ERROR_ALREADY_SELECT_CHARACTER),
              "UI_ERROR_ALREADY_SELECT_CHARACTER: Already select character");
    EXPECT_EQ(LoggedRefusal(UITextKeys::UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER),
              "UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER: Your account was logged in by other");
    // A key without a built-in text, and a code that a newer peer knows and this one does not.
    EXPECT_EQ(LoggedRefusal(UITextKeys::UI_ERROR_UNKNOW), "UI_ERROR_UNKNOW");
    EXPECT_EQ(LoggedRefusal(UITextKeys{383}), "383");
}

} // namespace
} // namespace Orvane
