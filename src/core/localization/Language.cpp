/*
 * Searches lists of key and value pairs from front to back, both for a text in a language and for
 * a language among the translations of one text. GetText passes the manager's current language key
 * on to GetTextByLanguageKey.
 */
#include "core/localization/Language.h"

#include "core/localization/LanguageManager.h"

namespace Orvane {
namespace {

const LanguageData* FindLanguageData(std::span<const LanguageData> entries, std::string_view key) {
    // The first of several equal keys wins. An empty key never matches, so GetText gives its
    // default while no language is current.
    const auto found = std::ranges::find(entries, key, &LanguageData::key);
    return key.empty() || found == entries.end() ? nullptr : &*found;
}

} // namespace

void LanguageData::Describe(TypeBuilder<LanguageData>& type) {
    type.Field("key", &LanguageData::key);
    type.Field("value", &LanguageData::value);
}

void Language::Describe(TypeBuilder<Language>& type) {
    type.Field("languageKey", &Language::languageKey);
    type.Field("dataList", &Language::dataList);
}

std::string Language::GetText(std::span<const LanguageData> langs, std::string_view defaultValue) {
    return GetTextByLanguageKey(langs, LanguageManager::CurrentLanguageKey(), defaultValue);
}

std::string Language::GetTextByLanguageKey(std::span<const LanguageData> langs, std::string_view languageKey,
                                           std::string_view defaultValue) {
    const LanguageData* found = FindLanguageData(langs, languageKey);
    // An entry that is found but has an empty value gives that empty text, not the default.
    return found ? found->value : std::string(defaultValue);
}

bool Language::ContainKey(std::string_view key) const {
    return FindLanguageData(dataList, key) != nullptr;
}

} // namespace Orvane
