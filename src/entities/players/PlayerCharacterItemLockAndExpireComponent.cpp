/*
 * Counts down item locks and removes expired items from a player character, on the server only.
 * EntityUpdate gathers frame time until a second has built up, then hands all of it to UpdateBag
 * and lets RemoveExpiredEquipment check the worn items and weapon sets. Both passes share
 * HasExpired and one reading of the clock.
 */
#include "entities/players/PlayerCharacterItemLockAndExpireComponent.h"

#include "records/rules/ItemStacks.h"

namespace Orvane {
namespace {

/// An item that a write waiting for the store takes expires once the write is kept or refused: removed now, it would
/// be gone from play and kept in the store.
bool HasExpired(const BasePlayerCharacterEntity& player, const CharacterItemPtr& item, int64_t now) {
    return NotEmptySlot(item) && item->ShouldRemove(now) && !player.IsItemBeingStored(item->id);
}

} // namespace

void PlayerCharacterItemLockAndExpireComponent::EntityUpdate() {
    const BasePlayerCharacterEntity& player = *Entity();
    if (!player.IsServer())
        return;
    _updatingTime += Time::UnscaledDeltaTime();
    // Time goes on gathering while the player is recaching or dead, as it was added above. After
    // ten seconds dead, the next pass hands all ten to the locks.
    if (_updatingTime < ITEM_UPDATE_DURATION || player.IsRecaching() || player.IsDead())
        return;
    const int64_t now = Time::UnixSeconds();
    UpdateBag(now, std::exchange(_updatingTime, 0));
    RemoveExpiredEquipment(now);
}

void PlayerCharacterItemLockAndExpireComponent::UpdateBag(int64_t now, float seconds) {
    ItemList& bag = Entity()->NonEquipItems();
    bool hasRemoved = false;
    // Backwards, so that a removal can shift only slots already visited.
    for (int index = bag.Count() - 1; index >= 0; --index) {
        const CharacterItemPtr item = bag[index];
        if (HasExpired(*Entity(), item, now)) {
            hasRemoved = DecreaseItemsByIndex(*Entity(), index, item->amount);
        } else if (NotEmptySlot(item) && item->IsLocked()) {
            // This changes the item through its pointer, so Set then writes the slot to let the
            // list know.
            item->Update(seconds);
            bag.Set(index, item);
        }
    }
    if (hasRemoved)
        FillEmptySlots(*Entity());
}

void PlayerCharacterItemLockAndExpireComponent::RemoveExpiredEquipment(int64_t now) {
    ItemList& worn = Entity()->EquipItems();
    for (int index = worn.Count() - 1; index >= 0; --index) {
        if (HasExpired(*Entity(), worn[index], now))
            worn.RemoveAt(index);
    }
    EntryList<EquipWeapons>& sets = Entity()->SelectableWeaponSets();
    for (int index = sets.Count() - 1; index >= 0; --index) {
        bool hasRemoved = false;
        // Pointers to the set's own hands, so that an expired one is replaced in place.
        for (CharacterItemPtr* hand : {&sets[index]->leftHand, &sets[index]->rightHand}) {
            if (HasExpired(*Entity(), *hand, now)) {
                *hand = std::make_shared<CharacterItem>();
                hasRemoved = true;
            }
        }
        if (hasRemoved)
            sets.Set(index, sets[index]);
    }
}

} // namespace Orvane
