#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "gamedata/shop/CashPackage.h"
#include "network/requests/CashShopMessages.h"
#include "ui/shell/lists/UIListPanel.h"
#include "ui/shell/wrappers/TextWrapper.h"
#include "ui/social/shop/ExternalIcon.h"

namespace Orvane {

class UICashPackages;

/// A package of cash that the platform's store sells for money.
class UICashPackage : public UISelectionEntry<CashPackage*> {
public:
    UILocaleKeySetting formatKeyTitle = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyDescription = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeySellPrice = UIFormatKeys::UI_FORMAT_SELL_PRICE;
    UILocaleKeySetting formatKeyCashAmount = UIFormatKeys::UI_FORMAT_REWARD_CASH;
    Ref<UICashPackages> uiCashPackages;
    Ref<TextWrapper> uiTextTitle;
    Ref<TextWrapper> uiTextDescription;
    Ref<Picture> imageIcon;
    Ref<Picture> rawImageExternalIcon;
    Ref<TextWrapper> uiTextSellPrice;
    Ref<TextWrapper> uiTextCashAmount;

    static void Describe(TypeBuilder<UICashPackage>& type);

    void OnClickBuy();

protected:
    void UpdateData() override;

private:
    ExternalIcon _externalIcon;
};

using CashPackageEvent = Event<CashPackage*>;
using UICashPackageEvent = Event<UICashPackage*>;

/// The selection among the cash packages.
class UICashPackageSelectionManager : public UISelectionManagerOf<CashPackage*, UICashPackage> {};

namespace UICashPackagesUtils {

std::vector<CashPackage*> GetFilteredList(std::span<CashPackage* const> packages,
                                          std::vector<std::string>& filterCategories);

} // namespace UICashPackagesUtils

/// The cash packages that the server names, and the player's cash. They are bought through the store.
class UICashPackages : public UIListPanel<UICashPackage, UICashPackageSelectionManager> {
public:
    UILocaleKeySetting formatKeyCash = UIFormatKeys::UI_FORMAT_CASH;
    std::vector<std::string> filterCategories;
    Ref<TextWrapper> uiTextCash;

    static void Describe(TypeBuilder<UICashPackages>& type);

    const std::vector<CashPackage*>& LoadedList() const { return _loadedList; }

    void Refresh();
    /// Hands the product to the store, which reports once how it went.
    void Buy(const std::string& productId);

protected:
    void OnEnable() override;
    virtual void ResponseInfo(const ResponseCashPackageInfoMessage& response);
    virtual void GenerateList();
    void FillDialog(UICashPackage& dialog, UICashPackage& ui) override;

private:
    void OnPurchased(bool success, const std::string& errorMessage);

    std::vector<CashPackage*> _loadedList;
};

/// A button that leads to the cash packages: on a phone to their window, elsewhere to the game's cash page.
class UICashPackagesGateway : public Component {
public:
    bool alwaysShowPackagesUI = false;
    std::string nonMobileUrl;
    Ref<UICashPackages> uiCashPackages;

    static void Describe(TypeBuilder<UICashPackagesGateway>& type);

    void OnClickShowCashPackages();
};

} // namespace Orvane
