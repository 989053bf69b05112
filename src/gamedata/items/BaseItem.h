#pragma once

#include "gamedata/BaseGameData.h"
#include "gamedata/items/IItem.h"
#include "gamedata/shop/CashShopItemGeneratingData.h"

namespace Orvane {

struct ItemRefineLevel;
struct ItemRepairPrice;

/// What dismantling returns, apart from gold.
struct DismantleReturns {
    std::vector<ItemAmount> items;
    std::vector<CurrencyAmount> currencies;
};

/// The base of every item: its price, weight and stack, and what upgrading or dismantling it takes and gives.
/// The upgrades themselves are in ItemUpgrades.h.
class BaseItem : public BaseGameData, public virtual IItem {
public:
    int32_t sellPrice = 0;
    float weight = 0;
    int32_t maxStack = 1;
    /// Also names the item's rarity.
    ItemRefine* itemRefine = nullptr;
    /// The seconds for which a new piece of equipment is locked.
    float lockDuration = 0;
    /// The hours until a new entry expires; with 0 or less it never does.
    int32_t expireDuration = 0;
    SceneObject* dropModel = nullptr;
    int32_t dismantleReturnGold = 0;
    std::vector<ItemAmount> dismantleReturnItems;
    std::vector<CurrencyAmount> dismantleReturnCurrencies;
    std::vector<CashShopItemGeneratingData> cashShopItemGeneratingList;

    static void Describe(TypeBuilder<BaseItem>& type);

    BaseItem* Definition() const final { return const_cast<BaseItem*>(this); }
    int32_t DataId() const final { return BaseGameData::DataId(); }
    SceneObject* DropModel() const override { return dropModel; }
    int32_t SellPrice() const override { return sellPrice; }
    float Weight() const override { return weight; }
    int32_t MaxStack() const override { return std::max(maxStack, 1); }
    ItemRefine* GetItemRefine() const override { return itemRefine; }
    int32_t MaxLevel() const override;
    float LockDuration() const override { return lockDuration; }
    int32_t ExpireDuration() const { return expireDuration; }
    int32_t DismantleReturnGold() const override { return dismantleReturnGold; }
    const std::vector<ItemAmount>& DismantleReturnItems() const override { return dismantleReturnItems; }
    const std::vector<CurrencyAmount>& DismantleReturnCurrencies() const override { return dismantleReturnCurrencies; }

    /// In the colour of its rarity.
    std::string Title() const override;
    virtual std::string RarityTitle() const;
    virtual std::string TypeTitle() const;

    /// Whatever has a state of its own (equipment, pets and mounts) does not stack.
    bool Validate() override;
    void PrepareRelatesData() override;
    /// Refuses a stack that could hold nothing.
    void OnLoaded() override;
    /// Adds the offers of `cashShopItemGeneratingList` to the cash shop.
    void GenerateCashShopItems();

    /// A negative amount, or one beyond the stack, means the whole stack. Socketed enhancers come back too.
    static DismantleReturns GetDismantleReturnItems(const CharacterItemPtr& dismantlingItem, int32_t amount);

    /// The rules for refining an entry that is at this level; null if it cannot be.
    const ItemRefineLevel* TryGetItemRefineLevel(int level) const;
    bool CanRefine(IPlayerCharacterData& character, int level, std::span<const int32_t> enhancerDataIds,
                   UITextKeys& gameMessage) const;
    /// The price with the lowest rate above the entry's share of durability, or else the one with the highest rate.
    /// It is the empty price when there is nothing to repair.
    const ItemRepairPrice& GetRepairPrice(float durability) const;
    bool CanRepair(IPlayerCharacterData& character, float durability, UITextKeys& gameMessage) const;
};

/// The item in one of its roles, such as IWeaponItem; null if there is no item or it is of another kind.
template <class Role>
Role* ItemAs(const IItem* item) {
    return item && Role::Fits(item->GetItemType()) ? Cast<Role>(item->Definition()) : nullptr;
}

} // namespace Orvane
