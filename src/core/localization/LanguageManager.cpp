/*
 * Keeps one process-wide state with a table per language, and answers text lookups from it.
 * OnCreate reads the saved language key, builds the tables from the language list and then selects
 * one through ChangeLanguage, which also saves the choice. The static lookups all end in
 * LookUpText, which tries the chosen table before the built-in texts. AddNewLanguage works on the
 * language assets alone, so what it adds reaches the lookups only when OnCreate next builds the
 * tables.
 */
#include "core/localization/LanguageManager.h"

#include "engine/base/Preferences.h"

namespace Orvane {
namespace {

struct LanguageState {
    // The tables are shared with `texts`, so the current one outlives the clearing of this map in
    // OnCreate.
    OrderedMap<std::string, std::shared_ptr<const TextTable>> languages;
    // Starts as an empty table rather than null, because Texts() dereferences it without a check.
    std::shared_ptr<const TextTable> texts = std::make_shared<TextTable>();
    std::string currentLanguageKey;
    // Copied from the manager in OnCreate, so that the static ChangeLanguage can save without an
    // instance.
    std::string currentPreferenceKey;
};

LanguageState& TheLanguageState() {
    static LanguageState state;
    return state;
}

// A blank key gives the default at once. Otherwise a row in either table wins, even if its text is
// empty. For a key "K->Hello" that no table has, the result is "Hello" and `defaultValue` is
// ignored.
std::string LookUpText(const TextTable* language, std::string_view key, std::string_view defaultValue) {
    if (Text::IsBlank(key))
        return std::string(defaultValue);
    for (const TextTable* table : {language, &DefaultLocale::Texts()}) {
        // GetTextByLanguage can pass null for a language that is not configured; the built-in
        // texts then answer alone.
        if (!table)
            continue;
        if (const auto found = table->find(key); found != table->end())
            return found->second;
    }
    constexpr std::string_view PREFIX = LanguageManager::RETURN_KEY_AS_DEFAULT_VALUE_PREFIX;
    return std::string(key.starts_with(PREFIX) ? key.substr(PREFIX.size()) : defaultValue);
}

std::shared_ptr<const TextTable> BuildTextTable(const Language& language) {
    auto table = std::make_shared<TextTable>();
    for (const auto& [key, value] : language.dataList) {
        // emplace leaves an existing row as it is, so the first text of a repeated key stays and
        // later ones are only logged.
        if (!table->emplace(key, value).second)
            Log::Warning("LanguageManager", "Language {} already contains {}", language.languageKey, key);
    }
    return table;
}

} // namespace

void LanguageManager::Describe(TypeBuilder<LanguageManager>& type) {
    type.Field("defaultLanguageKey", &LanguageManager::defaultLanguageKey);
    type.Field("preferenceKey", &LanguageManager::preferenceKey);
    type.Field("languageList", &LanguageManager::languageList);
    type.Field("newLanguageKey", &LanguageManager::newLanguageKey);
    type.Operation("AddNewLanguage", &LanguageManager::AddNewLanguage);
}

const OrderedMap<std::string, std::shared_ptr<const TextTable>>& LanguageManager::Languages() {
    return TheLanguageState().languages;
}

// The reference is to the table chosen now. ChangeLanguage points the state at another table
// instead of refilling this one, so fetch it again after a change.
const TextTable& LanguageManager::Texts() {
    return *TheLanguageState().texts;
}

const std::string& LanguageManager::CurrentLanguageKey() {
    return TheLanguageState().currentLanguageKey;
}

std::string LanguageManager::GetText(std::string_view key, std::string_view defaultValue) {
    return LookUpText(&Texts(), key, defaultValue);
}

// The enum overloads turn the member's name into the key, so renaming a member also changes the
// row that it finds.
std::string LanguageManager::GetText(UITextKeys key, std::string_view defaultValue) {
    return GetText(EnumName(key), defaultValue);
}

std::string LanguageManager::GetText(UIFormatKeys key, std::string_view defaultValue) {
    return GetText(EnumName(key), defaultValue);
}

std::string LanguageManager::GetText(UIItemTypeKeys key, std::string_view defaultValue) {
    return GetText(EnumName(key), defaultValue);
}

std::string LanguageManager::GetText(UISkillTypeKeys key, std::string_view defaultValue) {
    return GetText(EnumName(key), defaultValue);
}

std::string LanguageManager::GetTextByLanguage(std::string_view languageKey, std::string_view key,
                                               std::string_view defaultValue) {
    if (Text::IsBlank(languageKey))
        return std::string(defaultValue);
    // LookUpText returns a string of its own, so the table pointer is needed only during this
    // call.
    return LookUpText(ValueOr(Languages(), std::string(languageKey)).get(), key, defaultValue);
}

std::string LanguageManager::GetUnknowTitle() {
    return GetText(UITextKeys::UI_UNKNOW_GAME_DATA_TITLE);
}

std::string LanguageManager::GetUnknowDescription() {
    return GetText(UITextKeys::UI_UNKNOW_GAME_DATA_DESCRIPTION);
}

void LanguageManager::ChangeLanguage(std::string_view languageKey) {
    LanguageState& state = TheLanguageState();
    const auto found = state.languages.find(std::string(languageKey));
    // Leaving here keeps the current table, the current key and the saved preference as they were.
    if (found == state.languages.end())
        return;
    // OnCreate passes `currentLanguageKey` itself as the argument, so `languageKey` may view the
    // string that is overwritten here. The map's own key is used instead.
    state.currentLanguageKey = found->first;
    state.texts = found->second;
    Engine::Preferences::SetString(state.currentPreferenceKey, state.currentLanguageKey);
    Engine::Preferences::Save();
}

void LanguageManager::Reset() {
    TheLanguageState() = {};
}

// Skips empty slots of the list. Where two languages share a key this finds the first, whereas
// OnCreate keeps the table of the last.
Language* LanguageManager::GetLanguageFromList(std::string_view languageKey) const {
    for (Language* language : languageList) {
        if (language && language->languageKey == languageKey)
            return language;
    }
    return nullptr;
}

void LanguageManager::AddNewLanguage() {
    if (newLanguageKey.empty()) {
        Log::Warning("LanguageManager", "`New Language Key` is null or empty");
        return;
    }
    Language* language = GetLanguageFromList(newLanguageKey);
    if (!language) {
        language = languageList.emplace_back(Assets::Create<Language>(newLanguageKey));
        // The key must be set on the new asset, or the next call would not find it and would add a
        // second one.
        language->languageKey = newLanguageKey;
    }
    // The copy into a std::map sorts the keys, so the missing texts are appended in key order.
    for (const auto& [key, text] : std::map(DefaultLocale::Texts().begin(), DefaultLocale::Texts().end())) {
        // Existing entries keep their translation, even an empty one.
        if (!language->ContainKey(key))
            language->dataList.push_back({key, text});
    }
}

void LanguageManager::OnCreate() {
    LanguageState& state = TheLanguageState();
    state.currentPreferenceKey = preferenceKey;
    // The saved choice comes first; `defaultLanguageKey` serves only when nothing is saved under
    // the preference key.
    state.currentLanguageKey = Engine::Preferences::GetString(preferenceKey, defaultLanguageKey);
    state.languages.clear();
    for (const Language* language : languageList) {
        if (language)
            state.languages.insert_or_assign(language->languageKey, BuildTextTable(*language));
    }
    // Has to follow the loop, since ChangeLanguage accepts only keys that are already in
    // `languages`. If the saved key is not among them on the first creation, `texts` stays empty
    // and the built-in texts answer.
    ChangeLanguage(state.currentLanguageKey);
}

} // namespace Orvane
