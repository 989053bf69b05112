/*
 * Holds one side's link to its partner, its state and its offer, and tells both owners of changes.
 * Two sides count as partners only while each points at the other, and most methods go through
 * that test. The server checks an offer before it is moved here; the methods at the end run for
 * the owning client and pass the news to its screens.
 */
#include "world/trade/PlayerCharacterDealingComponent.h"

#include "core/GenericUtils.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "network/BaseGameNetworkManager.h"
#include "network/handlers/IServerGameMessageHandlers.h"
#include "records/rules/CharacterDataExtensions.h"
#include "world/Interaction.h"

#include <unordered_map>

namespace Orvane {

// Either switch is enough. Without a current map only the game's setting counts.
bool PlayerCharacterDealingComponent::DisableDealing() const {
    const BaseMapInfo* map = BaseGameNetworkManager::CurrentMapInfo();
    return GameInstance::Singleton()->disableDealing || (map && map->DisableDealing());
}

BasePlayerCharacterEntity* PlayerCharacterDealingComponent::DealingCharacter() const {
    // Only a request can lapse, as any state but None turns the clock off. With a duration of 30,
    // a request made at 100 is gone from 130 on, while an accepted trade may last.
    const bool hasLapsed = _dealingState == DealingState::None && Time::UnscaledNow() - _dealingCharacterTime >=
                                                                      GameInstance::Singleton()->dealingRequestDuration;
    return hasLapsed ? nullptr : _dealingCharacter.Get();
}

// Sets one direction only. Until the other side is pointed back, Partner() gives null for both.
void PlayerCharacterDealingComponent::SetDealingCharacter(BasePlayerCharacterEntity* character) {
    _dealingCharacter = character;
    _dealingCharacterTime = Time::UnscaledNow();
}

// The partner's owner is told only while the link is mutual, which is why StopDealing() sends
// those notices itself.
void PlayerCharacterDealingComponent::SetDealingState(DealingState state) {
    _dealingState = state;
    CallOwnerUpdateDealingState(state);
    if (Self* partner = Partner())
        partner->CallOwnerUpdateAnotherDealingState(state);
}

void PlayerCharacterDealingComponent::SetDealingGold(int32_t gold) {
    _dealingGold = gold;
    CallOwnerUpdateDealingGold(gold);
    if (Self* partner = Partner())
        partner->CallOwnerUpdateAnotherDealingGold(gold);
}

void PlayerCharacterDealingComponent::SetDealingItems(DealingCharacterItems items) {
    _dealingItems = std::move(items);
    // The whole offer is sent each time, not just the entry that was added.
    CallOwnerUpdateDealingItems(_dealingItems);
    if (Self* partner = Partner())
        partner->CallOwnerUpdateAnotherDealingItems(_dealingItems);
}

bool PlayerCharacterDealingComponent::ExchangingDealingItemsWillOverwhelming() const {
    // Without a partner the answer is true, so that an offer with nobody to take it counts as one
    // that does not fit.
    return !DealingCharacter() || IncreasingItemsWillOverwhelming(*DealingCharacter(), _dealingItems.items);
}

PlayerCharacterDealingComponent::Received PlayerCharacterDealingComponent::ExchangeDealingItemsAndGold() {
    Received received;
    BasePlayerCharacterEntity* receiver = DealingCharacter();
    if (!receiver)
        return received;
    BasePlayerCharacterEntity& giver = *Entity();
    // Totals the receiver's items by entry id. Taken before and after the move, the two totals
    // show which entries grew.
    const auto amountsById = [receiver] {
        std::unordered_map<std::string, int32_t> amounts;
        for (const CharacterItemPtr& item : receiver->NonEquipItems()) {
            if (NotEmptySlot(item))
                amounts[item->id] += item->amount;
        }
        return amounts;
    };
    const std::unordered_map<std::string, int32_t> had = amountsById();
    for (const CharacterItemPtr& offered : _dealingItems.items) {
        // The amount and the clone below are taken before IncreaseItems is handed the offered
        // instance, so the record does not depend on what becomes of that instance.
        const int32_t amount = offered->amount;
        const int index = IndexOfNonEquipItem(giver, offered->id);
        // An entry that is gone or too small is skipped, and the rest of the offer still moves.
        if (index < 0 || amount < 1 || IsEmptySlot(giver.NonEquipItems()[index]) ||
            giver.NonEquipItems()[index]->amount < amount)
            continue;
        CharacterItemPtr given = offered->Clone();
        // Taken only once the receiver holds it, so that an item which cannot be given stays with its giver.
        if (!IncreaseItems(*receiver, offered))
            continue;
        DecreaseItemsByIndex(giver, index, amount);
        received.items.emplace_back(offered->dataId, amount);
        given->amount = amount;
        received.given.push_back(std::move(given));
    }
    FillEmptySlots(giver);
    FillEmptySlots(*receiver);
    for (const auto& [id, amount] : amountsById()) {
        const auto before = had.find(id);
        // A stack that went from 10 to 15 is listed, and so is an id that was not there before; an
        // unchanged one is not.
        if (before == had.end() || before->second < amount)
            received.heldIn.push_back(id);
    }

    // The gold is not checked here: CheckOfferStands() must have passed first, or the giver could
    // fall below zero.
    giver.SetGold(giver.Gold() - _dealingGold);
    receiver->SetGold(GenericUtils::Increase(receiver->Gold(), _dealingGold));
    received.gold = _dealingGold;
    return received;
}

// The items are emptied without a notice, while the state and the gold go through their setters
// and are sent.
void PlayerCharacterDealingComponent::ClearDealingData() {
    _dealingItems.items.clear();
    SetDealingState(DealingState::None);
    SetDealingGold(0);
}

void PlayerCharacterDealingComponent::StopDealing() {
    // The two part first: on a host the screen answers a notice at once, with a cancel that must find nothing to do.
    Self* partner = Partner();
    // The partner was fetched before this loop because it cannot be found afterwards. It may be
    // null, and then only this side is reset.
    for (Self* side : {partner, this}) {
        if (side) {
            side->SetDealingCharacter(nullptr);
            side->_dealingState = DealingState::None;
            side->_isExchanged = false;
        }
    }
    // With the links cut, the setters reach just each side's own owner, so the news about the
    // other side is sent explicitly.
    for (Self* side : {partner, this}) {
        if (side) {
            side->ClearDealingData();
            side->CallOwnerUpdateAnotherDealingState(DealingState::None);
            side->CallOwnerUpdateAnotherDealingGold(0);
        }
    }
}

PlayerCharacterDealingComponent* PlayerCharacterDealingComponent::Partner() const {
    const BasePlayerCharacterEntity* other = DealingCharacter();
    // If A still points at B while B has turned to C, A has no partner. Lapsing is judged by this
    // side's clock alone.
    return other && other->Dealing()->_dealingCharacter.Get() == Entity() ? other->Dealing() : nullptr;
}

void PlayerCharacterDealingComponent::TargetReceiveDealingRequest(uint32_t objectId) {
    // If the client does not know the requester's object, no dialog is shown.
    if (auto* requester = Manager()->Objects().Find<BasePlayerCharacterEntity>(objectId))
        onShowDealingRequestDialog.Raise(requester);
}

void PlayerCharacterDealingComponent::TargetAcceptedDealingRequest(uint32_t objectId) {
    if (auto* partner = Manager()->Objects().Find<BasePlayerCharacterEntity>(objectId))
        onShowDealingDialog.Raise(partner);
}

void PlayerCharacterDealingComponent::TargetUpdateDealingState(DealingState state) {
    // The state is kept as well as announced, since GetDealingState() is also read on the client;
    // gold and items are only passed on to the screens.
    _dealingState = state;
    onUpdateDealingState.Raise(state);
}

} // namespace Orvane
