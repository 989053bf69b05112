#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// A text and its key: a text key in a language, a language key in a list of translations of one text.
struct LanguageData {
    std::string key;
    std::string value;

    static void Describe(TypeBuilder<LanguageData>& type);
};

/// The texts of one language that the game ships.
class Language : public Asset {
public:
    /// Such as "ENG".
    std::string languageKey;
    std::vector<LanguageData> dataList;

    static void Describe(TypeBuilder<Language>& type);

    /// Picks the current language's entry from the translations of one text.
    static std::string GetText(std::span<const LanguageData> langs, std::string_view defaultValue);
    static std::string GetTextByLanguageKey(std::span<const LanguageData> langs, std::string_view languageKey,
                                            std::string_view defaultValue);

    bool ContainKey(std::string_view key) const;
};

} // namespace Orvane
