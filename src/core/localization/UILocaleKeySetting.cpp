/*
 * Reduces a label's three possible sources to one key in ToString, which ToFormat then looks up
 * through LanguageManager.
 */
#include "core/localization/UILocaleKeySetting.h"

namespace Orvane {

void UILocaleKeySetting::Describe(TypeBuilder<UILocaleKeySetting>& type) {
    type.Field("useCustomValue", &UILocaleKeySetting::useCustomValue);
    type.Field("localeKey", &UILocaleKeySetting::localeKey);
    type.Field("customKey", &UILocaleKeySetting::customKey);
    type.Field("customValue", &UILocaleKeySetting::customValue);
    type.Shorthand("localeKey");
}

std::string UILocaleKeySetting::ToString() const {
    // A `customValue` of "Gold" becomes the key "K->Gold", which a lookup turns back into "Gold"
    // if no table has that key.
    if (useCustomValue)
        return std::string(LanguageManager::RETURN_KEY_AS_DEFAULT_VALUE_PREFIX) + customValue;
    return localeKey == UIFormatKeys::UI_CUSTOM ? customKey : EnumName(localeKey);
}

std::string UILocaleKeySetting::ToFormat() const {
    // A fixed text skips the lookup, so no table can replace it.
    return useCustomValue ? customValue : LanguageManager::GetText(ToString());
}

} // namespace Orvane
