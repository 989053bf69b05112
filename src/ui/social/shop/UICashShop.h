#pragma once

#include "network/requests/CashShopMessages.h"
#include "ui/shell/lists/UIListPanel.h"
#include "ui/social/shop/UICashShopItem.h"

namespace Orvane {

class UIRewarding;

namespace UICashShopUtils {

std::vector<CashShopItem*> GetFilteredList(std::span<CashShopItem* const> offers,
                                           std::vector<std::string>& filterCategories);

} // namespace UICashShopUtils

/// The offers of the cash shop that the server makes, and the player's cash.
class UICashShop : public UIListPanel<UICashShopItem, UICashShopSelectionManager> {
public:
    UILocaleKeySetting formatKeyCash = UIFormatKeys::UI_FORMAT_CASH;
    std::vector<std::string> filterCategories;
    Ref<TextWrapper> uiTextCash;
    /// Shows what a purchase gave; without it a notice says that it succeeded.
    Ref<UIRewarding> uiRewarding;

    static void Describe(TypeBuilder<UICashShop>& type);

    const std::vector<CashShopItem*>& LoadedList() const { return _loadedList; }

    void Refresh();
    void Buy(int32_t dataId, CashShopItemCurrencyType currencyType, int32_t amount);

protected:
    void OnEnable() override;
    virtual void ResponseInfo(const ResponseCashShopInfoMessage& response);
    virtual void ResponseBuy(const ResponseCashShopBuyMessage& response);
    virtual void GenerateList();
    void FillDialog(UICashShopItem& dialog, UICashShopItem& ui) override;

private:
    std::vector<CashShopItem*> _loadedList;
};

} // namespace Orvane
