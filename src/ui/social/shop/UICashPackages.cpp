/*
 * Shows the cash packages that the server lists and passes a chosen one to the store. Enabling the
 * panel sends a request; its answer writes the player's cash, fills the loaded list from the game
 * data and rebuilds the entries through the category filter. An entry's buy click goes back to its
 * panel, which starts the purchase and refreshes again when it succeeds. A separate gateway button
 * decides whether the panel or a web page opens.
 */
#include "ui/social/shop/UICashPackages.h"

#include "engine/input/SystemServices.h"
#include "engine/scene/Application.h"
#include "gamedata/GameInstance.h"
#include "network/actions/ClientCashShopActions.h"
#include "network/handlers/IClientCashShopHandlers.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "ui/social/Requests.h"
#include "ui/social/npc/ShowIcon.h"
#include "ui/social/shop/CategoryFilter.h"

namespace Orvane {

// Rewrites filterCategories in place while filtering, which is why it is not const: " Gold "
// becomes "gold". An empty filter keeps just the packages without a category.
std::vector<CashPackage*> UICashPackagesUtils::GetFilteredList(std::span<CashPackage* const> packages,
                                                               std::vector<std::string>& filterCategories) {
    return FilterByCategories(packages, filterCategories);
}

void UICashPackage::Describe(TypeBuilder<UICashPackage>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyTitle", &UICashPackage::formatKeyTitle);
    type.Field("formatKeyDescription", &UICashPackage::formatKeyDescription);
    type.Field("formatKeySellPrice", &UICashPackage::formatKeySellPrice);
    type.Field("formatKeyCashAmount", &UICashPackage::formatKeyCashAmount);
    type.Field("uiCashPackages", &UICashPackage::uiCashPackages);
    type.Field("uiTextTitle", &UICashPackage::uiTextTitle);
    type.Field("uiTextDescription", &UICashPackage::uiTextDescription);
    type.Field("imageIcon", &UICashPackage::imageIcon);
    type.Field("rawImageExternalIcon", &UICashPackage::rawImageExternalIcon);
    type.Field("uiTextSellPrice", &UICashPackage::uiTextSellPrice);
    type.Field("uiTextCashAmount", &UICashPackage::uiTextCashAmount);
    type.Operation("OnClickBuy", &UICashPackage::OnClickBuy);
}

// Runs with a null package too: the texts fall back to the unknown title and description, the
// price and amount to 0, and the empty address hides the external image.
void UICashPackage::UpdateData() {
    const CashPackage* package = Data();
    SetText(uiTextTitle, formatKeyTitle.Format(package ? package->Title() : LanguageManager::GetUnknowTitle()));
    SetText(uiTextDescription,
            formatKeyDescription.Format(package ? package->Description() : LanguageManager::GetUnknowDescription()));
    ShowIcon(imageIcon, package ? package->Icon() : nullptr);
    _externalIcon.Show(rawImageExternalIcon, package ? package->ExternalIconUrl() : "");
    // The price is passed on as the text the package gives, while the cash amount below is a
    // number that still has to be formatted.
    SetText(uiTextSellPrice, formatKeySellPrice.Format(package ? package->GetSellPrice() : "0"));
    SetText(uiTextCashAmount, formatKeyCashAmount.Format(Text::Number(package ? package->CashAmount() : 0, "N0")));
}

// Does nothing until GenerateList or FillDialog has set the owning panel, as the entry cannot
// purchase by itself.
void UICashPackage::OnClickBuy() {
    if (uiCashPackages && Data())
        uiCashPackages->Buy(Data()->Id());
}

void UICashPackages::Describe(TypeBuilder<UICashPackages>& type) {
    type.Base<UIListPanel>();
    type.Field("formatKeyCash", &UICashPackages::formatKeyCash);
    type.Field("filterCategories", &UICashPackages::filterCategories);
    type.Field("uiTextCash", &UICashPackages::uiTextCash);
    type.Operation("Refresh", &UICashPackages::Refresh);
}

void UICashPackages::OnEnable() {
    UIListPanel::OnEnable();
    Refresh();
}

// Sends nothing when no cash shop handlers are registered; the list and the cash text then stay as
// they were.
void UICashPackages::Refresh() {
    if (IClientCashShopHandlers* handlers = GameSession::ClientCashShopHandlers.Get())
        handlers->RequestCashPackageInfo(
            Requests::Answered(this, &ClientCashShopActions::ResponseCashPackageInfo, &UICashPackages::ResponseInfo));
}

void UICashPackages::Buy(const std::string& productId) {
    // Set before the purchase starts, so that a result reported during the call finds it. The
    // callback holds a Ref and tests it, because the panel may be gone by the time the store
    // answers. There is one such slot, so a later Buy replaces the callback of an earlier one.
    GameSession::PurchaseCallback = [panel = Ref<UICashPackages>(this)](bool success, const std::string& error) {
        if (panel)
            panel->OnPurchased(success, error);
    };
    GameSession::Purchase(productId);
}

void UICashPackages::OnPurchased(bool success, const std::string& errorMessage) {
    // The cash text is written from the server's answer and not added up here, so a success asks
    // for the information again. A failure shows the store's message if the dialogs exist.
    if (success)
        return Refresh();
    if (UISceneGlobal* dialogs = UISceneGlobal::Singleton())
        dialogs->ShowMessageDialog(LanguageManager::GetText(UITextKeys::UI_LABEL_ERROR), errorMessage);
}

void UICashPackages::ResponseInfo(const ResponseCashPackageInfoMessage& response) {
    SetText(uiTextCash, formatKeyCash.Format(Text::Number(response.cash, "N0")));
    // Cleared first, or a second answer would append its packages to those of the first.
    _loadedList.clear();
    for (const int32_t dataId : response.cashPackageIds) {
        // An id that the game data does not know is skipped. With ids 1, 2 and 3 and no package
        // for 2, the list holds 1 and 3 in that order.
        if (CashPackage* package = ValueOr(GameInstance::CashPackages, dataId))
            _loadedList.push_back(package);
    }
    GenerateList();
}

void UICashPackages::GenerateList() {
    const std::vector<CashPackage*> packages = UICashPackagesUtils::GetFilteredList(_loadedList, filterCategories);
    // The owner is set before the data, so the entry is already able to buy when it shows its
    // package. The last function gives the package's data id, or 0 for null.
    Rebuild(
        packages,
        [this](int, CashPackage* package, UICashPackage& ui) {
            ui.uiCashPackages = this;
            ui.SetData(package);
        },
        [](const CashPackage* package) { return package ? package->DataId() : 0; });
}

// The dialog is an entry of its own and needs the owning panel as well, or its buy button would do
// nothing.
void UICashPackages::FillDialog(UICashPackage& dialog, UICashPackage& ui) {
    dialog.uiCashPackages = this;
    dialog.SetData(ui.Data());
}

void UICashPackagesGateway::Describe(TypeBuilder<UICashPackagesGateway>& type) {
    type.Field("alwaysShowPackagesUI", &UICashPackagesGateway::alwaysShowPackagesUI);
    type.Field("nonMobileUrl", &UICashPackagesGateway::nonMobileUrl);
    type.Field("uiCashPackages", &UICashPackagesGateway::uiCashPackages);
    type.Operation("OnClickShowCashPackages", &UICashPackagesGateway::OnClickShowCashPackages);
}

void UICashPackagesGateway::OnClickShowCashPackages() {
    // The web page opens only off mobile and with alwaysShowPackagesUI unset. A mobile device, or
    // a set flag on any platform, goes on to the panel.
    if (!Engine::Application::IsMobile() && !alwaysShowPackagesUI) {
        Engine::SystemServices::Current().OpenWebAddress(nonMobileUrl);
        return;
    }
    if (uiCashPackages)
        uiCashPackages->Show();
}

} // namespace Orvane
