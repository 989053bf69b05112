/*
 * Carries requests for picking up, dropping and unsummoning from the player to the server. The
 * CallServer... methods test cheap conditions first and send nothing if one fails; the Server...
 * methods test the server's own state again, because it may differ by the time a request arrives.
 * Requests that change the bag are turned away while HoldingsWait holds. A successful pickup is
 * reported to _skillAndBuffComponent.
 */
#include <array>

#include "combat/ticks/CharacterSkillAndBuffComponent.h"
#include "core/localization/UITextKeys.h"
#include "entities/characters/BaseCharacterEntity.h"
#include "entities/characters/HoldingsWait.h"
#include "gamedata/GameInstance.h"
#include "records/entries/CharacterSummon.h"
#include "records/rules/CharacterDataExtensions.h"
#include "world/loot/ItemDropEntity.h"
#include "world/loot/ItemsContainerEntity.h"

// The loot itself checks distance, looters and room, and tells the player why it refuses.

namespace Orvane {
bool BaseCharacterEntity::CallServerPickupItem(uint32_t objectId) {
    // The && stops before the call when actions are not allowed, so neither the request nor the
    // pickup animation is started.
    return CanDoActions() && PlayPickupIf(_serverPickupItem(objectId));
}

bool BaseCharacterEntity::CallServerPickupItemFromContainer(uint32_t objectId, int itemsContainerIndex,
                                                            int32_t amount) {
    return CanDoActions() && PlayPickupIf(_serverPickupItemFromContainer(objectId, itemsContainerIndex, amount));
}

bool BaseCharacterEntity::CallServerPickupAllItemsFromContainer(uint32_t objectId) {
    return CanDoActions() && PlayPickupIf(_serverPickupAllItemsFromContainer(objectId));
}

bool BaseCharacterEntity::CallServerPickupNearbyItems() {
    return CanDoActions() && PlayPickupIf(_serverPickupNearbyItems());
}

bool BaseCharacterEntity::CallServerDropItem(int nonEquipIndex, int32_t amount) {
    return amount > 0 && CanDoActions() && _nonEquipItems.HasIndex(nonEquipIndex) &&
           _serverDropItem(nonEquipIndex, amount);
}

void BaseCharacterEntity::ServerPickupItem(uint32_t objectId) {
    ItemDropEntity* drop = FindSpawned<ItemDropEntity>(objectId);
    // The order matters: PickUpBy does the actual work and so comes last, after the tests that
    // change nothing. An id that no longer names a spawned drop ends here silently.
    if (drop && !HoldingsWait(*this) && MayPickUp() && drop->PickUpBy(*this))
        _skillAndBuffComponent->OnPickupItem();
}

void BaseCharacterEntity::ServerPickupItemFromContainer(uint32_t objectId, int itemsContainerIndex, int32_t amount) {
    ItemsContainerEntity* container = FindSpawned<ItemsContainerEntity>(objectId);
    if (container && !HoldingsWait(*this) && MayPickUp() && container->TakeItem(*this, itemsContainerIndex, amount))
        _skillAndBuffComponent->OnPickupItem();
}

void BaseCharacterEntity::ServerPickupAllItemsFromContainer(uint32_t objectId) {
    ItemsContainerEntity* container = FindSpawned<ItemsContainerEntity>(objectId);
    if (container && !HoldingsWait(*this) && MayPickUp() && container->TakeAllItems(*this))
        _skillAndBuffComponent->OnPickupItem();
}

void BaseCharacterEntity::ServerPickupNearbyItems() {
    // Tested once before the search, which spares looking for drops that could not be taken;
    // ServerPickupItem still repeats its own checks for each drop.
    if (HoldingsWait(*this))
        return;
    const GameInstance& game = *CurrentGameInstance();
    for (ItemDropEntity* drop :
         FindGameEntitiesInDistance<ItemDropEntity>(game.pickUpItemDistance, game.itemDropLayer.Mask())) {
        // Other people's loot is passed over without a word.
        if (drop->IsAbleToLoot(*this))
            ServerPickupItem(drop->ObjectId());
    }
}

void BaseCharacterEntity::ServerDropItem(int nonEquipIndex, int32_t amount) {
    if (IsDead() || HoldingsWait(*this) || !CanDropItem())
        return;
    if (!_nonEquipItems.HasIndex(nonEquipIndex) || IsEmptySlot(_nonEquipItems[nonEquipIndex]))
        return SendGameMessage(UITextKeys::UI_ERROR_INVALID_ITEM_INDEX);
    const GameInstance& game = *CurrentGameInstance();
    const bool landsOnGround = game.playerDropItemMode == PlayerDropItemMode::DropOnGround;
    // A missing prefab is noticed before the bag is touched, so the player keeps the items when
    // they cannot be placed in the world.
    if (landsOnGround && !game.itemDropEntityPrefab)
        return SendGameMessage(UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    // Copied before the decrease, because dropping the whole stack can leave nothing in the slot
    // to copy.
    const CharacterItemPtr dropped = _nonEquipItems[nonEquipIndex]->Clone(true);
    if (!DecreaseItemsByIndex(*this, nonEquipIndex, amount))
        return SendGameMessage(UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS);

    FillEmptySlots(*this);
    // The copy still holds the full stack's amount. Dropping 3 out of 10 leaves 7 in the bag, and
    // the copy is set from 10 to 3.
    dropped->amount = amount;
    // In any other drop mode the copy is discarded here, so the dropped amount simply ceases to
    // exist.
    if (landsOnGround)
        ItemDropEntity::DropItem(*this, RewardGivenType::PlayerDrop, dropped, std::array{Id()});
}

void BaseCharacterEntity::ServerUnSummon(uint32_t objectId) {
    // A negative index means that this character has no summon with that id.
    const int index = IndexOfSummon(*this, objectId);
    if (index < 0 || IsDead())
        return;
    // A pet goes back to the bag, which waits while the bag is being stored.
    if (Summons()[index]->type == SummonType::PetItem && HoldingsWait(*this))
        return;
    RemoveSummonAt(index);
}

} // namespace Orvane
