/*
 * Keeps the process-wide record of who is playing, and wipes it between sessions. The setters lead
 * to ChangePlayingCharacter, which stores either an entity or a record and raises the event;
 * PlayingCharacter reads the pair back, entity first. Purchase sends a request to the store, and
 * PurchaseResult brings its outcome back to the callback.
 */
#include "gamedata/GameSession.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/shop/IStorePurchase.h"

namespace Orvane {

namespace {

// Works on slots of different types in one call, since each kind passed here can be assigned
// nullptr.
void ClearSlots(auto&... slots) {
    ((slots = nullptr), ...);
}

} // namespace

IPlayerCharacterData* GameSession::PlayingCharacter() {
    // A change fills at most one of the two, so a destroyed entity does not bring an older record
    // back.
    return _playingEntity ? _playingEntity.Get() : _playingRecord.get();
}

void GameSession::SetPlayingCharacter(BasePlayerCharacterEntity* entity) {
    ChangePlayingCharacter(entity, nullptr);
}

void GameSession::SetPlayingCharacter(std::shared_ptr<IPlayerCharacterData> record) {
    ChangePlayingCharacter(nullptr, std::move(record));
}

void GameSession::ChangePlayingCharacter(BasePlayerCharacterEntity* entity,
                                         std::shared_ptr<IPlayerCharacterData> record) {
    if (_playingEntity == Ref(entity) && _playingRecord == record)
        return;
    _playingEntity = entity;
    _playingRecord = std::move(record);
    // Raised after both slots are stored, so a listener that calls PlayingCharacter sees the new
    // one.
    onSetPlayingCharacter.Raise(PlayingCharacter());
}

void GameSession::ResetSession() {
    ClearSlots(ClientCashShopHandlers, ClientMailHandlers, ClientCharacterHandlers, ClientInventoryHandlers,
               ClientStorageHandlers, ClientPartyHandlers, ClientGuildHandlers, ClientGachaHandlers,
               ClientFriendHandlers, ClientBankHandlers, ClientOnlineCharacterHandlers, ClientChatHandlers);
    ClearSlots(ServerMailHandlers, ServerUserHandlers, ServerBuildingHandlers, ServerGameMessageHandlers,
               ServerCharacterHandlers, ServerStorageHandlers, ServerPartyHandlers, ServerGuildHandlers,
               ServerChatHandlers);
    ClearSlots(ItemUIVisibilityManager, ItemsContainerUIVisibilityManager, CustomSummonManager);
    ClearSlots(JoinedParty, JoinedGuild, _playingEntity, _playingRecord, StorePurchase, PurchaseCallback);
    UserId.clear();
    UserToken.clear();
    SelectedCharacterId.clear();
    OpenedStorageType = StorageType::None;
    OpenedStorageOwnerId.clear();
    // The slots above were emptied directly, so listeners are not told of the reset.
    onSetPlayingCharacter.Clear();
}

void GameSession::Purchase(const std::string& productId) {
    if (!StorePurchase) {
        Log::Warning("GameInstance", "Cannot purchase {}, purchases are not enabled", productId);
        return;
    }
    StorePurchase->Purchase(productId);
}

void GameSession::PurchaseResult(bool success, const std::string& errorMessage) {
    // The slot is emptied before the call, so a callback may set the next one without losing it.
    if (auto callback = std::exchange(PurchaseCallback, {}))
        callback(success, errorMessage);
}

} // namespace Orvane
