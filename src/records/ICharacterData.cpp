#include "records/ICharacterData.h"

#include "records/rules/CharacterWeapons.h"

namespace Orvane {

EquipWeaponsPtr ICharacterData::GetEquipWeapons() const {
    const EntryList<EquipWeapons>& sets = SelectableWeaponSets();
    return sets.HasIndex(EquipWeaponSet()) ? sets[EquipWeaponSet()] : std::make_shared<EquipWeapons>();
}

void ICharacterData::SetEquipWeapons(EquipWeaponsPtr weapons) {
    FillWeaponSetsIfNeeded(*this, EquipWeaponSet());
    if (SelectableWeaponSets().HasIndex(EquipWeaponSet()))
        SelectableWeaponSets().Set(EquipWeaponSet(), std::move(weapons));
}

} // namespace Orvane
