#pragma once

#include "entities/BaseGameEntityComponent.h"
#include "gamedata/Forward.h"
#include "world/trade/DealingCharacterItems.h"

namespace Orvane {

/// How far one side of a trade has come.
enum class DealingState : uint8_t { None, Dealing, LockDealing, ConfirmDealing };

/// A player's side of a trade. One asks and the other accepts; each offers and locks; when both have seen the locked
/// offers and confirmed, the server exchanges them whole or not at all. The owning client only sends and listens.
class PlayerCharacterDealingComponent : public BaseNetworkedGameEntityComponent<BasePlayerCharacterEntity> {
public:
    // For the owner's screens. "Another" is the partner.
    Event<BasePlayerCharacterEntity*> onShowDealingRequestDialog;
    Event<BasePlayerCharacterEntity*> onShowDealingDialog;
    Event<DealingState> onUpdateDealingState;
    Event<DealingState> onUpdateAnotherDealingState;
    Event<int32_t> onUpdateDealingGold;
    Event<int32_t> onUpdateAnotherDealingGold;
    Event<const DealingCharacterItems&> onUpdateDealingItems;
    Event<const DealingCharacterItems&> onUpdateAnotherDealingItems;

    /// Known on the server and on the owning client.
    DealingState GetDealingState() const { return _dealingState; }
    /// By the game's settings, or by the map's.
    bool DisableDealing() const;

    // On the server. The setters of the state and the offer tell both owners.
    /// The partner, or the other side of a request that has not lapsed.
    BasePlayerCharacterEntity* DealingCharacter() const;
    void SetDealingCharacter(BasePlayerCharacterEntity* character);
    void SetDealingState(DealingState state);
    int32_t DealingGold() const { return _dealingGold; }
    void SetDealingGold(int32_t gold);
    const DealingCharacterItems& DealingItems() const { return _dealingItems; }
    void SetDealingItems(DealingCharacterItems items);

    /// Whether the partner lacks the room for this side's offer.
    bool ExchangingDealingItemsWillOverwhelming() const;
    /// What the partner received of this side's offer: its gold, the kind and amount of each item, a copy of each
    /// item as it was given, and the partner's entries that hold them, which may be stacks that it had before.
    struct Received {
        int32_t gold = 0;
        std::vector<std::pair<int32_t, int32_t>> items;
        std::vector<CharacterItemPtr> given;
        std::vector<std::string> heldIn;
    };
    /// Moves this side's offer to the partner, without checking it or telling anyone.
    Received ExchangeDealingItemsAndGold();
    void ClearDealingData();
    /// Ends the trade, or the request, on both sides.
    void StopDealing();

    // For the owning client.
    bool CallServerSendDealingRequest(uint32_t objectId) { return _sendDealingRequest(objectId); }
    bool CallServerAcceptDealingRequest() { return _acceptDealingRequest(); }
    bool CallServerDeclineDealingRequest() { return _declineDealingRequest(); }
    bool CallServerSetDealingItem(const std::string& id, int32_t amount) { return _setDealingItem(id, amount); }
    bool CallServerSetDealingGold(int32_t gold) { return _setDealingGold(gold); }
    bool CallServerLockDealing() { return _lockDealing(); }
    bool CallServerConfirmDealing() { return _confirmDealing(); }
    bool CallServerCancelDealing() { return _cancelDealing(); }

    /// The calls by which the owning client trades and the server answers it, for a program that speaks for a
    /// character without a copy of it.
    struct Calls {
        const Engine::NetElement& sendDealingRequest;
        const Engine::NetElement& acceptDealingRequest;
        const Engine::NetElement& setDealingItem;
        const Engine::NetElement& setDealingGold;
        const Engine::NetElement& lockDealing;
        const Engine::NetElement& confirmDealing;
        const Engine::NetElement& cancelDealing;
        const Engine::NetElement& receiveDealingRequest;
        const Engine::NetElement& updateDealingState;
        const Engine::NetElement& updateAnotherDealingState;
        const Engine::NetElement& updateDealingGold;
        const Engine::NetElement& updateDealingItems;
    };
    Calls RemoteCalls() const {
        return {_sendDealingRequest,
                _acceptDealingRequest,
                _setDealingItem,
                _setDealingGold,
                _lockDealing,
                _confirmDealing,
                _cancelDealing,
                CallOwnerReceiveDealingRequest,
                CallOwnerUpdateDealingState,
                CallOwnerUpdateAnotherDealingState,
                CallOwnerUpdateDealingGold,
                CallOwnerUpdateDealingItems};
    }

    void EntityUpdate() override;

protected:
    void OnNetworkDestroy(uint8_t reason) override;

private:
    using Self = PlayerCharacterDealingComponent;

    void ServerSendDealingRequest(uint32_t objectId);
    void ServerAcceptDealingRequest();
    void ServerDeclineDealingRequest();
    void ServerSetDealingItem(const std::string& id, int32_t amount);
    void ServerSetDealingGold(int32_t gold);
    void ServerLockDealing();
    void ServerConfirmDealing();
    void ServerCancelDealing();

    void TargetReceiveDealingRequest(uint32_t objectId);
    void TargetAcceptedDealingRequest(uint32_t objectId);
    void TargetUpdateDealingState(DealingState state);
    void TargetUpdateAnotherDealingState(DealingState state) { onUpdateAnotherDealingState.Raise(state); }
    void TargetUpdateDealingGold(int32_t gold) { onUpdateDealingGold.Raise(gold); }
    void TargetUpdateAnotherDealingGold(int32_t gold) { onUpdateAnotherDealingGold.Raise(gold); }
    void TargetUpdateDealingItems(const DealingCharacterItems& items) { onUpdateDealingItems.Raise(items); }
    void TargetUpdateAnotherDealingItems(const DealingCharacterItems& items) {
        onUpdateAnotherDealingItems.Raise(items);
    }

    Self* Partner() const;
    bool IsAskedToTrade() const;
    // Each gives NONE, or why not.
    UITextKeys CheckMayTradeWith(const BasePlayerCharacterEntity& other) const;
    UITextKeys CheckItemOffer(const std::string& id, int32_t amount) const;
    UITextKeys CheckOfferStands() const;
    /// Tells the owner of a refusal, and returns whether there was one.
    bool Refuse(UITextKeys refusal) const;
    bool RequireState(DealingState state) const;
    void Exchange();
    void Cancel(UITextKeys ownMessage, UITextKeys partnerMessage);

    Engine::ServerCall<&Self::ServerSendDealingRequest> _sendDealingRequest{this};
    Engine::ServerCall<&Self::ServerAcceptDealingRequest> _acceptDealingRequest{this};
    Engine::ServerCall<&Self::ServerDeclineDealingRequest> _declineDealingRequest{this};
    Engine::ServerCall<&Self::ServerSetDealingItem> _setDealingItem{this};
    Engine::ServerCall<&Self::ServerSetDealingGold> _setDealingGold{this};
    Engine::ServerCall<&Self::ServerLockDealing> _lockDealing{this};
    Engine::ServerCall<&Self::ServerConfirmDealing> _confirmDealing{this};
    Engine::ServerCall<&Self::ServerCancelDealing> _cancelDealing{this};
    Engine::OwnerCall<&Self::TargetReceiveDealingRequest> CallOwnerReceiveDealingRequest{this};
    Engine::OwnerCall<&Self::TargetAcceptedDealingRequest> CallOwnerAcceptedDealingRequest{this};
    Engine::OwnerCall<&Self::TargetUpdateDealingState> CallOwnerUpdateDealingState{this};
    Engine::OwnerCall<&Self::TargetUpdateAnotherDealingState> CallOwnerUpdateAnotherDealingState{this};
    Engine::OwnerCall<&Self::TargetUpdateDealingGold> CallOwnerUpdateDealingGold{this};
    Engine::OwnerCall<&Self::TargetUpdateAnotherDealingGold> CallOwnerUpdateAnotherDealingGold{this};
    Engine::OwnerCall<&Self::TargetUpdateDealingItems> CallOwnerUpdateDealingItems{this};
    Engine::OwnerCall<&Self::TargetUpdateAnotherDealingItems> CallOwnerUpdateAnotherDealingItems{this};

    DealingState _dealingState = DealingState::None;
    int32_t _dealingGold = 0;
    DealingCharacterItems _dealingItems;
    Ref<BasePlayerCharacterEntity> _dealingCharacter;
    double _dealingCharacterTime = 0;
    /// The side that asked may not accept.
    bool _isRequester = false;
    /// The offers have been exchanged, and the trade ends once the exchange is kept: nothing calls it off meanwhile.
    bool _isExchanged = false;
};

} // namespace Orvane
