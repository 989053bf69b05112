#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "ui/shell/panels/UIBase.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// Shows the account's gold and cash, and its gold together with the playing character's.
class UIUserCurrencies : public UIBase {
public:
    UILocaleKeySetting formatKeyUserGold = UIFormatKeys::UI_FORMAT_GOLD;
    UILocaleKeySetting formatKeyTotalGold = UIFormatKeys::UI_FORMAT_GOLD;
    UILocaleKeySetting formatKeyUserCash = UIFormatKeys::UI_FORMAT_CASH;
    Ref<TextWrapper> uiTextUserGold;
    Ref<TextWrapper> uiTextTotalGold;
    Ref<TextWrapper> uiTextUserCash;

    static void Describe(TypeBuilder<UIUserCurrencies>& type);

protected:
    void Update() override;
};

} // namespace Orvane
