/*
 * Plays a whole trade between two connected players from their clients' side and reports whether
 * it was done, called off or left in doubt. OfTheGame finds the numbers under which the dealing
 * calls travel, Listen turns the server's calls into each side's `dealt` record, and Trade sends
 * its calls and waits for that record to change. Listen must therefore have run for both sides
 * before Trade, and `wait` has to keep both clients receiving.
 */
#include "TradeDriver.h"

#include "engine/net/NetGameManager.h"
#include "engine/net/objects/NetIdentity.h"
#include "engine/net/objects/NetObjects.h"
#include "engine/scene/Assets.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "network/GameNetworkingConsts.h"
#include "network/messages/Notices.h"
#include "records/entries/CharacterItem.h"
#include "world/trade/DealingCharacterItems.h"

#include <algorithm>
#include <iostream>

namespace Orvane::MMO::Testing {

// Takes the call numbers from an instance of a player's character, so they follow the game's own
// elements instead of being repeated here. Only numbers are kept, so the copy can be destroyed
// before they are returned.
DealingCalls DealingCalls::OfTheGame() {
    auto* copy = Engine::Instantiate(*Assets::Load<SceneObject>("entities/players/warrior"));
    auto& identity = *copy->GetComponent<Engine::NetIdentity>();
    const auto calls = copy->GetComponent<BasePlayerCharacterEntity>()->Dealing()->RemoteCalls();
    const auto of = [&](const Engine::NetElement& call) { return identity.ElementIndex(call).value(); };
    const DealingCalls found{.sendRequest = of(calls.sendDealingRequest),
                             .accept = of(calls.acceptDealingRequest),
                             .setItem = of(calls.setDealingItem),
                             .setGold = of(calls.setDealingGold),
                             .lock = of(calls.lockDealing),
                             .confirm = of(calls.confirmDealing),
                             .cancel = of(calls.cancelDealing),
                             .receiveRequest = of(calls.receiveDealingRequest),
                             .updateState = of(calls.updateDealingState),
                             .updateAnotherState = of(calls.updateAnotherDealingState),
                             .updateGold = of(calls.updateDealingGold),
                             .updateItems = of(calls.updateDealingItems)};
    Engine::Destroy(copy);
    return found;
}

// The handlers hold `side` by reference, so it must stay in place for as long as the client may
// call them. The call numbers are copied, so they do not depend on the driver.
void TradeDriver::Listen(TradeSide& side, Engine::NetClient& client) const {
    side.client = &client;
    side.dealt = {};
    // The calls that the server makes to the character's owner, of its trade.
    client.RegisterMessage(Engine::LayerMessage::ELEMENT, [calls = calls, &side](Engine::MessageContext& message) {
        // The fields are read in the order they were written: object, call, then the call's
        // argument. Calls for another object are dropped here, and calls not listed below are
        // ignored.
        if (message.reader.Read<Engine::NetObjectId>() != side.objectId)
            return;
        const auto call = message.reader.Read<uint16_t>();
        Dealt& dealt = side.dealt;
        if (call == calls.receiveRequest) {
            dealt.askedBy = message.reader.Read<uint32_t>();
        } else if (call == calls.updateState) {
            dealt.state = message.reader.Read<DealingState>();
            // Stays true once None has been received, until `dealt` is reset. The state alone
            // could not tell a trade that has ended from one that has not begun.
            dealt.isOver = dealt.isOver || dealt.state == DealingState::None;
        } else if (call == calls.updateAnotherState) {
            dealt.otherState = message.reader.Read<DealingState>();
        } else if (call == calls.updateGold) {
            dealt.gold = message.reader.Read<int32_t>();
        } else if (call == calls.updateItems) {
            // Each update replaces the list, so hearing the same items twice does not double them.
            dealt.itemIds.clear();
            for (const CharacterItemPtr& item : message.reader.Read<DealingCharacterItems>().items)
                dealt.itemIds.push_back(item->id);
        }
    });
    // Rewards are given for other reasons too, so only those marked as Dealing count. Trade takes
    // a count above 0 as the sign that the other side's goods arrived.
    const auto onReward = [&side](RewardGivenType givenType) {
        if (givenType == RewardGivenType::Dealing)
            ++side.dealt.received;
    };
    client.RegisterMessage(GameNetworkingConsts::NotifyRewardGold, [onReward](Engine::MessageContext& message) {
        onReward(message.reader.Read<RewardNotice>().givenType);
    });
    client.RegisterMessage(GameNetworkingConsts::NotifyRewardItem, [onReward](Engine::MessageContext& message) {
        onReward(message.reader.Read<DataRewardNotice>().givenType);
    });
}

// Picks kinds that are not carried yet and do not stack, which suits the single piece that Trade
// offers. The result is shorter than `count` when too few kinds qualify.
std::vector<int32_t> TradeDriver::KindsToTrade(const std::set<int32_t>& carried, size_t count) {
    std::vector<int32_t> kinds;
    for (const auto& [dataId, item] : GameInstance::Items) {
        if (kinds.size() == count)
            break;
        if (!carried.contains(dataId) && item->maxStack <= 1)
            kinds.push_back(dataId);
    }
    return kinds;
}

// The first offer is the asker's and the second the partner's. A side that is not ready, or an
// offer of nothing, returns before anything is sent or counted.
TradeDriver::Traded TradeDriver::Trade(TradeSide& asker, TradeSide& partner, const std::array<Offer, 2>& offers) const {
    Traded traded;
    const std::array sides{&asker, &partner};
    if (std::ranges::any_of(
            sides,
            [](const TradeSide* side) { return !side->objectId || !side->client || !side->client->IsConnected(); }) ||
        std::ranges::any_of(offers, [](const Offer& made) { return made.gold == 0 && !made.itemId; }))
        return traded;
    const auto send = [](TradeSide& side, uint16_t call, const auto&... arguments) {
        side.client->Send({}, Engine::LayerMessage::ELEMENT, *side.objectId, call, arguments...);
    };
    const auto each = [&](const std::function<bool(const TradeSide&)>& condition) {
        return std::ranges::all_of(sides, [&](const TradeSide* side) { return condition(*side); });
    };
    // Both of these are true as soon as one side meets them: one lost connection cuts the trade
    // off, and one side's news of the end makes it over.
    const auto isCutOff = [&] { return !each([](const TradeSide& side) { return side.client->IsConnected(); }); };
    const auto isOver = [&] { return !each([](const TradeSide& side) { return !side.dealt.isOver; }); };
    // Counts only the trades called off; the other two outcomes are counted where they are found,
    // together with their gold.
    const auto end = [&](Outcome outcome) {
        traded.outcome = outcome;
        if (outcome == Outcome::CalledOff)
            for (TradeSide* side : sides)
                ++side->tradesCalledOff;
        return traded;
    };
    // Called off before either confirmed, the trade changes nothing.
    const auto callOff = [&] {
        if (isCutOff() || each([](const TradeSide& side) { return side.dealt.state == DealingState::None; }))
            return end(Outcome::CalledOff);
        // The asker's cancel ends the trade for both. The wait's result is dropped because the
        // outcome is the same, but it lets both sides hear the end before another trade resets
        // their records.
        send(asker, calls.cancel);
        (void)wait(5, [&] { return isCutOff() || each([](const TradeSide& side) { return side.dealt.isOver; }); });
        return end(Outcome::CalledOff);
    };
    // Clears the end and the rewards of an earlier trade, which would otherwise pass for this
    // one's.
    for (TradeSide* side : sides)
        side->dealt = {};
    send(asker, calls.sendRequest, *partner.objectId);
    // A lost connection ends the wait early, so it is checked again afterwards. Nothing has been
    // accepted yet, so there is no trade to cancel.
    if (!wait(12, [&] { return isCutOff() || partner.dealt.askedBy == asker.objectId; }) || isCutOff())
        return end(Outcome::CalledOff);
    send(partner, calls.accept);
    if (!wait(12,
              [&] {
                  return isCutOff() || isOver() ||
                         each([](const TradeSide& side) { return side.dealt.state == DealingState::Dealing; });
              }) ||
        isCutOff() || isOver())
        return callOff();
    for (size_t i = 0; i < sides.size(); ++i) {
        if (offers[i].itemId)
            send(*sides[i], calls.setItem, *offers[i].itemId, int32_t{1});
        if (offers[i].gold > 0)
            send(*sides[i], calls.setGold, offers[i].gold);
        send(*sides[i], calls.lock);
    }
    // Each side must have heard of both locks, so four states have to arrive before either side
    // confirms.
    const auto isLocked = [](const TradeSide& side) {
        return side.dealt.state == DealingState::LockDealing && side.dealt.otherState == DealingState::LockDealing;
    };
    if (!wait(12, [&] { return isCutOff() || isOver() || each(isLocked); }) || isCutOff() || isOver() ||
        // An item that the server did not hold where the player had it is not on offer, and a side that offers
        // nothing would hear nothing of the trade's end.
        !each([](const TradeSide& side) { return side.dealt.gold > 0 || !side.dealt.itemIds.empty(); }))
        return callOff();
    // Taken from what the server reported on offer, not from `offers`, and copied before the
    // confirmations so that later updates cannot change it.
    traded.gold = {asker.dealt.gold, partner.dealt.gold};
    traded.itemIds = {asker.dealt.itemIds, partner.dealt.itemIds};
    send(asker, calls.confirm);
    send(partner, calls.confirm);
    // Flushed first so that the confirmations are not still queued when the callback runs,
    // whatever it does to the connections.
    if (onConfirmed) {
        asker.client->Flush();
        partner.client->Flush();
        onConfirmed();
    }
    (void)wait(12, [&] {
        // Unlike the earlier waits, one lost connection does not end this one, as the other side
        // may still hear how the trade ended.
        return each([](const TradeSide& side) { return side.dealt.isOver || !side.client->IsConnected(); });
    });
    const bool isDone = each([](const TradeSide& side) { return side.dealt.isOver && side.dealt.received > 0; });
    // True when some side heard the end but received nothing. If the asker was rewarded and the
    // partner was cut off, neither this nor `isDone` holds, and the trade is in doubt.
    const bool isCalledOff = !each([](const TradeSide& side) { return !side.dealt.isOver || side.dealt.received > 0; });
    if (isDone) {
        // With 30 from the asker and 10 from the partner, the asker changes by -20 and the partner
        // by +20, so their sum stays the same.
        asker.gold += traded.gold[1] - traded.gold[0];
        partner.gold += traded.gold[0] - traded.gold[1];
        for (TradeSide* side : sides)
            ++side->tradesDone;
        return end(Outcome::Done);
    }
    if (isCalledOff)
        return end(Outcome::CalledOff);
    for (TradeSide* side : sides) {
        // The expected gold is left as it was, and each side notes how far it may be off: 20 for
        // offers of 30 and 10, whichever way the trade went.
        side->tradeGoldInDoubt += std::abs(traded.gold[0] - traded.gold[1]);
        ++side->tradesInDoubt;
    }
    std::cout << "  a trade of " << asker.name << "'s and " << partner.name << "'s was cut off\n";
    return end(Outcome::InDoubt);
}

} // namespace Orvane::MMO::Testing
