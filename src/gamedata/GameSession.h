#pragma once

#include "gamedata/Forward.h"
#include "gamedata/Storage.h"

namespace Orvane {

class GuildData;
class IClientBankHandlers;
class IClientCashShopHandlers;
class IClientCharacterHandlers;
class IClientChatHandlers;
class IClientFriendHandlers;
class IClientGachaHandlers;
class IClientGuildHandlers;
class IClientInventoryHandlers;
class IClientMailHandlers;
class IClientOnlineCharacterHandlers;
class IClientPartyHandlers;
class IClientStorageHandlers;
class ICustomSummonManager;
class IItemUIVisibilityManager;
class IItemsContainerUIVisibilityManager;
class IServerBuildingHandlers;
class IServerCharacterHandlers;
class IServerChatHandlers;
class IServerGameMessageHandlers;
class IServerGuildHandlers;
class IServerMailHandlers;
class IServerPartyHandlers;
class IServerStorageHandlers;
class IServerUserHandlers;
class IStorePurchase;
class PartyData;

/// The part of GameInstance that says who is playing, and who handles requests. It can be read before the instance
/// exists. A slot is null until it is filled, and again when what filled it has been destroyed.
class GameSession {
public:
    // The network manager fills these when its client starts.
    static inline Ref<IClientCashShopHandlers> ClientCashShopHandlers;
    static inline Ref<IClientMailHandlers> ClientMailHandlers;
    static inline Ref<IClientCharacterHandlers> ClientCharacterHandlers;
    static inline Ref<IClientInventoryHandlers> ClientInventoryHandlers;
    static inline Ref<IClientStorageHandlers> ClientStorageHandlers;
    static inline Ref<IClientPartyHandlers> ClientPartyHandlers;
    static inline Ref<IClientGuildHandlers> ClientGuildHandlers;
    static inline Ref<IClientGachaHandlers> ClientGachaHandlers;
    static inline Ref<IClientFriendHandlers> ClientFriendHandlers;
    static inline Ref<IClientBankHandlers> ClientBankHandlers;
    static inline Ref<IClientOnlineCharacterHandlers> ClientOnlineCharacterHandlers;
    static inline Ref<IClientChatHandlers> ClientChatHandlers;

    // And these when its server does.
    static inline Ref<IServerMailHandlers> ServerMailHandlers;
    static inline Ref<IServerUserHandlers> ServerUserHandlers;
    static inline Ref<IServerBuildingHandlers> ServerBuildingHandlers;
    static inline Ref<IServerGameMessageHandlers> ServerGameMessageHandlers;
    static inline Ref<IServerCharacterHandlers> ServerCharacterHandlers;
    static inline Ref<IServerStorageHandlers> ServerStorageHandlers;
    static inline Ref<IServerPartyHandlers> ServerPartyHandlers;
    static inline Ref<IServerGuildHandlers> ServerGuildHandlers;
    static inline Ref<IServerChatHandlers> ServerChatHandlers;

    // The gameplay screen, while it is enabled.
    static inline Ref<IItemUIVisibilityManager> ItemUIVisibilityManager;
    static inline Ref<IItemsContainerUIVisibilityManager> ItemsContainerUIVisibilityManager;
    static inline Ref<ICustomSummonManager> CustomSummonManager;

    static inline std::string UserId;
    static inline std::string UserToken;
    static inline std::string SelectedCharacterId;
    static inline std::shared_ptr<PartyData> JoinedParty;
    static inline std::shared_ptr<GuildData> JoinedGuild;
    static inline StorageType OpenedStorageType = StorageType::None;
    static inline std::string OpenedStorageOwnerId;

    /// The store that sells cash packages, if the game has one. It must outlive its use here.
    static inline IStorePurchase* StorePurchase = nullptr;
    /// Told once of the outcome of the purchase that was started last: whether it succeeded, and why not.
    static inline std::function<void(bool success, const std::string& errorMessage)> PurchaseCallback;

    /// Starts a purchase in the store. Without a store it only logs that purchases are not enabled.
    static void Purchase(const std::string& productId);
    /// For the store: calls the callback, and forgets it.
    static void PurchaseResult(bool success, const std::string& errorMessage);

    /// Raised when the playing character becomes another, or null.
    static inline Event<IPlayerCharacterData*> onSetPlayingCharacter;

    /// The local player's character: its entity or, on a client that is still joining, its stored record.
    static IPlayerCharacterData* PlayingCharacter();
    /// Null while the character is only a record.
    static BasePlayerCharacterEntity* PlayingCharacterEntity() { return _playingEntity; }
    static void SetPlayingCharacter(BasePlayerCharacterEntity* entity);
    static void SetPlayingCharacter(std::shared_ptr<IPlayerCharacterData> record);
    static void SetPlayingCharacter(std::nullptr_t) { ChangePlayingCharacter(nullptr, nullptr); }

    /// Returns all of the above to its first state.
    static void ResetSession();

private:
    static void ChangePlayingCharacter(BasePlayerCharacterEntity* entity, std::shared_ptr<IPlayerCharacterData> record);

    static inline Ref<BasePlayerCharacterEntity> _playingEntity;
    static inline std::shared_ptr<IPlayerCharacterData> _playingRecord;
};

} // namespace Orvane
