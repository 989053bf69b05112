/*
 * Draws a weapon's loaded, carried and summed ammunition into borrowed widgets, and tells the
 * caller whether the item uses ammunition at all. The ammunition type is found through a chain of
 * null checks, so a null item, an item that is no weapon and a weapon without such a type end in
 * the same hidden state.
 */
#include "ui/character/items/AmmoDisplay.h"

#include "gamedata/GameSession.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/equipment/WeaponType.h"
#include "records/IPlayerCharacterData.h"
#include "records/entries/CharacterItem.h"
#include "records/rules/ItemStacks.h"
#include "ui/character/amounts/AmountTexts.h"

namespace Orvane {

bool AmmoDisplay::Show(const CharacterItemPtr& item) const {
    const IWeaponItem* weapon = item ? item->GetWeaponItem() : nullptr;
    const WeaponType* weaponType = weapon ? weapon->GetWeaponType() : nullptr;
    const AmmoType* ammoType = weaponType ? weaponType->GetRequireAmmoType() : nullptr;
    const bool usesAmmo = ammoType != nullptr;
    const int32_t loaded = item ? item->ammo : 0;
    const IPlayerCharacterData* character = GameSession::PlayingCharacter();
    const int32_t carried = usesAmmo && character ? CountAmmos(*character, ammoType) : 0;
    const int32_t capacity = usesAmmo ? weapon->AmmoCapacity() : 0;
    // With 12 loaded, 90 carried and a capacity of 30, the texts get 12, 90 and 102, and the gauge
    // 12 of 30. A capacity of 1 keeps the current text but drops the gauge, and a capacity of 0
    // drops both.
    ShowText(textCurrentAmmo, usesAmmo && capacity > 0, AmountTexts::Whole(loaded));
    ShowText(textReserveAmmo, usesAmmo, AmountTexts::Whole(carried));
    ShowText(textSumAmmo, usesAmmo, AmountTexts::Whole(loaded + carried));
    SetActive(requireAmmoSymbols, usesAmmo);
    SetActive(noRequireAmmoSymbols, !usesAmmo);
    gageAmmo.SetVisible(usesAmmo && capacity > 1);
    if (usesAmmo && capacity > 1)
        gageAmmo.Update(loaded, capacity);
    return usesAmmo;
}

} // namespace Orvane
