/*
 * Interfaces through which other code reads equipment without knowing its concrete class. An
 * implementer returns its EquipmentSettings from one method, and the accessors here read from
 * that. Defensive gear, armour and shields add only what they have beyond it. The inheritance is
 * virtual, so a class that reaches IEquipmentItem by several paths still holds one copy of it.
 */
#pragma once

#include "gamedata/equipment/EquipmentSettings.h"

namespace Orvane {

/// An item that is worn or wielded.
class IEquipmentItem : public virtual IItemWithStatusEffects {
public:
    // Each interface below hides this with a narrower test of its own, so the answer depends on
    // the interface named in the call.
    static constexpr bool Fits(ItemType type) { return IsEquipment(type); }

    // The accessors hand out references into this result, so an implementer must return an object
    // that lives on after the call, not a temporary.
    virtual const EquipmentSettings& Equipment() const = 0;

    const CombatStatusEffects& StatusEffects() const override { return Equipment(); }
    const AttributeAmounts& RequireAttributeAmounts() const { return Equipment().CacheRequireAttributeAmounts(); }
    const EquipmentRequirement& Requirement() const { return Equipment().requirement; }
    EquipmentSet* GetEquipmentSet() const { return Equipment().equipmentSet; }
    float MaxDurability() const { return Equipment().maxDurability; }
    bool DestroyIfBroken() const { return Equipment().destroyIfBroken; }
    uint8_t MaxSocket() const { return Equipment().maxSocket; }
    const std::vector<EquipmentModel>& EquipmentModels() const { return Equipment().equipmentModels; }
    const CharacterStatsIncremental& IncreaseStats() const { return Equipment().increaseStats; }
    const CharacterStatsIncremental& IncreaseStatsRate() const { return Equipment().increaseStatsRate; }
    const std::vector<AttributeIncremental>& IncreaseAttributes() const { return Equipment().increaseAttributes; }
    const std::vector<AttributeIncremental>& IncreaseAttributesRate() const {
        return Equipment().increaseAttributesRate;
    }
    const std::vector<ResistanceIncremental>& IncreaseResistances() const { return Equipment().increaseResistances; }
    const std::vector<ArmorIncremental>& IncreaseArmors() const { return Equipment().increaseArmors; }
    // Virtual, unlike its neighbours, so an implementer can supply a list other than the one in
    // the settings.
    virtual const std::vector<DamageIncremental>& IncreaseDamages() const { return Equipment().increaseDamages; }
    const std::vector<SkillIncremental>& IncreaseSkills() const { return Equipment().increaseSkills; }
    const ItemRandomBonus& RandomBonus() const { return Equipment().randomBonus; }
};

/// Equipment that has armour of its own.
class IDefendEquipmentItem : public virtual IEquipmentItem {
public:
    static constexpr bool Fits(ItemType type) { return IsDefendEquipment(type); }

    virtual const ArmorIncremental& GetArmorAmount() const = 0;
};

/// Equipment that is worn on the body.
class IArmorItem : public virtual IDefendEquipmentItem {
public:
    static constexpr bool Fits(ItemType type) { return type == ItemType::Armor; }

    virtual ArmorType* GetArmorType() const = 0;
};

/// Equipment that guards the left hand.
class IShieldItem : public virtual IDefendEquipmentItem {
public:
    static constexpr bool Fits(ItemType type) { return type == ItemType::Shield; }

    // Shields declare this themselves because sheath models are not among the common equipment
    // settings.
    virtual const std::vector<EquipmentModel>& SheathModels() const = 0;
};

} // namespace Orvane
