/*
 * Registers the fields of a cash shop offer, corrects amounts below 1, and can fill an offer from
 * an item. GenerateByItem copies the amount as given, without the correction that Validate makes.
 */
#include "gamedata/shop/CashShopItem.h"

#include "core/localization/LanguageManager.h"
#include "gamedata/items/BaseItem.h"

namespace Orvane {

namespace {

// Returns whether it changed anything, so an empty list gives false. Amounts of 0, 3 and -2 become
// 1, 3 and 1, with two warnings and a result of true.
bool RaiseAmountsToOne(auto& entries, std::string_view listName) {
    bool changed = false;
    for (int index = 0; index < Count(entries); ++index) {
        int32_t& amount = entries[index].amount;
        if (amount >= 1)
            continue;
        // Logged before the assignment, since the message shows the old amount.
        Log::Warning("CashShopItem", "Receive {} [{}], amount is {} will be changed to 1 (Minimum Value)", listName,
                     index, amount);
        amount = 1;
        changed = true;
    }
    return changed;
}

} // namespace

void CashShopItem::Describe(TypeBuilder<CashShopItem>& type) {
    type.Base<BaseGameData>();
    type.Field("externalIconUrl", &CashShopItem::externalIconUrl);
    type.Field("sellPriceCash", &CashShopItem::sellPriceCash);
    type.Field("sellPriceGold", &CashShopItem::sellPriceGold);
    type.Field("receiveGold", &CashShopItem::receiveGold);
    type.Field("receiveCurrencies", &CashShopItem::receiveCurrencies);
    type.Field("receiveItems", &CashShopItem::receiveItems);
}

bool CashShopItem::Validate() {
    // Kept in a variable so that both lists are corrected: joined directly by ||, a change in the
    // first would skip the second.
    const bool currenciesChanged = RaiseAmountsToOne(receiveCurrencies, "Currencies");
    return RaiseAmountsToOne(receiveItems, "Items") || currenciesChanged;
}

// Meant for a fresh offer: the texts per language are appended, so a second call would add each
// language again, while the contents are replaced. It returns this same object, and leaves
// receiveGold, receiveCurrencies and externalIconUrl alone.
CashShopItem* CashShopItem::GenerateByItem(BaseItem& item, const CashShopItemGeneratingData& generatingData) {
    constexpr std::string_view TITLE_KEY = "UI_FORMAT_GENERATE_CAST_SHOP_ITEM_TITLE";
    constexpr std::string_view DESCRIPTION_KEY = "UI_FORMAT_GENERATE_CAST_SHOP_ITEM_DESCRIPTION";
    const int32_t amount = generatingData.amount;

    defaultTitle = Text::Format(LanguageManager::GetText(TITLE_KEY), item.defaultTitle, amount);
    defaultDescription =
        Text::Format(LanguageManager::GetText(DESCRIPTION_KEY), item.defaultTitle, amount, item.defaultDescription);
    for (const auto& [language, texts] : LanguageManager::Languages()) {
        // The item's default title is passed as the fallback for a language in which it has none
        // of its own.
        const std::string title =
            Language::GetTextByLanguageKey(item.languageSpecificTitles, language, item.defaultTitle);
        const std::string description =
            Language::GetTextByLanguageKey(item.languageSpecificDescriptions, language, item.defaultDescription);
        const std::string titleFormat = LanguageManager::GetTextByLanguage(language, TITLE_KEY);
        const std::string descriptionFormat = LanguageManager::GetTextByLanguage(language, DESCRIPTION_KEY);
        languageSpecificTitles.push_back({language, Text::Format(titleFormat, title, amount)});
        // The description format gets the title as its first argument, the amount as its second
        // and the item's description as its third, the same order as for the default text.
        languageSpecificDescriptions.push_back({language, Text::Format(descriptionFormat, title, amount, description)});
    }

    category = item.category;
    icon = item.icon;
    sellPriceCash = generatingData.sellPriceCash;
    sellPriceGold = generatingData.sellPriceGold;
    receiveItems = {{&item, amount}};
    return this;
}

} // namespace Orvane
