/*
 * Plays trades between two characters through the server calls of their dealing components, then
 * compares gold, items and messages. Meet has to come first; Open then sends and accepts a
 * request, and Agree goes on through offers and locks to the first confirmation. Agree stops one
 * confirmation short, so a test can alter the world just before the exchange would happen.
 */
#include "world/WorldTest.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

namespace Orvane {
namespace {

/// Alice has 100 gold and 5 wood, Bob 50 gold and a sword. The host's client owns both, so that it can call for both.
class Trade : public WorldTest {
protected:
    // The settings are spliced into a JSON object after another member, so they must begin with a
    // comma.
    void Meet(std::string_view settings = {}) {
        Start(settings);
        bob = AddGuest("Bob").entity;
        bob->Identity().SetOwner(player->ConnectionId());
        player->SetGold(100);
        bob->SetGold(50);
        Give(*player, "items/wood", 5);
        Give(*bob, "items/sword");
    }

    PlayerCharacterDealingComponent& Alice() const { return *player->Dealing(); }
    PlayerCharacterDealingComponent& Bob() const { return *bob->Dealing(); }
    // Reads slot 0, so it holds only while the wood is the first item in the player's bag.
    std::string WoodId() const { return player->NonEquipItems()[0]->id; }

    void Open() const {
        Alice().CallServerSendDealingRequest(bob->ObjectId());
        Bob().CallServerAcceptDealingRequest();
    }

    /// 3 wood and 30 gold for the sword, with only Bob's confirmation to come.
    void Agree() const {
        // The order matters: offers are final once locked, and a confirmation counts only after
        // both sides have locked.
        Open();
        Alice().CallServerSetDealingItem(WoodId(), 3);
        Alice().CallServerSetDealingGold(30);
        Bob().CallServerSetDealingItem(bob->NonEquipItems()[0]->id, 1);
        Alice().CallServerLockDealing();
        Bob().CallServerLockDealing();
        Alice().CallServerConfirmDealing();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(Alice().GetDealingState(), DealingState::ConfirmDealing);
    }

    // One text for all three counts, so a failed comparison shows everything that moved.
    static std::string Holdings(const BasePlayerCharacterEntity& character) {
        return fmt::format("{} gold, {} wood, {} sword", character.Gold(),
                           CountNonEquipItems(character, DataIdOf("items/wood")),
                           CountNonEquipItems(character, DataIdOf("items/sword")));
    }

    Ref<BasePlayerCharacterEntity> bob;
};

TEST_F(Trade, BothOffersChangeHandsAndALateCancelIsHarmless) {
    Meet();
    Agree();
    Bob().CallServerConfirmDealing();
    // The trade ended with Bob's confirmation, so this must neither undo it nor send a message.
    // Alice ends with 100 - 30 = 70 gold and 5 - 3 = 2 wood.
    Alice().CallServerCancelDealing();
    EXPECT_EQ(Message(), UITextKeys::NONE);
    EXPECT_EQ(Holdings(*player), "70 gold, 2 wood, 1 sword");
    EXPECT_EQ(Holdings(*bob), "80 gold, 3 wood, 0 sword");
    EXPECT_FALSE(player->IsDealing() || bob->IsDealing());
}

TEST_F(Trade, OnlyTheOneAskedAcceptsAndOnlyInTime) {
    Meet();
    // Asking oneself is answered as if no such character existed. Message also empties the list,
    // so each refusal is read before the next one is provoked.
    Alice().CallServerSendDealingRequest(player->ObjectId());
    EXPECT_EQ(Message(), UITextKeys::UI_ERROR_CHARACTER_NOT_FOUND);
    Alice().CallServerSendDealingRequest(bob->ObjectId());
    Alice().CallServerAcceptDealingRequest();
    EXPECT_EQ(Message(), UITextKeys::UI_ERROR_CANNOT_ACCEPT_DEALING_REQUEST);
    // Five seconds outlast the request, so even Bob, who was asked, is now refused.
    StepSeconds(5);
    Bob().CallServerAcceptDealingRequest();
    EXPECT_EQ(Message(), UITextKeys::UI_ERROR_CANNOT_ACCEPT_DEALING_REQUEST);
    Move(*bob, {20, 0, 0});
    Alice().CallServerSendDealingRequest(bob->ObjectId());
    EXPECT_EQ(Message(), UITextKeys::UI_ERROR_CHARACTER_IS_TOO_FAR);
}

TEST_F(Trade, NobodyTradesWhereTheGameForbidsIt) {
    Meet(R"(, "disableDealing": true)");
    Alice().CallServerSendDealingRequest(bob->ObjectId());
    EXPECT_EQ(Message(), UITextKeys::UI_ERROR_NOT_ALLOWED);
    // The refused request leaves no trace on Bob's side.
    EXPECT_EQ(Bob().DealingCharacter(), nullptr);
}

TEST_F(Trade, ALockedItemIsNotOffered) {
    Meet();
    Open();
    // Locked only after the trade has opened, so the check has to happen when the item is offered.
    player->NonEquipItems()[0]->Lock(60);
    Alice().CallServerSetDealingItem(WoodId(), 1);
    EXPECT_EQ(Message(), UITextKeys::UI_ERROR_ITEM_IS_LOCKED);
    EXPECT_TRUE(Alice().DealingItems().items.empty());
}

TEST_F(Trade, AnOfferHoldsOnlyWhatIsOwnedAndIsFinalOnceLocked) {
    Meet();
    Open();
    // Both values lie just outside what Alice can offer, 0 to 100, so her offer stays at 0.
    for (const int32_t gold : {-1, 101})
        Alice().CallServerSetDealingGold(gold);
    // 0 and 6 are refused, as she owns 5. The first 4 is taken, and repeating it adds no second
    // entry.
    for (const int32_t amount : {0, 6, 4, 4})
        Alice().CallServerSetDealingItem(WoodId(), amount);
    Alice().CallServerLockDealing();
    Alice().CallServerSetDealingGold(1);
    Alice().CallServerConfirmDealing();
    EXPECT_EQ(Alice().DealingGold(), 0);
    ASSERT_EQ(Alice().DealingItems().items.size(), 1);
    EXPECT_EQ(Alice().DealingItems().items[0]->amount, 4);
    EXPECT_EQ(Alice().GetDealingState(), DealingState::LockDealing) << "Bob's offer may still change";
}

TEST_F(Trade, NothingMovesWhenAnOfferNoLongerStands) {
    Meet();
    // Each change comes after Alice has confirmed and breaks one condition: 29 gold is less than
    // the 30 offered, 2 wood less than the 3, and 30 more gold would overflow a purse at
    // INT32_MAX. The altered sword keeps its id, so matching ids alone is not enough. Warping
    // comes last because the loop never switches it off again.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"spent gold", [&] { player->SetGold(29); }},
        {"used wood", [&] { player->NonEquipItems()[0]->amount = 2; }},
        {"altered sword", [&] { ++bob->NonEquipItems()[0]->randomSeed; }},
        {"full purse", [&] { bob->SetGold(INT32_MAX); }},
        {"warp", [&] { player->SetIsWarping(true); }},
    };
    for (const auto& [name, change] : changes) {
        player->SetGold(100);
        player->NonEquipItems()[0]->amount = 5;
        Agree();
        change();
        // Taken after the change, so that only what the confirmation moves can make a difference.
        const std::string before = Holdings(*player) + Holdings(*bob);
        Bob().CallServerConfirmDealing();
        EXPECT_EQ(Holdings(*player) + Holdings(*bob), before) << name;
        EXPECT_FALSE(player->IsDealing() || bob->IsDealing()) << name;
        // Undoes the full purse, which would otherwise make the next round fail for the wrong
        // reason.
        bob->SetGold(50);
    }
}

TEST_F(Trade, NothingMovesWhenOneSideLacksTheRoom) {
    Meet(R"(, "inventorySystem": "LimitSlots", "baseSlotLimit": 2)");
    // The sword and the pebble fill Bob's two slots, so the wood finds no room even though the
    // sword is on offer.
    Give(*bob, "items/pebble");
    Agree();
    Bob().CallServerConfirmDealing();
    EXPECT_EQ(Holdings(*player), "100 gold, 5 wood, 0 sword");
    EXPECT_EQ(Holdings(*bob), "50 gold, 0 wood, 1 sword");
}

TEST_F(Trade, AnItemThatCannotBeGivenStaysWithItsGiver) {
    Meet();
    Give(*player, "items/pebble", 4);
    Open();
    // The pebble's offer names an item that the receiver cannot be given, as one whose definition went away would.
    CharacterItemPtr wood = player->NonEquipItems()[IndexOfNonEquipItem(*player, DataIdOf("items/wood"))]->Clone();
    // Clones, so that changing the amount and the data id leaves the items in Alice's bag as they
    // are.
    CharacterItemPtr pebble = player->NonEquipItems()[IndexOfNonEquipItem(*player, DataIdOf("items/pebble"))]->Clone();
    wood->amount = 3;
    pebble->dataId = 0;
    Alice().SetDealingItems({.items = {wood, pebble}});

    // Called directly, without locks or confirmations. The result pairs data ids with amounts for
    // what really arrived: 3 wood and no pebble, so Alice still has all 4 pebbles.
    const PlayerCharacterDealingComponent::Received received = Alice().ExchangeDealingItemsAndGold();
    EXPECT_EQ(received.items, (std::vector<std::pair<int32_t, int32_t>>{{DataIdOf("items/wood"), 3}}));
    EXPECT_EQ(Holdings(*player), "100 gold, 2 wood, 0 sword");
    EXPECT_EQ(Owned("items/pebble"), 4);
    EXPECT_EQ(Holdings(*bob), "50 gold, 3 wood, 1 sword");
}

TEST_F(Trade, DeathAndLeavingCancel) {
    Meet();
    Agree();
    bob->SetCurrentHp(0);
    Step(2);
    EXPECT_FALSE(player->IsDealing());
    // Bob needs health again before a second trade can be agreed.
    bob->SetCurrentHp(1);
    Agree();
    bob->NetworkDestroy();
    // The cancellation is looked for after the game has stepped, not straight after the call.
    Step(2);
    EXPECT_FALSE(player->IsDealing());
    EXPECT_EQ(Holdings(*player), "100 gold, 5 wood, 0 sword");
}

} // namespace
} // namespace Orvane
