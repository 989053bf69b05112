/*
 * Works out what a character fights with: its weapon, the damage, and how using the weapon slows
 * or restricts movement. Each damage and movement query first asks whether the data belongs to a
 * monster with a definition, and only otherwise looks at the weapon. The overloads that take a
 * hand flag resolve it to a weapon through the character's cache and hand over to the overloads
 * that take a weapon. The one function that changes data is the one that appends missing weapon
 * sets.
 */
#include "records/rules/CharacterWeapons.h"

#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/MonsterCharacter.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/equipment/WeaponType.h"
#include "records/caches/CharacterDataCache.h"

namespace Orvane {
namespace {

// A plain data record is not an entity, so the cast gives null and the record is answered from its
// weapon. The same happens for a monster entity whose definition is null.
const MonsterCharacter* MonsterDefinitionOf(const ICharacterData& data) {
    const auto* monster = dynamic_cast<const BaseMonsterCharacterEntity*>(&data);
    return monster ? monster->CharacterDatabase() : nullptr;
}

// The default weapon is dereferenced without a test, so the game instance must have one before a
// null weapon is passed in.
const IWeaponItem& WeaponOrDefault(const IWeaponItem* weaponItem) {
    return weaponItem ? *weaponItem : *GameInstance::Singleton()->DefaultWeaponItem();
}

} // namespace

inline namespace CharacterDataExtensions {

void FillWeaponSetsIfNeeded(ICharacterData& data, uint8_t equipWeaponSet) {
    EntryList<EquipWeapons>& sets = data.SelectableWeaponSets();
    if (sets.HasIndex(equipWeaponSet))
        return;
    // Only a spawned entity off the server is refused. Plain records and entities that are not
    // spawned yet are filled anywhere, and a set that already exists has returned above without a
    // warning.
    if (const auto* entity = dynamic_cast<const BaseGameEntity*>(&data);
        entity && entity->IsSpawned() && !entity->IsServer()) {
        Log::Warning("FillWeaponSetsIfNeeded", "Client can't fill weapon sets");
        return;
    }
    // The index is also the number of sets so far: with 1 set and a request for set 3, sets 1, 2
    // and 3 are added and the count becomes 4.
    for (int index = sets.Count(); index <= equipWeaponSet; ++index)
        sets.Add(std::make_shared<EquipWeapons>());
}

CharacterItemPtr GetAvailableWeapon(const ICharacterData& data, bool& isLeftHand) {
    return GetCaches(data).GetAvailableWeapon(isLeftHand);
}

const DamageInfo& GetWeaponDamageInfo(const ICharacterData& data, bool& isLeftHand) {
    if (const MonsterCharacter* monster = MonsterDefinitionOf(data)) {
        isLeftHand = false;
        return monster->damageInfo;
    }
    // The weapon can be dereferenced at once because the look-up falls back to the default one. It
    // may also clear isLeftHand, which the caller then sees.
    return GetWeaponDamageInfo(data, GetAvailableWeapon(data, isLeftHand)->GetWeaponItem());
}

const DamageInfo& GetWeaponDamageInfo(const ICharacterData& data, const IWeaponItem* weaponItem) {
    if (const MonsterCharacter* monster = MonsterDefinitionOf(data))
        return monster->damageInfo;
    // Two fallbacks follow each other: a null weapon becomes the default weapon, and a weapon
    // without a type takes the default type.
    const WeaponType* type = WeaponOrDefault(weaponItem).GetWeaponType();
    return (type ? type : GameInstance::Singleton()->DefaultWeaponType())->damageInfo;
}

ElementDamage GetWeaponDamages(const ICharacterData& data, bool& isLeftHand) {
    // Cleared for a monster before the look-up. The weapon found is then ignored for it, as the
    // overload below answers from the definition.
    isLeftHand = isLeftHand && !MonsterDefinitionOf(data);
    return GetWeaponDamages(data, GetAvailableWeapon(data, isLeftHand));
}

ElementDamage GetWeaponDamages(const ICharacterData& data, const CharacterItemPtr& weapon) {
    if (const MonsterCharacter* monster = MonsterDefinitionOf(data))
        return GameDataHelpers::ToKeyValuePair(monster->GetDamageAmount(), data.Level(), 1, 0);
    // A null weapon does not become the default one here, unlike in the movement queries; it gives
    // an empty result with a null element.
    return weapon ? weapon->GetDamageAmount(data) : ElementDamage();
}

float GetMoveSpeedRateWhileReloading(const ICharacterData& data, const IWeaponItem* weaponItem) {
    return MonsterDefinitionOf(data) ? 1 : WeaponOrDefault(weaponItem).MoveSpeedRateWhileReloading();
}

float GetMoveSpeedRateWhileCharging(const ICharacterData& data, const IWeaponItem* weaponItem) {
    return MonsterDefinitionOf(data) ? 1 : WeaponOrDefault(weaponItem).MoveSpeedRateWhileCharging();
}

float GetMoveSpeedRateWhileAttacking(const ICharacterData& data, const IWeaponItem* weaponItem) {
    const MonsterCharacter* monster = MonsterDefinitionOf(data);
    // Attacking is the one action with a rate in the monster's definition; reloading and charging
    // leave a monster's speed at 1.
    return monster ? monster->moveSpeedRateWhileAttacking : WeaponOrDefault(weaponItem).MoveSpeedRateWhileAttacking();
}

MovementRestriction GetMovementRestrictionWhileReloading(const ICharacterData& data, const IWeaponItem* weaponItem) {
    return MonsterDefinitionOf(data) ? MovementRestriction::None
                                     : WeaponOrDefault(weaponItem).MovementRestrictionWhileReloading();
}

MovementRestriction GetMovementRestrictionWhileCharging(const ICharacterData& data, const IWeaponItem* weaponItem) {
    return MonsterDefinitionOf(data) ? MovementRestriction::None
                                     : WeaponOrDefault(weaponItem).MovementRestrictionWhileCharging();
}

MovementRestriction GetMovementRestrictionWhileAttacking(const ICharacterData& data, const IWeaponItem* weaponItem) {
    return MonsterDefinitionOf(data) ? MovementRestriction::None
                                     : WeaponOrDefault(weaponItem).MovementRestrictionWhileAttacking();
}

} // namespace CharacterDataExtensions
} // namespace Orvane
