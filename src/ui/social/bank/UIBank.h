#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "ui/shell/panels/UIBase.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// Moves gold between the playing character and a bank. The server checks every amount.
class UIBaseBank : public UIBase {
public:
    UILocaleKeySetting formatKeyAmount = UIFormatKeys::UI_FORMAT_GOLD;
    Ref<TextWrapper> uiTextAmount;

    static void Describe(TypeBuilder<UIBaseBank>& type);

    void OnClickDeposit();
    void OnClickWithdraw();

    virtual void OnDepositConfirm(int32_t amount) = 0;
    virtual void OnWithdrawConfirm(int32_t amount) = 0;
    /// What the bank holds.
    virtual int32_t GetAmount() const = 0;

protected:
    void Update() override;
};

/// The gold that all characters of the player's account share.
class UIPlayerBank : public UIBaseBank {
public:
    static void Describe(TypeBuilder<UIPlayerBank>& type) { type.Base<UIBaseBank>(); }

    void OnDepositConfirm(int32_t amount) override;
    void OnWithdrawConfirm(int32_t amount) override;
    int32_t GetAmount() const override;
};

/// The gold of the joined guild.
class UIGuildBank : public UIBaseBank {
public:
    static void Describe(TypeBuilder<UIGuildBank>& type) { type.Base<UIBaseBank>(); }

    void OnDepositConfirm(int32_t amount) override;
    void OnWithdrawConfirm(int32_t amount) override;
    int32_t GetAmount() const override;
};

} // namespace Orvane
