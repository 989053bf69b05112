/*
 * Runs a trade on the server, from the request through the offers, locks and confirmations to the
 * exchange. The owners' calls arrive in the Server methods, which check the state and the offer,
 * then change this component and, through Partner(), the one on the other side. Offers hold
 * nothing back from the bags, so everything is checked again when both have confirmed. After the
 * exchange the trade stays open, and cannot be called off, until one of two callbacks either
 * reports it or undoes it.
 */
#include "world/trade/PlayerCharacterDealingComponent.h"

#include "core/GenericUtils.h"
#include "core/localization/UITextKeys.h"
#include "engine/net/NetGameManager.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "network/BaseGameNetworkManager.h"
#include "network/handlers/IServerGameMessageHandlers.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/CharacterLookups.h"
#include "records/rules/ItemStacks.h"
#include "world/Interaction.h"

namespace Orvane {
namespace {

// Gives null both for an unknown id and for an entry that is an empty slot. The pointer is
// borrowed from the bag, so use it before the bag changes.
const CharacterItem* FindInBag(const ICharacterData& character, const std::string& id) {
    const int index = IndexOfNonEquipItem(character, id);
    return index >= 0 && NotEmptySlot(character.NonEquipItems()[index]) ? character.NonEquipItems()[index].get()
                                                                        : nullptr;
}

/// Takes back from the receiver what a trade gave it, as much as it still holds: the same instance where it is still
/// whole. Returns what was taken.
std::vector<CharacterItemPtr> TakeBack(BasePlayerCharacterEntity& receiver,
                                       const PlayerCharacterDealingComponent::Received& received) {
    std::vector<CharacterItemPtr> taken;
    for (const CharacterItemPtr& item : received.given) {
        // Looked up by the id that the item had with its giver. If 5 were given and the entry with
        // that id holds only 3, or there is none because they joined another stack, 5 are taken by
        // kind instead.
        const int index = IndexOfNonEquipItem(receiver, item->id);
        const bool isTaken = index >= 0 && receiver.NonEquipItems()[index]->amount >= item->amount
                                 ? DecreaseItemsByIndex(receiver, index, item->amount)
                                 : DecreaseItems(receiver, item->dataId, item->amount);
        // Only what really left the receiver is listed. GiveBack works from this list, so an item
        // that could not be taken back is not handed out a second time.
        if (isTaken)
            taken.push_back(item);
    }
    FillEmptySlots(receiver);
    return taken;
}

/// Gives the giver back what was taken from the other side.
void GiveBack(BasePlayerCharacterEntity& giver, const std::vector<CharacterItemPtr>& taken) {
    for (const CharacterItemPtr& item : taken) {
        // Back under its own instance id, unless what is left of its stack still has that id.
        if (IndexOfNonEquipItem(giver, item->id) < 0)
            AddOrSetNonEquipItems(giver, item->Clone());
        else
            IncreaseItems(giver, item->Clone());
    }
    FillEmptySlots(giver);
}

/// Undoes an exchange on both sides. Both take back first, so that each has the room that it had before the exchange
/// for what it gets back; and while the trade was being stored neither could spend what it received.
void Undo(BasePlayerCharacterEntity& one, BasePlayerCharacterEntity& other,
          const PlayerCharacterDealingComponent::Received& toOne,
          const PlayerCharacterDealingComponent::Received& toOther) {
    const std::vector<CharacterItemPtr> fromOther = TakeBack(other, toOther);
    const std::vector<CharacterItemPtr> fromOne = TakeBack(one, toOne);
    // Capped by what each still has, and the same figure is later given back: if 100 was received
    // and 60 is left, 60 moves, so no gold is created.
    const int32_t goldFromOther = std::min(toOther.gold, other.Gold());
    const int32_t goldFromOne = std::min(toOne.gold, one.Gold());
    other.SetGold(other.Gold() - goldFromOther);
    one.SetGold(one.Gold() - goldFromOne);
    GiveBack(one, fromOther);
    GiveBack(other, fromOne);
    one.SetGold(GenericUtils::Increase(one.Gold(), goldFromOther));
    other.SetGold(GenericUtils::Increase(other.Gold(), goldFromOne));
}

/// Whether the entry in the bag is still what the partner was shown: it may have been refined or emptied since.
bool CoversOffer(const CharacterItem& owned, const CharacterItem& offered) {
    // Ties references to everything that must be unchanged. The amount is left out, because an
    // offer may be just part of a stack.
    const auto traits = [](const CharacterItem& item) {
        return std::tie(item.dataId, item.level, item.durability, item.exp, item.expireTime, item.randomSeed, item.ammo,
                        item.sockets);
    };
    // Owning more than was offered is fine: 5 offered from a stack of 20 is still covered when 8
    // remain, but not when 4 do.
    return owned.amount >= offered.amount && !owned.IsLocked() && traits(owned) == traits(offered);
}

} // namespace

// Links the two sides while both states stay None. That is what makes it a request: it lapses with
// time, and only the asked side can accept or decline it.
void PlayerCharacterDealingComponent::ServerSendDealingRequest(uint32_t objectId) {
    auto* other = Manager()->Objects().Find<BasePlayerCharacterEntity>(objectId);
    // An unknown object and the player's own character get the same refusal. Past this line the
    // other character exists and may be traded with.
    if (Refuse(other && other != Entity() ? CheckMayTradeWith(*other) : UITextKeys::UI_ERROR_CHARACTER_NOT_FOUND))
        return;
    Self& asked = *other->Dealing();
    // A pending request keeps a character busy just as a running trade does. One that has lapsed
    // gives null here and no longer stands in the way.
    if (DealingCharacter() || asked.DealingCharacter()) {
        Refuse(UITextKeys::UI_ERROR_CHARACTER_IS_DEALING);
        return;
    }
    SetDealingCharacter(other);
    _isRequester = true;
    asked.SetDealingCharacter(Entity());
    // Reset explicitly, since ending a trade leaves the flag as it was. A side that asked last
    // time could otherwise not accept now.
    asked._isRequester = false;
    asked.CallOwnerReceiveDealingRequest(ObjectId());
}

void PlayerCharacterDealingComponent::ServerAcceptDealingRequest() {
    // IsAskedToTrade() comes first because it ensures that there is a partner, which both the
    // check and the lines below dereference.
    if (Refuse(IsAskedToTrade() ? CheckMayTradeWith(*DealingCharacter())
                                : UITextKeys::UI_ERROR_CANNOT_ACCEPT_DEALING_REQUEST))
        return;
    Self& requester = *Partner();
    // The screens open first, since they hear of the state only while they are shown.
    _dealingState = requester._dealingState = DealingState::Dealing;
    CallOwnerAcceptedDealingRequest(requester.ObjectId());
    requester.CallOwnerAcceptedDealingRequest(ObjectId());
    // The value is already set; these two calls are made for the notices that they send to both
    // owners.
    SetDealingState(_dealingState);
    requester.SetDealingState(requester._dealingState);
}

// Does nothing once the request is accepted or has lapsed, nor for the side that asked. The
// decliner gets no message, the requester does.
void PlayerCharacterDealingComponent::ServerDeclineDealingRequest() {
    if (IsAskedToTrade())
        Cancel(UITextKeys::NONE, UITextKeys::UI_ERROR_DEALING_REQUEST_DECLINED);
}

// Adds one entry to the offer; nothing here takes an entry out again. The offer holds a clone with
// its own amount, so offering 5 from a stack of 20 leaves 20 in the bag.
void PlayerCharacterDealingComponent::ServerSetDealingItem(const std::string& id, int32_t amount) {
    if (!RequireState(DealingState::Dealing) || Refuse(CheckItemOffer(id, amount)))
        return;
    DealingCharacterItems offer = _dealingItems;
    // The entry is certain to be found, since CheckItemOffer has just found it under the same id.
    offer.items.emplace_back(FindInBag(*Entity(), id)->Clone())->amount = amount;
    SetDealingItems(std::move(offer));
}

// Replaces the gold offered before, and 0 withdraws it. The gold stays with its owner until the
// exchange.
void PlayerCharacterDealingComponent::ServerSetDealingGold(int32_t gold) {
    if (!RequireState(DealingState::Dealing))
        return;
    if (gold < 0)
        Refuse(UITextKeys::UI_ERROR_INVALID_DATA);
    else if (gold > Entity()->Gold())
        Refuse(UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD);
    else
        SetDealingGold(gold);
}

// Freezes this side's offer, since items and gold can be set only in the Dealing state. No call
// leads back from here except by ending the trade.
void PlayerCharacterDealingComponent::ServerLockDealing() {
    if (RequireState(DealingState::Dealing))
        SetDealingState(DealingState::LockDealing);
}

void PlayerCharacterDealingComponent::ServerConfirmDealing() {
    if (!RequireState(DealingState::LockDealing))
        return;
    // Nobody confirms an offer that may still change.
    if (Partner()->_dealingState == DealingState::Dealing) {
        Refuse(UITextKeys::UI_ERROR_INVALID_DEALING_STATE);
        return;
    }
    // The first side to confirm just waits in this state; the second one sets off the exchange.
    SetDealingState(DealingState::ConfirmDealing);
    // The partner is looked up anew, because on a host the notice sent by the line above can be
    // answered at once with a cancel.
    if (Partner() && Partner()->_dealingState == DealingState::ConfirmDealing)
        Exchange();
}

// A mere request is not cancelled here, as its state is None. After the exchange the call is
// ignored, because the outcome then rests with the callbacks made in Exchange().
void PlayerCharacterDealingComponent::ServerCancelDealing() {
    if (_dealingState != DealingState::None && !_isExchanged)
        Cancel(UITextKeys::UI_ERROR_DEALING_CANCELED, UITextKeys::UI_ERROR_DEALING_CANCELED);
}

// Watches over a running trade and ends it when the partner is gone, when either side dies or
// warps, or when they move out of reach.
void PlayerCharacterDealingComponent::EntityUpdate() {
    if (!IsServer() || _dealingState == DealingState::None || _isExchanged)
        return;
    const UITextKeys refusal = Partner() ? CheckMayTradeWith(*DealingCharacter()) : UITextKeys::UI_ERROR_NOT_ALLOWED;
    // A trade waits while either side's holdings wait for the store, and an exchange that was confirmed meanwhile is
    // made once they are stored.
    if (refusal == UITextKeys::UI_REQUEST_IN_PROGRESS)
        return;
    if (refusal != UITextKeys::NONE)
        ServerCancelDealing();
    else if (_dealingState == DealingState::ConfirmDealing && Partner()->_dealingState == DealingState::ConfirmDealing)
        Exchange();
}

void PlayerCharacterDealingComponent::OnNetworkDestroy(uint8_t reason) {
    // The state is not asked for, so a pending request ends here as well. An exchanged trade is
    // left to its callbacks, which cope with a side that has gone.
    if (IsServer() && Partner() && !_isExchanged)
        Cancel(UITextKeys::NONE, UITextKeys::UI_ERROR_DEALING_CANCELED);
}

bool PlayerCharacterDealingComponent::IsAskedToTrade() const {
    return _dealingState == DealingState::None && !_isRequester && Partner();
}

// Used for the request, its acceptance, each update and the exchange itself, so the same
// conditions hold throughout a trade.
UITextKeys PlayerCharacterDealingComponent::CheckMayTradeWith(const BasePlayerCharacterEntity& other) const {
    const BasePlayerCharacterEntity& self = *Entity();
    if (DisableDealing() || self.IsDead() || other.IsDead() || self.IsWarping() || other.IsWarping())
        return UITextKeys::UI_ERROR_NOT_ALLOWED;
    const float distance = GameInstance::Singleton()->conversationDistance;
    // Reach in one direction is enough; the trade is refused only if neither reaches the other.
    if (!Interaction::IsWithinReach(self, other, distance) && !Interaction::IsWithinReach(other, self, distance))
        return UITextKeys::UI_ERROR_CHARACTER_IS_TOO_FAR;
    // Holdings come last on purpose: EntityUpdate waits while they are in progress, and a death or
    // too great a distance must still end the trade during that wait.
    if (const UITextKeys refusal = self.HoldingsRefusal(); refusal != UITextKeys::NONE)
        return refusal;
    return other.HoldingsRefusal();
}

UITextKeys PlayerCharacterDealingComponent::CheckItemOffer(const std::string& id, int32_t amount) const {
    const CharacterItem* owned = FindInBag(*Entity(), id);
    if (!owned)
        return UITextKeys::UI_ERROR_ITEM_NOT_FOUND;
    if (owned->IsLocked())
        return UITextKeys::UI_ERROR_ITEM_IS_LOCKED;
    // An entry can be offered only once. After 5 of a stack are offered, a further 3 of it are
    // refused rather than added, so the offers from one stack cannot add up to more than it holds.
    if (amount < 1 || std::ranges::count(_dealingItems.items, id, &CharacterItem::id) > 0)
        return UITextKeys::UI_ERROR_INVALID_DATA;
    return amount > owned->amount ? UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS : UITextKeys::NONE;
}

// Checks this side's whole offer against what it owns now, as gold and items may have been spent
// since they were offered. The caller must have made sure of a partner.
UITextKeys PlayerCharacterDealingComponent::CheckOfferStands() const {
    if (_dealingGold > Entity()->Gold())
        return UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD;
    for (const CharacterItemPtr& offered : _dealingItems.items) {
        const CharacterItem* owned = FindInBag(*Entity(), offered->id);
        if (!owned || !CoversOffer(*owned, *offered))
            return UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS;
    }
    // Worded for this side's owner, for whom the partner is the one without room; Exchange() sends
    // the partner its own wording.
    if (!GenericUtils::CanReceive(DealingCharacter()->Gold(), _dealingGold) || ExchangingDealingItemsWillOverwhelming())
        return UITextKeys::UI_ERROR_ANOTHER_CHARACTER_WILL_OVERWHELMING;
    return UITextKeys::NONE;
}

// NONE sends nothing and gives false, so a caller can wrap any check in this and return when it is
// true.
bool PlayerCharacterDealingComponent::Refuse(UITextKeys refusal) const {
    if (refusal != UITextKeys::NONE)
        Interaction::SendGameMessage(*Entity(), refusal);
    return refusal != UITextKeys::NONE;
}

// Being in the right state is not enough: the partner must be there too, so callers may use
// Partner() right after.
bool PlayerCharacterDealingComponent::RequireState(DealingState state) const {
    return !Refuse(_dealingState == state && Partner() ? UITextKeys::NONE : UITextKeys::UI_ERROR_INVALID_DEALING_STATE);
}

void PlayerCharacterDealingComponent::Exchange() {
    Self& partner = *Partner();
    const UITextKeys mayTrade = CheckMayTradeWith(*partner.Entity());
    // The trade is kept: both sides stay confirmed, and EntityUpdate tries again once the holdings
    // are free.
    if (mayTrade == UITextKeys::UI_REQUEST_IN_PROGRESS) {
        Refuse(mayTrade);
        partner.Refuse(mayTrade);
        return;
    }
    if (mayTrade != UITextKeys::NONE)
        return Cancel(mayTrade, mayTrade);
    // Both offers are checked before either moves, which is what lets the exchange happen whole or
    // not at all. Cancel is called on the side whose offer failed, so that each owner gets the
    // message meant for it.
    for (Self* side : {this, &partner}) {
        const UITextKeys refusal = side->CheckOfferStands();
        if (refusal == UITextKeys::UI_ERROR_ANOTHER_CHARACTER_WILL_OVERWHELMING)
            return side->Cancel(refusal, UITextKeys::UI_ERROR_WILL_OVERWHELMING);
        if (refusal != UITextKeys::NONE)
            return side->Cancel(refusal, UITextKeys::UI_ERROR_DEALING_CANCELED);
    }
    // Each call moves the caller's offer and returns what the other side received, hence the
    // crossed names.
    const Received toPartner = ExchangeDealingItemsAndGold();
    const Received toThis = partner.ExchangeDealingItemsAndGold();
    // The two hear that the trade is done, and it ends, once the exchange is kept: where the server stores it, once it
    // is stored. Until then neither side can call it off, though either may leave.
    _isExchanged = partner._isExchanged = true;
    // Holds references that can turn up empty and copies of what was received, because it may run
    // after this method has returned and after either character has left.
    auto told = [self = Ref(Entity()), other = Ref(partner.Entity()), toThis, toPartner] {
        for (const auto& [side, received] : {std::pair(self, toThis), std::pair(other, toPartner)}) {
            if (BasePlayerCharacterEntity* receiver = side.Get()) {
                for (const auto& [dataId, amount] : received.items)
                    Interaction::NotifyRewardItem(*receiver, RewardGivenType::Dealing, dataId, amount);
                GameInstance::ServerGameMessageHandlers->NotifyRewardGold(receiver->ConnectionId(),
                                                                          RewardGivenType::Dealing, received.gold);
            }
        }
        // One call ends the trade for both; the other character stands in if this one has left.
        if (BasePlayerCharacterEntity* side = self.Get() ? self.Get() : other.Get())
            side->Dealing()->StopDealing();
    };
    // Undoes the exchange, where the store refused to keep it, and tells both that the trade failed.
    auto refused = [self = Ref(Entity()), other = Ref(partner.Entity()), toThis, toPartner] {
        if (self.Get() && other.Get())
            Undo(*self.Get(), *other.Get(), toThis, toPartner);
        for (const Ref<BasePlayerCharacterEntity>& side : {self, other})
            if (BasePlayerCharacterEntity* character = side.Get())
                Interaction::SendGameMessage(*character, UITextKeys::UI_ERROR_DEALING_CANCELED);
        if (BasePlayerCharacterEntity* side = self.Get() ? self.Get() : other.Get())
            side->Dealing()->StopDealing();
    };
    // The manager decides which callback runs, and gets the ids of the entries that now hold the
    // received items. Without a manager the trade is reported and ended at once.
    if (BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton())
        manager->OnDealingExchanged(*Entity(), *partner.Entity(), std::move(told), std::move(refused), toThis.heldIn,
                                    toPartner.heldIn);
    else
        told();
}

void PlayerCharacterDealingComponent::Cancel(UITextKeys ownMessage, UITextKeys partnerMessage) {
    // Fetched before StopDealing(), which cuts the link and would leave nobody to tell.
    const Self* partner = Partner();
    StopDealing();
    Refuse(ownMessage);
    if (partner)
        partner->Refuse(partnerMessage);
}

} // namespace Orvane
