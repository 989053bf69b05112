#pragma once

#include "core/localization/DefaultLocale.h"
#include "core/localization/Language.h"
#include "core/localization/UITextKeys.h"

namespace Orvane {

/// Looks up every text that the player reads. The tables are process-wide; creating the component fills them.
class LanguageManager : public Component {
public:
    /// What follows this in a key is itself the text.
    static constexpr std::string_view RETURN_KEY_AS_DEFAULT_VALUE_PREFIX = "K->";

    /// For a player who has never chosen.
    std::string defaultLanguageKey = "ENG";
    std::string preferenceKey = "USER_LANG";
    std::vector<Language*> languageList;
    /// The language that AddNewLanguage fills.
    std::string newLanguageKey;

    static void Describe(TypeBuilder<LanguageManager>& type);

    /// In the order of the language list.
    static const OrderedMap<std::string, std::shared_ptr<const TextTable>>& Languages();
    /// The current language's own table, without the built-in texts.
    static const TextTable& Texts();
    /// Empty until a manager has been created. No event announces a change: compare it with the key last shown.
    static const std::string& CurrentLanguageKey();

    /// The current language's text, else the built-in one, else what follows "K->", else the default.
    static std::string GetText(std::string_view key, std::string_view defaultValue = {});
    static std::string GetText(UITextKeys key, std::string_view defaultValue = {});
    static std::string GetText(UIFormatKeys key, std::string_view defaultValue = {});
    static std::string GetText(UIItemTypeKeys key, std::string_view defaultValue = {});
    static std::string GetText(UISkillTypeKeys key, std::string_view defaultValue = {});
    static std::string GetTextByLanguage(std::string_view languageKey, std::string_view key,
                                         std::string_view defaultValue = {});
    /// These stand in for the texts of a definition that is missing.
    static std::string GetUnknowTitle();
    static std::string GetUnknowDescription();

    /// Remembers the choice. A language that is not configured is ignored.
    static void ChangeLanguage(std::string_view languageKey);
    /// Forgets every language, as at the start of the process.
    static void Reset();

    Language* GetLanguageFromList(std::string_view languageKey) const;
    /// Gives the language `newLanguageKey` each built-in text that it lacks, as a start for a translator.
    void AddNewLanguage();

protected:
    void OnCreate() override;
};

} // namespace Orvane
