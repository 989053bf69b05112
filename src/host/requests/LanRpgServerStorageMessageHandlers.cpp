/*
 * Opens and closes a host's storages and moves items in them. A request to move, swap or merge
 * becomes a StorageRule through the matching StorageRuleOf overload, and EditStorage runs that
 * rule between the access check and the write back to the registry. Opening takes another path:
 * StorageToOpen works out the storage from the character and the requested type. Every handler
 * goes through Serve, so a sender without a character is refused before its rule runs.
 */
#include "host/requests/LanRpgServerStorageMessageHandlers.h"

#include "gamedata/GameInstance.h"
#include "host/registries/StorageLimits.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "network/handlers/ServerStorageHandlersExtensions.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/CharacterInventoryExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "world/buildings/StorageEntity.h"

namespace Orvane {
namespace {

/// Whoever is not its maker has given a locked building's password only if the storage is open to that connection.
bool IsLockedAgainst(ConnectionId connectionId, const IPlayerCharacterData& character, const StorageId& storageId) {
    // A storage that belongs to no building gives null here, and so is never locked.
    const StorageEntity* building = FindStorageBuilding(storageId);
    // A locked building stays shut to a character other than its maker unless this very connection
    // has this storage open now. Having another storage open does not count.
    return building && building->IsLocked() && building->CreatorId() != character.Id() &&
           ServerComponent::Storages().TryGetOpenedStorageId(connectionId) != storageId;
}

/// Applies a rule to the items of a storage that the sender may use. Whoever has it open is told of a change.
CodeAnswer EditStorage(ConnectionId connectionId, IPlayerCharacterData& character, const StorageId& storageId,
                       const StorageRule& rule) {
    IServerStorageHandlers& storages = ServerComponent::Storages();
    // The storage is named by the request, so access is checked on each edit, before any item is
    // read. Having opened the storage earlier does not replace this check.
    if (const UITextKeys refusal = StorageAccessRefusal(connectionId, character, storageId);
        refusal != UITextKeys::NONE) {
        return refusal;
    }
    ItemList items = storages.GetStorageItems(storageId);
    // A rule returns true on success; otherwise it leaves its reason in the refusal. Returning
    // here skips both the write back and the notice.
    if (UITextKeys refusal{}; !rule(character, items, LimitsOf(storages, storageId), refusal)) {
        return refusal;
    }
    // The notice is given just the storage's type and owner, not the items, so the new list must
    // be in the registry first.
    storages.SetStorageItems(storageId, items.Elements());
    storages.NotifyStorageItemsUpdated(storageId.storageType, storageId.storageOwnerId);
    return Done();
}

// Merges two entries of the same item as far as the stack allows, and otherwise exchanges them.
// The caller must have checked that both indices exist and differ.
void SwapOrMergeEntries(ItemList& items, int fromIndex, int toIndex) {
    const CharacterItemPtr from = items[fromIndex];
    const CharacterItemPtr to = items[toIndex];
    // Entries with different items trade places, and so do entries of which one already holds a
    // full stack, since pouring would then achieve nothing useful.
    if (IsEmptySlot(from) || from->dataId != to->dataId || std::max(from->amount, to->amount) >= to->GetMaxStack() ||
        IsEmptySlot(to)) {
        // Both entries are held by the local pointers, so overwriting the first slot does not lose
        // its item.
        items.Set(fromIndex, to);
        items.Set(toIndex, from);
        return;
    }
    // Pours no more than the target has room for. With a maximum of 10, pouring 4 onto 8 moves 2
    // and leaves 2 behind; pouring 2 onto 5 moves both and empties the source.
    const int32_t poured = std::min(from->amount, to->GetMaxStack() - to->amount);
    to->amount += poured;
    from->amount -= poured;
    if (from->amount == 0) {
        // The slot is emptied, not erased, so the entries after it keep their indices.
        items.Set(fromIndex, CharacterItem::Empty());
    }
}

} // namespace

// Writes storageId only when it returns NONE; after a refusal the caller's value is unchanged and
// must not be used.
UITextKeys StorageToOpen(const IPlayerCharacterData& character, StorageType storageType, StorageId& storageId) {
    if (storageType == StorageType::Building || storageType == StorageType::None) {
        return UITextKeys::UI_ERROR_CANNOT_ACCESS_STORAGE;
    }
    const std::optional<StorageId> found = GetStorageId(character, storageType, 0);
    // For a guild storage, having no id counts as having no access, so both cases give the same
    // message. For the other types a missing id is reported as a storage that was not found.
    if (storageType == StorageType::Guild &&
        !(found && ServerComponent::Storages().CanAccessStorage(character, *found))) {
        return UITextKeys::UI_ERROR_CANNOT_ACCESS_STORAGE;
    }
    if (!found) {
        return UITextKeys::UI_ERROR_STORAGE_NOT_FOUND;
    }
    storageId = *found;
    return UITextKeys::NONE;
}

// Both tests give the same code, so the answer does not tell a player whether the access rule or
// the lock stopped it.
UITextKeys StorageAccessRefusal(ConnectionId connectionId, const IPlayerCharacterData& character,
                                const StorageId& storageId) {
    if (!ServerComponent::Storages().CanAccessStorage(character, storageId) ||
        IsLockedAgainst(connectionId, character, storageId)) {
        return UITextKeys::UI_ERROR_CANNOT_ACCESS_STORAGE;
    }
    return UITextKeys::NONE;
}

// The rule keeps its own copy of the request, so it may be run after the caller's request is gone.
// The amount counts items of the storage entry.
StorageRule StorageRuleOf(const RequestMoveItemFromStorageMessage& request) {
    return [request](ICharacterData& character, ItemList& items, const ItemListLimits& limits, UITextKeys& code) {
        return MoveItemFromStorage(character, limits, items, request.storageItemIndex, request.storageItemAmount,
                                   request.inventoryType, request.inventoryItemIndex, request.equipSlotIndexOrWeaponSet,
                                   code);
    };
}

// Here the amount belongs to the inventory entry, the side that the items leave; the storage index
// names their destination.
StorageRule StorageRuleOf(const RequestMoveItemToStorageMessage& request) {
    return [request](ICharacterData& character, ItemList& items, const ItemListLimits& limits, UITextKeys& code) {
        return MoveItemToStorage(character, limits, items, request.storageItemIndex, request.inventoryType,
                                 request.inventoryItemIndex, request.inventoryItemAmount,
                                 request.equipSlotIndexOrWeaponSet, code);
    };
}

StorageRule StorageRuleOf(const RequestSwapOrMergeStorageItemMessage& request) {
    return [request](ICharacterData&, ItemList& items, const ItemListLimits& limits, UITextKeys& code) {
        // Indices come from the client and are checked before the list is touched. An entry cannot
        // be swapped or merged with itself.
        if (!items.HasIndex(request.fromIndex) || !items.HasIndex(request.toIndex) ||
            request.fromIndex == request.toIndex) {
            code = UITextKeys::UI_ERROR_INVALID_ITEM_INDEX;
            return false;
        }
        SwapOrMergeEntries(items, request.fromIndex, request.toIndex);
        // A merge can leave an empty entry behind, so the list is put in order for this storage's
        // slot limits before EditStorage stores it.
        FillEmptySlots(items, limits.isLimitSlot, limits.slotLimit);
        return true;
    };
}

Task<> LanRpgServerStorageMessageHandlers::HandleRequestOpenStorage(RequestContext requestHandler,
                                                                    RequestOpenStorageMessage request,
                                                                    RequestResult<ResponseOpenStorageMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        // The request gives a type and no owner; the id is worked out from the sender's own
        // character.
        StorageId storageId;
        if (const UITextKeys refusal = StorageToOpen(character, request.storageType, storageId);
            refusal != UITextKeys::NONE) {
            return refusal;
        }
        Storages().OpenStorage(requestHandler.connectionId, &character, storageId);
        return Done();
    });
}

Task<>
LanRpgServerStorageMessageHandlers::HandleRequestCloseStorage(RequestContext requestHandler, EmptyMessage request,
                                                              RequestResult<ResponseCloseStorageMessage> result) {
    // Closing concerns the sender's own connection, so it needs no access check. The character is
    // not used, but Serve still requires one.
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        Storages().CloseStorage(requestHandler.connectionId);
        return Done();
    });
}

Task<> LanRpgServerStorageMessageHandlers::HandleRequestMoveItemFromStorage(
    RequestContext requestHandler, RequestMoveItemFromStorageMessage request,
    RequestResult<ResponseMoveItemFromStorageMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        // The request's static type picks the StorageRuleOf overload, which is all that sets the
        // three editing handlers apart.
        return EditStorage(requestHandler.connectionId, character, {request.storageType, request.storageOwnerId},
                           StorageRuleOf(request));
    });
}

Task<> LanRpgServerStorageMessageHandlers::HandleRequestMoveItemToStorage(
    RequestContext requestHandler, RequestMoveItemToStorageMessage request,
    RequestResult<ResponseMoveItemToStorageMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        return EditStorage(requestHandler.connectionId, character, {request.storageType, request.storageOwnerId},
                           StorageRuleOf(request));
    });
}

Task<> LanRpgServerStorageMessageHandlers::HandleRequestSwapOrMergeStorageItem(
    RequestContext requestHandler, RequestSwapOrMergeStorageItemMessage request,
    RequestResult<ResponseSwapOrMergeStorageItemMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        return EditStorage(requestHandler.connectionId, character, {request.storageType, request.storageOwnerId},
                           StorageRuleOf(request));
    });
}

} // namespace Orvane
