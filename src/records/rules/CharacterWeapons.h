#pragma once

#include "gamedata/Restrictions.h"
#include "records/ICharacterData.h"

namespace Orvane {

struct DamageInfo;

/// What a character fights with. A monster answers from its definition, always for the right hand, whatever it holds.
inline namespace CharacterDataExtensions {

/// Appends blank weapon sets until that one exists. An entity's sets only grow on the server.
void FillWeaponSetsIfNeeded(ICharacterData& data, uint8_t equipWeaponSet);

/// Never null. Without a weapon in the left hand it is the right's, or the default one, and `isLeftHand` is cleared.
CharacterItemPtr GetAvailableWeapon(const ICharacterData& data, bool& isLeftHand);

const DamageInfo& GetWeaponDamageInfo(const ICharacterData& data, bool& isLeftHand);
const DamageInfo& GetWeaponDamageInfo(const ICharacterData& data, const IWeaponItem* weaponItem);
std::pair<DamageElement*, MinMaxFloat> GetWeaponDamages(const ICharacterData& data, bool& isLeftHand);
std::pair<DamageElement*, MinMaxFloat> GetWeaponDamages(const ICharacterData& data, const CharacterItemPtr& weapon);

// A null weapon stands for the default one.
float GetMoveSpeedRateWhileReloading(const ICharacterData& data, const IWeaponItem* weaponItem);
float GetMoveSpeedRateWhileCharging(const ICharacterData& data, const IWeaponItem* weaponItem);
float GetMoveSpeedRateWhileAttacking(const ICharacterData& data, const IWeaponItem* weaponItem);
MovementRestriction GetMovementRestrictionWhileReloading(const ICharacterData& data, const IWeaponItem* weaponItem);
MovementRestriction GetMovementRestrictionWhileCharging(const ICharacterData& data, const IWeaponItem* weaponItem);
MovementRestriction GetMovementRestrictionWhileAttacking(const ICharacterData& data, const IWeaponItem* weaponItem);

} // namespace CharacterDataExtensions
} // namespace Orvane
