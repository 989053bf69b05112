#include "mmo/servers/handlers/MMOServerStorageMessageHandlers.h"

#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "host/registries/StorageLimits.h"
#include "mmo/servers/handlers/ClusterNotices.h"
#include "mmo/servers/handlers/MMOServerStorageHandlers.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "records/PlayerCharacterData.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

#include <charconv>

namespace Orvane::MMO {

void ShareStorageChange(const StorageId& storageId) {
    int32_t guildId = 0;
    const std::string& owner = storageId.storageOwnerId;
    if (storageId.storageType == StorageType::Guild &&
        std::from_chars(owner.data(), owner.data() + owner.size(), guildId).ec == std::errc{}) {
        ClusterNotices::ShareGuildStorage(guildId);
    }
}

void MMOServerStorageMessageHandlers::SetStorageBusy(const StorageId& storageId, bool isBusy) {
    Storages().SetStorageBusy(storageId, isBusy);
}

bool MMOServerStorageMessageHandlers::CharacterIsSaving(const IPlayerCharacterData& playerCharacter) {
    const CharacterSession* session = SessionOf(playerCharacter);
    return session && session->IsBusy();
}

Task<CodeAnswer> MMOServerStorageMessageHandlers::Apply(ConnectionId connectionId, Ref<IPlayerCharacterData> character,
                                                        StorageId storageId, StorageRule rule) {
    if (const UITextKeys refusal = StorageAccessRefusal(connectionId, *character, storageId);
        refusal != UITextKeys::NONE) {
        co_return refusal;
    }
    if (Storages().TryGetOpenedStorageId(connectionId) != storageId) {
        co_return UITextKeys::UI_ERROR_CANNOT_ACCESS_STORAGE;
    }
    if (Storages().IsStorageBusy(storageId)) {
        co_return UITextKeys::UI_ERROR_CONTENT_NOT_AVAILABLE;
    }
    SetStorageBusy(storageId, true);
    const ScopeExit busy([this, storageId] { SetStorageBusy(storageId, false); });
    co_await Engine::Until([character] { return !character || !CharacterIsSaving(*character); });
    if (!character) {
        co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
    }

    const DatabaseClientRef database = Database();
    // The hold names this server and the character: what is written under it is stored only while it is the
    // storage's, so that a server that stalled past it, or lost the character to another, stores nothing it read.
    const StorageHold hold = MMOServerStorageHandlers::HoldFor(character.Get());
    const auto read = co_await database.ReadStorageItemsAsync({.StorageType = storageId.storageType,
                                                               .StorageOwnerId = storageId.storageOwnerId,
                                                               .ReadForUpdate = true,
                                                               .Hold = hold});
    if (!read.IsDone()) {
        // Unless it never reached the store, the store refused the hold: another holds the storage or the character.
        co_return co_await RefusalOf(character ? SessionOf(*character) : nullptr,
                                     UITextKeys::UI_ERROR_CANNOT_ACCESS_STORAGE);
    }
    if (!character) {
        co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
    }
    // The rule runs on copies at the move's turn in the character's session; the character and the registry change
    // only once the service has stored both. A write whose outcome is unknown is sent again as it is, so that an item
    // is never in two places nor in none.
    const std::vector<CharacterItemPtr> original = read.Response.StorageCharacterItems;
    const ItemListLimits limits = LimitsOf(Storages(), storageId);
    auto moved = std::make_shared<std::vector<CharacterItemPtr>>();
    const auto stored = co_await Store<UpdateStorageItemsReq, EmptyMessage>(
        SessionOf(*character), fmt::format("move items in storage {}", storageId.storageOwnerId),
        [=](const IPlayerCharacterData& now, CharacterFence fence) -> std::variant<UpdateStorageItemsReq, UITextKeys> {
            PlayerCharacterDataPtr copy = CopyOf(now);
            ItemList items = Clone(ItemList(original));
            UITextKeys refusal = UITextKeys::NONE;
            if (!rule(*copy, items, limits, refusal)) {
                return refusal == UITextKeys::NONE ? UITextKeys::UI_ERROR_INVALID_DATA : refusal;
            }
            *moved = items.Elements();
            return UpdateStorageItemsReq{.StorageType = storageId.storageType,
                                         .StorageOwnerId = storageId.storageOwnerId,
                                         .StorageItems = items.Elements(),
                                         .CharacterData = copy,
                                         .Fence = fence,
                                         .Hold = hold,
                                         .OpId = OperationId::Make()};
        },
        &IDatabaseClient::UpdateStorageItemsAsync,
        [moved, storageId](IPlayerCharacterData& live, const EmptyMessage&, const HoldingsChange& change) {
            change.ApplyTo(live);
            Storages().SetStorageItems(storageId, *moved);
        });
    if (!stored.IsDone()) {
        // Nothing was written: the storage is stored as it was read, under the same hold, which ends it. While the
        // hold is the storage's nothing else has been stored there, so this changes no item; once it has lapsed or
        // gone to another, the store refuses it, and what the store holds now is shown instead.
        const auto released =
            co_await WriteUntilAnswered("update storage items",
                                        UpdateStorageItemsReq{.StorageType = storageId.storageType,
                                                              .StorageOwnerId = storageId.storageOwnerId,
                                                              .StorageItems = original,
                                                              .Hold = hold,
                                                              .OpId = OperationId::Make()},
                                        &IDatabaseClient::UpdateStorageItemsAsync);
        if (released.IsDone()) {
            Storages().SetStorageItems(storageId, original);
        } else if (const auto now = co_await Database().ReadStorageItemsAsync(
                       {.StorageType = storageId.storageType, .StorageOwnerId = storageId.storageOwnerId});
                   now.IsDone()) {
            Storages().SetStorageItems(storageId, now.Response.StorageCharacterItems);
            Storages().NotifyStorageItemsUpdated(storageId.storageType, storageId.storageOwnerId);
        }
        if (stored.refusal != UITextKeys::NONE) {
            co_return stored.refusal;
        }
        // Unless it never reached the store, the store refused it: the storage's hold has lapsed or gone to another.
        co_return co_await RefusalOf(character ? SessionOf(*character) : nullptr,
                                     UITextKeys::UI_ERROR_CANNOT_ACCESS_STORAGE);
    }
    Storages().NotifyStorageItemsUpdated(storageId.storageType, storageId.storageOwnerId);
    ShareStorageChange(storageId);
    co_return Done();
}

Task<> MMOServerStorageMessageHandlers::Move(RequestContext requestHandler, RequestResult<CodeResponse> result,
                                             StorageId storageId, StorageRule rule) {
    const ConnectionId connectionId = requestHandler.connectionId;
    return ServeStored(requestHandler, result,
                       [this, connectionId, storageId, rule](Ref<IPlayerCharacterData> character) {
                           return Apply(connectionId, character, storageId, rule);
                       });
}

Task<> MMOServerStorageMessageHandlers::HandleRequestOpenStorage(RequestContext requestHandler,
                                                                 RequestOpenStorageMessage request,
                                                                 RequestResult<ResponseOpenStorageMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        StorageId storageId;
        if (const UITextKeys refusal = StorageToOpen(character, request.storageType, storageId);
            refusal != UITextKeys::NONE) {
            return refusal;
        }
        Storages().OpenStorage(requestHandler.connectionId, &character, storageId);
        return Done();
    });
}

Task<> MMOServerStorageMessageHandlers::HandleRequestCloseStorage(RequestContext requestHandler, EmptyMessage request,
                                                                  RequestResult<ResponseCloseStorageMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        Storages().CloseStorage(requestHandler.connectionId);
        return Done();
    });
}

Task<> MMOServerStorageMessageHandlers::HandleRequestMoveItemFromStorage(
    RequestContext requestHandler, RequestMoveItemFromStorageMessage request,
    RequestResult<ResponseMoveItemFromStorageMessage> result) {
    return Move(requestHandler, result, {request.storageType, request.storageOwnerId}, StorageRuleOf(request));
}

Task<> MMOServerStorageMessageHandlers::HandleRequestMoveItemToStorage(
    RequestContext requestHandler, RequestMoveItemToStorageMessage request,
    RequestResult<ResponseMoveItemToStorageMessage> result) {
    return Move(requestHandler, result, {request.storageType, request.storageOwnerId}, StorageRuleOf(request));
}

Task<> MMOServerStorageMessageHandlers::HandleRequestSwapOrMergeStorageItem(
    RequestContext requestHandler, RequestSwapOrMergeStorageItemMessage request,
    RequestResult<ResponseSwapOrMergeStorageItemMessage> result) {
    return Move(requestHandler, result, {request.storageType, request.storageOwnerId}, StorageRuleOf(request));
}

} // namespace Orvane::MMO
