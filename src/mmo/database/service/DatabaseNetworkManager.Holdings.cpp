/*
 * Serves the requests for what lies outside a character: a map's buildings, storages and mail.
 * Buildings are cached as one table for each map and storages as one item list for each storage,
 * each under its own turn. Mail is not cached, but sending or claiming it can change a character
 * or an account's cash, so those two handlers take turns and drop the entries that no longer hold.
 * Writes that carry a character drop it from the cache, and the next read takes it from the store.
 */
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/database/service/HandlerAnswers.h"

namespace Orvane::MMO {

using Detail::CharacterKey;
using Detail::KeysWith;
using Detail::MapKey;
using Detail::Refuse;
using Detail::StorageKey;
using Detail::UserKey;
using Engine::EmptyMessage;

// Buildings.

Engine::Task<BuildingSaveDataPtr>
DatabaseNetworkManager::WriteBuilding(std::string mapName, BuildingSaveDataPtr building, OperationId op, bool isNew) {
    // Taken here for both CreateBuilding and UpdateBuilding, which therefore hold no turn when
    // they call. It also covers the look at the cached table below, so the table cannot come or go
    // between that look and the write.
    const auto turn = co_await _turns.Take(MapKey(mapName));
    // A request without a building gives null, the same as a refusal by the store, and both
    // callers answer it as refused.
    if (!building)
        co_return nullptr;
    BuildingSaveDataPtr stored = isNew ? co_await Store().CreateBuilding(mapName, building, op)
                                       : co_await Store().UpdateBuilding(mapName, building, op);
    // A map's table in the cache is whole or absent: a building alone would hide the others from the next read.
    if (stored && (co_await Cache().GetBuildings(mapName)).HasValue)
        co_await Cache().SetBuilding(mapName, stored);
    // Say the store has five buildings of a map and the cache none: creating a sixth leaves the
    // cache without a table, and the next ReadBuildings fetches all six.
    co_return stored;
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::CreateBuilding, CreateBuildingReq, BuildingResp) {
    // The last argument chooses the store's create over its update; all else is the same for both
    // handlers.
    BuildingSaveDataPtr stored = co_await WriteBuilding(request.MapName, request.BuildingData, request.OpId, true);
    if (stored)
        result.Success({.BuildingData = std::move(stored)});
    else
        Refuse(result);
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateBuilding, UpdateBuildingReq, BuildingResp) {
    BuildingSaveDataPtr stored = co_await WriteBuilding(request.MapName, request.BuildingData, request.OpId, false);
    if (stored)
        result.Success({.BuildingData = std::move(stored)});
    else
        Refuse(result);
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::DeleteBuilding, DeleteBuildingReq, EmptyMessage) {
    const auto turn = co_await _turns.Take(MapKey(request.MapName));
    if (!co_await Store().DeleteBuilding(request.MapName, request.BuildingId, request.OpId)) {
        Refuse(result);
        co_return;
    }
    // Taking one building out of a whole table leaves it whole, so the table's presence need not
    // be checked as in WriteBuilding.
    co_await Cache().RemoveBuilding(request.MapName, request.BuildingId);
    result.Success();
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ReadBuildings, ReadBuildingsReq, BuildingsResp) {
    const auto turn = co_await _turns.Take(MapKey(request.MapName));
    if (!disableCacheReading) {
        auto cached = co_await Cache().GetBuildings(request.MapName);
        // An empty list is a hit too: it says that the map is known to have no buildings, and the
        // store is not asked again.
        if (cached.HasValue) {
            result.Success({.List = std::move(cached.Value)});
            co_return;
        }
    }
    std::vector<BuildingSaveDataPtr> buildings = co_await Store().ReadBuildings(request.MapName);
    // The old table goes before the new one is set, so no building that the store no longer has
    // can stay among those just read. The map's turn keeps other handlers from meeting the gap
    // between the two calls.
    co_await Cache().RemoveBuildings(request.MapName);
    co_await Cache().SetBuildings(request.MapName, buildings);
    // The list is moved only now, after the cache was given it.
    result.Success({.List = std::move(buildings)});
}

// Storages.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::ReadStorageItems, ReadStorageItemsReq, ReadStorageItemsResp) {
    const StorageId storageId{request.StorageType, request.StorageOwnerId};
    // The key comes from both type and owner, so storages of different types with the same owner
    // id are separate.
    const auto turn = co_await _turns.Take(StorageKey(storageId));
    // A read for update takes the store's hold, so it always asks the store.
    if (!disableCacheReading && !request.ReadForUpdate) {
        const auto cached = co_await Cache().GetStorageItems(storageId);
        // The value is a pointer and is followed below, so it must be set as well as present. The
        // answer gets a copy of the list, and the cache keeps its own.
        if (cached.HasValue && cached.Value) {
            result.Success({.StorageCharacterItems = *cached.Value});
            co_return;
        }
    }
    StorageReadResult read = co_await Store().ReadStorageItems(storageId, request.ReadForUpdate, request.Hold);
    // A storage reported as reserved is refused before anything is cached, so its items neither
    // reach the requester nor replace the cached list.
    if (read.isReserved) {
        Refuse(result);
        co_return;
    }
    // The cache's list is made before the next line moves the items out; in the other order it
    // could be cached empty. A read for update renews the entry as well, though it does not read
    // it.
    co_await Cache().SetStorageItems(storageId, std::make_shared<std::vector<CharacterItemPtr>>(read.items));
    result.Success({.StorageCharacterItems = std::move(read.items)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateStorageItems, UpdateStorageItemsReq, EmptyMessage) {
    const StorageId storageId{request.StorageType, request.StorageOwnerId};
    // The storage's key is always needed, the character's only when the request saves one along
    // with the items.
    std::vector<std::string> keys{StorageKey(storageId)};
    if (request.CharacterData)
        keys.push_back(CharacterKey(request.CharacterData->Id()));
    // Both turns are held before the store writes, so no read of the storage or the character can
    // cache the state from before the write once it is done.
    const auto turns = co_await _turns.TakeAll(std::move(keys));
    // A write that the store refuses, as one from a holder whose hold has gone, leaves the cache as it was: only
    // what the store holds is cached.
    if (!co_await Store().UpdateStorageItems(storageId, request.StorageItems, request.CharacterData, request.OpId,
                                             request.Fence, request.Hold)) {
        Refuse(result);
        co_return;
    }
    // The request's list replaces the cached one as a whole: if ten items were cached and the
    // request brings nine, nine remain.
    co_await Cache().SetStorageItems(storageId, std::make_shared<std::vector<CharacterItemPtr>>(request.StorageItems));
    // The store keeps what a save may not change, so the next read takes the character from it.
    if (request.CharacterData)
        co_await Cache().RemovePlayerCharacter(request.CharacterData->Id());
    result.Success();
}

// Mail. Its outcomes are answers, not failures of the exchange.

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::MailList, MailListReq, MailListResp) {
    // Reads mail without a turn, since no cache entry depends on it.
    result.Success({.List = co_await Store().MailList(request.UserId, request.OnlyNewMails)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateReadMailState, UpdateReadMailStateReq,
                                  UpdateReadMailStateResp) {
    MailResult outcome = co_await Store().UpdateReadMailState(request.MailId, request.UserId, request.OpId);
    // The exchange succeeds even if the mail could not be marked; the requester has to look at
    // Error to learn the outcome.
    result.Success({.Error = outcome.error, .Mail = std::move(outcome.mail)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateClaimMailItemsState, UpdateClaimMailItemsStateReq,
                                  UpdateClaimMailItemsStateResp) {
    // The user's key is here for the cash that the claim may add, the snapshot's for the character
    // stored with it.
    const auto turns = co_await _turns.TakeAll(KeysWith(request.Snapshot, UserKey(request.UserId)));
    MailResult outcome =
        co_await Store().UpdateClaimMailItemsState(request.MailId, request.UserId, request.OpId, request.Snapshot);
    // Any other outcome leaves the cache alone, since only a claim that went through changed the
    // character or the cash.
    if (outcome.error == UITextKeys::NONE) {
        // The store's result tells the mail's cash but not the account's new total, so the cash
        // entry is dropped and not recomputed. With 20 cached and 5 in the mail, the next GetCash
        // misses the cache and reads 25 from the store.
        co_await ForgetSnapshot(request.Snapshot);
        // The store gave the account the mail's cash with the claim.
        if (outcome.mail.cash != 0)
            co_await Cache().RemoveUserCash(request.UserId);
    }
    result.Success({.Error = outcome.error, .Mail = std::move(outcome.mail)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::UpdateDeleteMailState, UpdateDeleteMailStateReq,
                                  UpdateDeleteMailStateResp) {
    result.Success({.Error = co_await Store().UpdateDeleteMailState(request.MailId, request.UserId, request.OpId)});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::SendMail, SendMailReq, SendMailResp) {
    // Only the snapshot gives keys here: no amount of the user is cached or dropped, unlike in a
    // claim.
    const auto turns = co_await _turns.TakeAll(KeysWith(request.Snapshot));
    const UITextKeys error =
        co_await Store().SendMail(request.ReceiverId, request.Mail, request.OpId, request.Snapshot);
    // The snapshot's character is stored with the mail, so its cached copy is out of date only if
    // the mail was sent.
    if (error == UITextKeys::NONE)
        co_await ForgetSnapshot(request.Snapshot);
    result.Success({.Error = error});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetMail, GetMailReq, GetMailResp) {
    // When the store finds no mail, the answer is still a success and carries a default Mail, so
    // the requester has to tell the two apart by the content.
    std::optional<Mail> mail = co_await Store().GetMail(request.MailId, request.UserId);
    result.Success({.Mail = mail.value_or(Mail())});
}

ORVANE_DATABASE_HANDLER_SIGNATURE(DatabaseNetworkManager::GetMailNotification, GetMailNotificationReq,
                                  GetMailNotificationResp) {
    result.Success({.NotificationCount = co_await Store().GetMailNotification(request.UserId)});
}

} // namespace Orvane::MMO
