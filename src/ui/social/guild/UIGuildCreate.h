/*
 * Declares a form that shows the founding costs whenever it is enabled and sends just the typed
 * name.
 */
#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/amounts/UIItemAmounts.h"
#include "ui/shell/panels/UIBase.h"
#include "ui/shell/wrappers/InputFieldWrapper.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// Founds a guild, and shows what that costs.
class UIGuildCreate : public UIBase {
public:
    // The first two formats take the gold owned and then the gold required; the simple one takes
    // the required amount alone.
    UILocaleKeySetting formatKeyRequireGold = UIFormatKeys::UI_FORMAT_REQUIRE_GOLD;
    UILocaleKeySetting formatKeyRequireGoldNotEnough = UIFormatKeys::UI_FORMAT_REQUIRE_GOLD_NOT_ENOUGH;
    UILocaleKeySetting formatKeySimpleRequireGold = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<InputFieldWrapper> inputFieldGuildName;
    Ref<UIItemAmounts> uiRequireItemAmounts;
    Ref<UICurrencyAmounts> uiRequireCurrencyAmounts;
    Ref<TextWrapper> uiTextRequireGold;
    Ref<TextWrapper> uiTextSimpleRequireGold;
    // Raised once the server has accepted the guild, after the name field is emptied; a refusal
    // does not raise it.
    Event<> onGuildCreate;

    static void Describe(TypeBuilder<UIGuildCreate>& type);

    /// The server judges the name and the costs.
    void OnClickCreate();

protected:
    void OnEnable() override;

private:
    void CreateGuildCallback();
};

} // namespace Orvane
