/*
 * Provides the default rules for prices, rewards and sockets. Nearly every price becomes a Bill of
 * gold and currencies: the CurrenciesEnough methods ask whether the character covers it, and the
 * matching Decrease methods build the same Bill and charge it. A subclass that changes the price
 * in one of such a pair must change the other too, or players will be charged something other than
 * what was checked. Sales and rewards need no Bill, as they only pay out.
 */
#include "combat/rules/BaseGameplayRule.h"

#include "core/GenericUtils.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/MonsterCharacter.h"
#include "gamedata/equipment/IEquipmentItem.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "gamedata/upgrades/ItemCraft.h"
#include "gamedata/upgrades/ItemRefine.h"
#include "records/IPlayerCharacterData.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "world/dialogs/NpcSellItem.h"
#include "world/quests/Quest.h"

namespace Orvane {

namespace {

/// The money of a price.
struct Bill {
    int32_t gold = 0;
    CurrencyAmounts currencies;

    Bill(int32_t goldDue, std::span<const CurrencyAmount> currenciesDue) : gold(goldDue) {
        GameDataHelpers::CombineCurrencies(currenciesDue, currencies);
    }
    // Serves whatever can be passed as a Price, here crafts, repairs and the removal of enhancers.
    explicit Bill(const Price& price) : Bill(price.requireGold, price.requireCurrencies) {}

    bool IsCoveredBy(const IPlayerCharacterData& character) const {
        // The currency check demands these two outputs, but only its yes or no matters here.
        UITextKeys reason;
        CurrencyAmounts held;
        return character.Gold() >= gold && HasEnoughCurrencyAmounts(character, currencies, reason, held);
    }

    void ChargeTo(IPlayerCharacterData& character) const {
        // The subtraction is done in double, where two 32-bit values cannot overflow. It does not
        // stop at zero, so it relies on IsCoveredBy having passed.
        character.SetGold(Math::ToInt(static_cast<double>(character.Gold()) - gold));
        DecreaseCurrencies(character, currencies);
    }
};

/// None when the amount makes no sense, or a total would be negative or beyond 32 bits.
std::optional<Bill> BillOfPurchase(const NpcSellItem& sellItem, int32_t amount) {
    // Starts false for an amount below 1, and once false it stays so through all the totals below.
    bool isSound = amount >= 1;
    const auto total = [&](int32_t unitPrice) {
        // Multiplied in 64 bits so that an overflow can be seen: 50,000 times 50,000 is
        // 2,500,000,000, above the 32-bit limit of 2,147,483,647. The narrowed value is then
        // meaningless, but the bill is thrown away at the end.
        const int64_t sum = int64_t{unitPrice} * amount;
        isSound = isSound && sum >= 0 && sum <= INT32_MAX;
        return static_cast<int32_t>(sum);
    };
    // The bill starts with the currencies of a single unit, and the loop then scales each by the
    // amount. Five units at 20 gold and 3 of a currency come to 100 gold and 15 of that currency.
    Bill bill(total(sellItem.sellPrice), sellItem.sellPrices);
    for (auto price = bill.currencies.begin(); price != bill.currencies.end(); ++price)
        price.value() = total(price->second);
    return isSound ? std::optional(bill) : std::nullopt;
}

} // namespace

// Items that are not equipment have no sockets.
uint8_t BaseGameplayRule::GetItemMaxSocket(const IPlayerCharacterData& character, const CharacterItem& characterItem) {
    const IEquipmentItem* equipment = characterItem.GetEquipmentItem();
    return equipment ? equipment->MaxSocket() : 0;
}

Reward BaseGameplayRule::MakeMonsterReward(const MonsterCharacter& monster, int level) {
    return {monster.RandomExp(level), monster.RandomGold(level), monster.RandomCurrencies()};
}

Reward BaseGameplayRule::MakeQuestReward(const Quest& quest) {
    return {quest.rewardExp, quest.rewardGold, quest.rewardCurrencies};
}

bool BaseGameplayRule::CurrenciesEnoughToBuyItem(const IPlayerCharacterData& character, const NpcSellItem& sellItem,
                                                 int32_t amount) {
    const std::optional<Bill> bill = BillOfPurchase(sellItem, amount);
    // A purchase without a sound bill counts as one that cannot be paid.
    return bill && bill->IsCoveredBy(character);
}

void BaseGameplayRule::DecreaseCurrenciesWhenBuyItem(IPlayerCharacterData& character, const NpcSellItem& sellItem,
                                                     int32_t amount) {
    // Without a sound bill nothing is charged, so a caller that skipped the check would hand out
    // the goods for free.
    if (const std::optional<Bill> bill = BillOfPurchase(sellItem, amount))
        bill->ChargeTo(character);
}

void BaseGameplayRule::IncreaseCurrenciesWhenSellItem(IPlayerCharacterData& character, const BaseItem& item,
                                                      int32_t amount) {
    // The product is taken in double, since amount times price may exceed 32 bits.
    const int32_t proceeds = Math::ToInt(static_cast<double>(amount) * item.SellPrice());
    character.SetGold(GenericUtils::Increase(character.Gold(), proceeds));
}

int32_t BaseGameplayRule::GetRefineItemRequireGold(const IPlayerCharacterData& character,
                                                   const ItemRefineLevel& refineLevel, float decreaseRate) {
    const auto gold = static_cast<float>(refineLevel.requireGold);
    // Rounds up, so a fraction goes against the player: 10 gold at a rate of 0.25 leaves 7.5 and
    // costs 8. A rate above 1 would turn the price negative, hence the floor of 0.
    return std::max(Math::CeilToInt(gold - gold * decreaseRate), 0);
}

bool BaseGameplayRule::CurrenciesEnoughToRefineItem(const IPlayerCharacterData& character,
                                                    const ItemRefineLevel& refineLevel, float decreaseRate) {
    const int32_t gold = GetRefineItemRequireGold(character, refineLevel, decreaseRate);
    // The rate lowers the gold alone; the currencies are due in full.
    return Bill(gold, refineLevel.requireCurrencies).IsCoveredBy(character);
}

void BaseGameplayRule::DecreaseCurrenciesWhenRefineItem(IPlayerCharacterData& character,
                                                        const ItemRefineLevel& refineLevel, float decreaseRate) {
    // Taken from the same virtual method as in the check, so overriding GetRefineItemRequireGold
    // changes both together.
    const int32_t gold = GetRefineItemRequireGold(character, refineLevel, decreaseRate);
    Bill(gold, refineLevel.requireCurrencies).ChargeTo(character);
}

bool BaseGameplayRule::CurrenciesEnoughToRepairItem(const IPlayerCharacterData& character,
                                                    const ItemRepairPrice& repairPrice) {
    return Bill(repairPrice).IsCoveredBy(character);
}

void BaseGameplayRule::DecreaseCurrenciesWhenRepairItem(IPlayerCharacterData& character,
                                                        const ItemRepairPrice& repairPrice) {
    Bill(repairPrice).ChargeTo(character);
}

bool BaseGameplayRule::CurrenciesEnoughToCraftItem(const IPlayerCharacterData& character, const ItemCraft& itemCraft) {
    return Bill(itemCraft).IsCoveredBy(character);
}

void BaseGameplayRule::DecreaseCurrenciesWhenCraftItem(IPlayerCharacterData& character, const ItemCraft& itemCraft) {
    Bill(itemCraft).ChargeTo(character);
}

bool BaseGameplayRule::CurrenciesEnoughToRemoveEnhancer(const IPlayerCharacterData& character) {
    // One price from the game instance holds for every character and item.
    return Bill(GameInstance::Singleton()->enhancerRemoval).IsCoveredBy(character);
}

void BaseGameplayRule::DecreaseCurrenciesWhenRemoveEnhancer(IPlayerCharacterData& character) {
    Bill(GameInstance::Singleton()->enhancerRemoval).ChargeTo(character);
}

bool BaseGameplayRule::CurrenciesEnoughToCreateGuild(const IPlayerCharacterData& character,
                                                     const SocialSystemSetting& setting) {
    // The setting keeps gold and currencies as separate fields, so they are passed one by one.
    return Bill(setting.createGuildRequiredGold, setting.createGuildRequireCurrencies).IsCoveredBy(character);
}

void BaseGameplayRule::DecreaseCurrenciesWhenCreateGuild(IPlayerCharacterData& character,
                                                         const SocialSystemSetting& setting) {
    Bill(setting.createGuildRequiredGold, setting.createGuildRequireCurrencies).ChargeTo(character);
}

} // namespace Orvane
