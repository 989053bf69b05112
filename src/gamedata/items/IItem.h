#pragma once

#include "gamedata/Amounts.h"

namespace Orvane {

/// The kinds of item.
enum class ItemType : uint8_t {
    Junk,
    Armor,
    Weapon,
    Shield,
    Potion,
    Ammo,
    Building,
    Pet,
    SocketEnhancer,
    Mount,
    Skill
};

/// What every item tells, through whichever of its roles it is seen.
///
/// The all-in-one Item implements every role, so a cast says nothing about an item's kind: use ItemAs.
class IItem {
public:
    virtual ~IItem() = default;

    /// The asset itself.
    virtual BaseItem* Definition() const = 0;
    virtual int32_t DataId() const = 0;
    virtual ItemType GetItemType() const = 0;
    virtual SceneObject* DropModel() const = 0;
    virtual int32_t SellPrice() const = 0;
    virtual float Weight() const = 0;
    /// At least 1.
    virtual int32_t MaxStack() const = 0;
    virtual ItemRefine* GetItemRefine() const = 0;
    virtual int32_t MaxLevel() const = 0;
    virtual float LockDuration() const = 0;
    virtual int32_t DismantleReturnGold() const = 0;
    virtual const std::vector<ItemAmount>& DismantleReturnItems() const = 0;
    virtual const std::vector<CurrencyAmount>& DismantleReturnCurrencies() const = 0;
};

constexpr bool IsDefendEquipment(ItemType type) {
    return type == ItemType::Armor || type == ItemType::Shield;
}

constexpr bool IsEquipment(ItemType type) {
    return IsDefendEquipment(type) || type == ItemType::Weapon;
}

constexpr bool IsUsable(ItemType type) {
    using enum ItemType;
    return type == Potion || type == Building || type == Pet || type == Mount || type == Skill;
}

} // namespace Orvane
