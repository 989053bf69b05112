/*
 * Supplies the texts that the language followers show, found by locale key or taken from a
 * definition. The setters only answer GetText(), and the inherited Write() puts the result on the
 * wrapper, while UILanguageText writes its label itself.
 */
#include "ui/shell/localization/TextSetters.h"

#include "gamedata/BaseGameData.h"

namespace Orvane {
namespace {

// Gives nothing for an empty or unlisted key, so callers can chain a fallback. A key listed with
// an empty text counts as found and shows as empty.
std::optional<std::string> TextInCurrentLanguage(const std::string& key) {
    const std::string* text = key.empty() ? nullptr : Find(LanguageManager::Texts(), key);
    return text ? std::optional(*text) : std::nullopt;
}

} // namespace

void TextSetterByLocaleKey::Describe(TypeBuilder<TextSetterByLocaleKey>& type) {
    type.Base<BaseTextSetter>();
    type.Field("defaultText", &TextSetterByLocaleKey::defaultText);
    type.Field("textByLanguageKeys", &TextSetterByLocaleKey::textByLanguageKeys);
    type.Field("localeKeySetting", &TextSetterByLocaleKey::localeKeySetting);
}

std::string TextSetterByLocaleKey::GetText() const {
    // The argument of value_or() is evaluated first, so the fallback is looked up even when the
    // key has a text.
    return TextInCurrentLanguage(localeKeySetting.ToString())
        .value_or(Language::GetText(textByLanguageKeys, defaultText));
}

void TextSetterByGameDataTitle::Describe(TypeBuilder<TextSetterByGameDataTitle>& type) {
    type.Base<BaseTextSetter>();
    type.Field("gameData", &TextSetterByGameDataTitle::gameData);
}

std::string TextSetterByGameDataTitle::GetText() const {
    return gameData ? gameData->Title() : LanguageManager::GetUnknowTitle();
}

void TextSetterByGameDataDescription::Describe(TypeBuilder<TextSetterByGameDataDescription>& type) {
    type.Base<BaseTextSetter>();
    type.Field("gameData", &TextSetterByGameDataDescription::gameData);
}

std::string TextSetterByGameDataDescription::GetText() const {
    return gameData ? gameData->Description() : LanguageManager::GetUnknowDescription();
}

void UILanguageText::Describe(TypeBuilder<UILanguageText>& type) {
    type.Field("dataKey", &UILanguageText::dataKey);
    type.Field("defaultText", &UILanguageText::defaultText);
    type.Field("label", &UILanguageText::label);
}

void UILanguageText::OnCreate() {
    if (!label)
        label = GetComponent<Label>();
}

bool UILanguageText::Write() {
    if (label)
        label->SetText(TextInCurrentLanguage(dataKey).value_or(defaultText));
    // True even without a label, so the write is not repeated before the language changes again.
    return true;
}

} // namespace Orvane
