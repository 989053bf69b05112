#include "mmo/servers/handlers/MMOServerStorageHandlers.h"

#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "mmo/servers/handlers/MMOServerStorageMessageHandlers.h"
#include "mmo/servers/map/MapNetworkManager.h"
#include "network/handlers/IServerGameMessageHandlers.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane::MMO {
namespace {

/// The longest name of a holder that the store keeps.
constexpr size_t MAX_HOLDER_NAME = 160;

/// The map server as its players reach it, with what it serves.
std::string ServerName(const BaseGameNetworkManager* manager) {
    const auto* map = dynamic_cast<const MapNetworkManager*>(manager);
    if (!map) {
        return {};
    }
    std::string name = fmt::format("{}:{} {}", map->AppAddress(), map->AppPort(), map->AppExtra());
    name.resize(std::min(name.size(), MAX_HOLDER_NAME));
    return name;
}

} // namespace

StorageHold MMOServerStorageHandlers::HoldFor(const IPlayerCharacterData* character) {
    const auto* entity = dynamic_cast<const BasePlayerCharacterEntity*>(character);
    const BaseGameNetworkManager* manager =
        entity ? dynamic_cast<const BaseGameNetworkManager*>(entity->Identity().Manager()) : nullptr;
    const std::string server = ServerName(manager ? manager : BaseGameNetworkManager::Singleton());
    if (!character) {
        return StorageHold::Make(server, {}, 0);
    }
    // The epoch alone: the store keeps the hold while the character's stored epoch is this one. Reading it takes no
    // number of a write.
    CharacterSession* session = MMOServerRequestHandlers::SessionOf(*character);
    const int64_t epoch = session ? session->FenceEpoch() : 0;
    return StorageHold::Make(server, character->Id(), epoch);
}

Task<> MMOServerStorageHandlers::OpenStorage(ConnectionId connectionId, Ref<IPlayerCharacterData> playerCharacter,
                                             StorageId storageId) {
    const DatabaseClientRef database = MMOServerRequestHandlers::Database();
    if (!database || !playerCharacter || !CanAccessStorage(*playerCharacter, storageId)) {
        co_await LanRpgServerStorageHandlers::OpenStorage(connectionId, playerCharacter, storageId);
        co_return;
    }
    // While a move is under way, what it stores is newer than what could be read now.
    if (!IsStorageBusy(storageId)) {
        const auto read = co_await database.ReadStorageItemsAsync(
            {.StorageType = storageId.storageType, .StorageOwnerId = storageId.storageOwnerId});
        if (!read.IsDone()) {
            Notices().SendGameMessage(connectionId, UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR);
            co_return;
        }
        if (!IsStorageBusy(storageId)) {
            SetStorageItems(storageId, read.Response.StorageCharacterItems);
        }
    }
    co_await LanRpgServerStorageHandlers::OpenStorage(connectionId, playerCharacter, storageId);
}

Task<std::vector<CharacterItemPtr>>
MMOServerStorageHandlers::ConvertStorageItems(StorageId storageId, std::vector<StorageConvertItemsEntry> convertItems) {
    const DatabaseClientRef database = MMOServerRequestHandlers::Database();
    if (!database) {
        co_return {};
    }
    co_await Engine::Until([this, storageId] { return !IsStorageBusy(storageId); });
    SetStorageBusy(storageId, true);
    const ScopeExit busy([this, storageId] { SetStorageBusy(storageId, false); });
    const StorageHold hold = HoldFor(nullptr);
    const auto read = co_await database.ReadStorageItemsAsync({.StorageType = storageId.storageType,
                                                               .StorageOwnerId = storageId.storageOwnerId,
                                                               .ReadForUpdate = true,
                                                               .Hold = hold});
    if (!read.IsDone()) {
        co_return {};
    }
    // The conversion changes the items that it is given, so what the store holds is kept apart.
    std::vector<CharacterItemPtr> stored;
    for (const CharacterItemPtr& item : read.Response.StorageCharacterItems) {
        stored.push_back(item ? item->Clone() : item);
    }
    SetStorageItems(storageId, read.Response.StorageCharacterItems);
    std::vector<CharacterItemPtr> leftovers =
        co_await LanRpgServerStorageHandlers::ConvertStorageItems(storageId, std::move(convertItems));
    // What the conversion made is handed out only once it is stored; one whose outcome is unknown is sent again as
    // it is until the store says, so that it is neither lost nor made twice.
    const DatabaseOutcome written =
        co_await SendUntilAnswered(&MMOServerRequestHandlers::Database,
                                   StepOf(UpdateStorageItemsReq{.StorageType = storageId.storageType,
                                                                .StorageOwnerId = storageId.storageOwnerId,
                                                                .StorageItems = GetStorageItems(storageId),
                                                                .Hold = hold,
                                                                .OpId = OperationId::Make()},
                                          &IDatabaseClient::UpdateStorageItemsAsync),
                                   fmt::format("store a conversion in storage {}", storageId.storageOwnerId));
    if (written != DatabaseOutcome::Done) {
        Engine::Log::Error("Storage", "A conversion in storage {} could not be stored: the store refuses it",
                           storageId.storageOwnerId);
        SetStorageItems(storageId, std::move(stored));
        NotifyStorageItemsUpdated(storageId.storageType, storageId.storageOwnerId);
        co_return {};
    }
    ShareStorageChange(storageId);
    co_return leftovers;
}

} // namespace Orvane::MMO
