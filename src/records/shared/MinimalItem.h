/*
 * Holds an item definition's plain values and answers questions about its kind. The answers all
 * come from `itemType` alone, and the broader groups are built from the single-type tests, so a
 * new item type belongs to no group until it is added to one.
 */
#pragma once

#include "gamedata/items/IItem.h"

#include <string>

namespace Orvane {

/// What a service without the game's content needs to know of an item definition.
struct MinimalItem {
    std::string id;
    int32_t dataId = 0;
    // A definition that was never filled in counts as junk.
    ItemType itemType = ItemType::Junk;
    int32_t sellPrice = 0;
    float weight = 0;
    int32_t maxStack = 0;
    int32_t maxLevel = 0;
    /// In seconds.
    float lockDuration = 0;
    /// In hours.
    int32_t expireDuration = 0;
    float maxDurability = 0;
    bool destroyIfBroken = false;
    int32_t maxSocket = 0;
    int32_t ammoCapacity = 0;

    bool IsJunk() const { return itemType == ItemType::Junk; }
    bool IsArmor() const { return itemType == ItemType::Armor; }
    bool IsWeapon() const { return itemType == ItemType::Weapon; }
    bool IsShield() const { return itemType == ItemType::Shield; }
    bool IsPotion() const { return itemType == ItemType::Potion; }
    bool IsAmmo() const { return itemType == ItemType::Ammo; }
    bool IsBuilding() const { return itemType == ItemType::Building; }
    bool IsPet() const { return itemType == ItemType::Pet; }
    bool IsSocketEnhancer() const { return itemType == ItemType::SocketEnhancer; }
    bool IsMount() const { return itemType == ItemType::Mount; }
    bool IsSkill() const { return itemType == ItemType::Skill; }
    // A shield is grouped with armor here, not with weapons.
    bool IsDefendEquipment() const { return IsArmor() || IsShield(); }
    bool IsEquipment() const { return IsDefendEquipment() || IsWeapon(); }
    // Ammo and socket enhancers are not in this group, nor is any equipment.
    bool IsUsable() const { return IsPotion() || IsBuilding() || IsPet() || IsMount() || IsSkill(); }
};

} // namespace Orvane
