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
    const StorageEntity* building = FindStorageBuilding(storageId);
    return building && building->IsLocked() && building->CreatorId() != character.Id() &&
           ServerComponent::Storages().TryGetOpenedStorageId(connectionId) != storageId;
}

/// Applies a rule to the items of a storage that the sender may use. Whoever has it open is told of a change.
CodeAnswer EditStorage(ConnectionId connectionId, const IPlayerCharacterData& character, const StorageId& storageId,
                       const std::function<bool(ItemList&, const ItemListLimits&, UITextKeys&)>& rule) {
    IServerStorageHandlers& storages = ServerComponent::Storages();
    if (!storages.CanAccessStorage(character, storageId) || IsLockedAgainst(connectionId, character, storageId)) {
        return UITextKeys::UI_ERROR_CANNOT_ACCESS_STORAGE;
    }
    ItemList items = storages.GetStorageItems(storageId);
    if (UITextKeys refusal{}; !rule(items, LimitsOf(storages, storageId), refusal)) {
        return refusal;
    }
    storages.SetStorageItems(storageId, items.Elements());
    storages.NotifyStorageItemsUpdated(storageId.storageType, storageId.storageOwnerId);
    return Done();
}

void SwapOrMergeEntries(ItemList& items, int fromIndex, int toIndex) {
    const CharacterItemPtr from = items[fromIndex];
    const CharacterItemPtr to = items[toIndex];
    if (IsEmptySlot(from) || from->dataId != to->dataId || std::max(from->amount, to->amount) >= to->GetMaxStack() ||
        IsEmptySlot(to)) {
        items.Set(fromIndex, to);
        items.Set(toIndex, from);
        return;
    }
    const int32_t poured = std::min(from->amount, to->GetMaxStack() - to->amount);
    to->amount += poured;
    from->amount -= poured;
    if (from->amount == 0) {
        items.Set(fromIndex, CharacterItem::Empty());
    }
}

} // namespace

Task<> LanRpgServerStorageMessageHandlers::HandleRequestOpenStorage(RequestContext requestHandler,
                                                                    RequestOpenStorageMessage request,
                                                                    RequestResult<ResponseOpenStorageMessage> result) {
    // A building's storage is opened through the building, which asks for its password.
    if (request.storageType == StorageType::Building || request.storageType == StorageType::None) {
        result.Error({.message = UITextKeys::UI_ERROR_CANNOT_ACCESS_STORAGE});
        return {};
    }
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const std::optional<StorageId> storageId = GetStorageId(character, request.storageType, 0);
        if (request.storageType == StorageType::Guild &&
            !(storageId && Storages().CanAccessStorage(character, *storageId))) {
            return UITextKeys::UI_ERROR_CANNOT_ACCESS_STORAGE;
        }
        if (!storageId) {
            return UITextKeys::UI_ERROR_STORAGE_NOT_FOUND;
        }
        Storages().OpenStorage(requestHandler.connectionId, &character, *storageId);
        return Done();
    });
}

Task<>
LanRpgServerStorageMessageHandlers::HandleRequestCloseStorage(RequestContext requestHandler, EmptyMessage request,
                                                              RequestResult<ResponseCloseStorageMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        Storages().CloseStorage(requestHandler.connectionId);
        return Done();
    });
}

Task<> LanRpgServerStorageMessageHandlers::HandleRequestMoveItemFromStorage(
    RequestContext requestHandler, RequestMoveItemFromStorageMessage request,
    RequestResult<ResponseMoveItemFromStorageMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto move = [&](ItemList& items, const ItemListLimits& limits, UITextKeys& code) {
            return MoveItemFromStorage(character, limits, items, request.storageItemIndex, request.storageItemAmount,
                                       request.inventoryType, request.inventoryItemIndex,
                                       request.equipSlotIndexOrWeaponSet, code);
        };
        return EditStorage(requestHandler.connectionId, character, {request.storageType, request.storageOwnerId}, move);
    });
}

Task<> LanRpgServerStorageMessageHandlers::HandleRequestMoveItemToStorage(
    RequestContext requestHandler, RequestMoveItemToStorageMessage request,
    RequestResult<ResponseMoveItemToStorageMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto move = [&](ItemList& items, const ItemListLimits& limits, UITextKeys& code) {
            return MoveItemToStorage(character, limits, items, request.storageItemIndex, request.inventoryType,
                                     request.inventoryItemIndex, request.inventoryItemAmount,
                                     request.equipSlotIndexOrWeaponSet, code);
        };
        return EditStorage(requestHandler.connectionId, character, {request.storageType, request.storageOwnerId}, move);
    });
}

Task<> LanRpgServerStorageMessageHandlers::HandleRequestSwapOrMergeStorageItem(
    RequestContext requestHandler, RequestSwapOrMergeStorageItemMessage request,
    RequestResult<ResponseSwapOrMergeStorageItemMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto swap = [&](ItemList& items, const ItemListLimits& limits, UITextKeys& code) {
            if (!items.HasIndex(request.fromIndex) || !items.HasIndex(request.toIndex) ||
                request.fromIndex == request.toIndex) {
                code = UITextKeys::UI_ERROR_INVALID_ITEM_INDEX;
                return false;
            }
            SwapOrMergeEntries(items, request.fromIndex, request.toIndex);
            FillEmptySlots(items, limits.isLimitSlot, limits.slotLimit);
            return true;
        };
        return EditStorage(requestHandler.connectionId, character, {request.storageType, request.storageOwnerId}, swap);
    });
}

} // namespace Orvane
