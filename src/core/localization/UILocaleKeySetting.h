#pragma once

#include "core/localization/LanguageManager.h"

namespace Orvane {

/// How a screen names the format of one of its labels: a format key, a key of the game's own, or a fixed text.
/// Content may write just the format key.
struct UILocaleKeySetting {
    bool useCustomValue = false;
    /// UI_CUSTOM means that `customKey` names the text.
    UIFormatKeys localeKey = UIFormatKeys::UI_CUSTOM;
    std::string customKey;
    std::string customValue;

    UILocaleKeySetting() = default;
    UILocaleKeySetting(UIFormatKeys key) : localeKey(key) {}

    static void Describe(TypeBuilder<UILocaleKeySetting>& type);

    /// The key to look up.
    std::string ToString() const;
    /// The text, with its placeholders.
    std::string ToFormat() const;

    /// The text, with its placeholders filled.
    std::string Format(const auto&... values) const { return Text::Format(ToFormat(), values...); }
};

} // namespace Orvane
