#pragma once

#include "gamedata/ICustomAimController.h"
#include "gamedata/buffs/Buff.h"
#include "gamedata/items/IItem.h"

// The roles of the items that are not worn. For those that are, see IEquipmentItem.h and IWeaponItem.h.

namespace Orvane {

struct EquipmentBonus;

/// An item that a player can use from the bag.
class IUsableItem : public virtual IItem, public ICustomAimController {
public:
    static constexpr bool Fits(ItemType type) { return IsUsable(type); }

    virtual float UseItemCooldown() const = 0;
    /// On the server: takes a unit from that place in the bag, if the kind is used up, and has its effect.
    /// A refusal changes nothing.
    virtual void UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) = 0;
};

/// An item that buffs whoever uses it.
class IPotionItem : public virtual IUsableItem {
public:
    static constexpr bool Fits(ItemType type) { return type == ItemType::Potion; }

    virtual const Buff& GetBuff() const = 0;
    /// Names the player's setting that drinks it automatically.
    virtual const std::string& AutoUseKey() const = 0;
};

/// An item that is placed in the world as a building.
class IBuildingItem : public virtual IUsableItem {
public:
    static constexpr bool Fits(ItemType type) { return type == ItemType::Building; }

    virtual BuildingEntity* GetBuildingEntity() const = 0;
};

/// An item that turns into a pet.
class IPetItem : public virtual IUsableItem {
public:
    static constexpr bool Fits(ItemType type) { return type == ItemType::Pet; }

    virtual BaseMonsterCharacterEntity* PetEntity() const = 0;
};

/// An item that calls a mount.
class IMountItem : public virtual IUsableItem {
public:
    static constexpr bool Fits(ItemType type) { return type == ItemType::Mount; }

    virtual VehicleEntity* MountEntity() const = 0;
};

/// An item that casts a skill.
class ISkillItem : public virtual IUsableItem {
public:
    static constexpr bool Fits(ItemType type) { return type == ItemType::Skill; }

    virtual BaseSkill* UsingSkill() const = 0;
    virtual int32_t UsingSkillLevel() const = 0;
};

/// An item that weapons fire.
class IAmmoItem : public virtual IItem {
public:
    static constexpr bool Fits(ItemType type) { return type == ItemType::Ammo; }

    virtual AmmoType* GetAmmoType() const = 0;
    virtual const std::vector<DamageIncremental>& IncreaseDamages() const = 0;
};

/// The status effects that an item spreads when its wearer hits or is hit.
struct CombatStatusEffects {
    std::vector<StatusEffectApplying> selfStatusEffectsWhenAttacking;
    std::vector<StatusEffectApplying> enemyStatusEffectsWhenAttacking;
    std::vector<StatusEffectApplying> selfStatusEffectsWhenAttacked;
    std::vector<StatusEffectApplying> enemyStatusEffectsWhenAttacked;

protected:
    template <class T>
    static void DescribeStatusEffects(TypeBuilder<T>& type) {
        type.Field("selfStatusEffectsWhenAttacking", &CombatStatusEffects::selfStatusEffectsWhenAttacking);
        type.Field("enemyStatusEffectsWhenAttacking", &CombatStatusEffects::enemyStatusEffectsWhenAttacking);
        type.Field("selfStatusEffectsWhenAttacked", &CombatStatusEffects::selfStatusEffectsWhenAttacked);
        type.Field("enemyStatusEffectsWhenAttacked", &CombatStatusEffects::enemyStatusEffectsWhenAttacked);
    }
    void RegisterStatusEffects() const;
};

/// What equipment and socket enhancers have in common.
class IItemWithStatusEffects : public virtual IItem {
public:
    virtual const CombatStatusEffects& StatusEffects() const = 0;

    const std::vector<StatusEffectApplying>& SelfStatusEffectsWhenAttacking() const {
        return StatusEffects().selfStatusEffectsWhenAttacking;
    }
    const std::vector<StatusEffectApplying>& EnemyStatusEffectsWhenAttacking() const {
        return StatusEffects().enemyStatusEffectsWhenAttacking;
    }
    const std::vector<StatusEffectApplying>& SelfStatusEffectsWhenAttacked() const {
        return StatusEffects().selfStatusEffectsWhenAttacked;
    }
    const std::vector<StatusEffectApplying>& EnemyStatusEffectsWhenAttacked() const {
        return StatusEffects().enemyStatusEffectsWhenAttacked;
    }
};

/// An item that goes into a socket of a piece of equipment.
class ISocketEnhancerItem : public virtual IItemWithStatusEffects {
public:
    static constexpr bool Fits(ItemType type) { return type == ItemType::SocketEnhancer; }

    virtual const EquipmentBonus& SocketEnhanceEffect() const = 0;
};

} // namespace Orvane
