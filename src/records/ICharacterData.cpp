/*
 * Finds and replaces the weapon set that EquipWeaponSet points at, checking the index against the
 * list before use.
 */
#include "records/ICharacterData.h"

#include "records/rules/CharacterWeapons.h"

namespace Orvane {

EquipWeaponsPtr ICharacterData::GetEquipWeapons() const {
    const EntryList<EquipWeapons>& sets = SelectableWeaponSets();
    return sets.HasIndex(EquipWeaponSet()) ? sets[EquipWeaponSet()] : std::make_shared<EquipWeapons>();
}

const EquipWeaponsPtr& ICharacterData::FindEquipWeapons() const {
    // Static, so the returned reference outlives the call.
    static const EquipWeaponsPtr none;
    const EntryList<EquipWeapons>& sets = SelectableWeaponSets();
    return sets.HasIndex(EquipWeaponSet()) ? sets[EquipWeaponSet()] : none;
}

void ICharacterData::SetEquipWeapons(EquipWeaponsPtr weapons) {
    // Makes room first; if the index still has no place, the weapons are dropped.
    FillWeaponSetsIfNeeded(*this, EquipWeaponSet());
    if (SelectableWeaponSets().HasIndex(EquipWeaponSet()))
        SelectableWeaponSets().Set(EquipWeaponSet(), std::move(weapons));
}

} // namespace Orvane
