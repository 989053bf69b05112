/*
 * Runs trades between Alice, who hosts, and Bob, a guest in a second process, and checks that
 * goods and gold move whole or not at all. LanTrade wraps the stages of a trade in Join, Open,
 * Lock and Confirm, which build on each other in that order; Leave can break in at any of them.
 * Bob's calls run in his process through Peer, while Holdings and the trade states are read on the
 * host. Confirm returns once the trade is over, whether or not it went through, so callers compare
 * Holdings to tell.
 */
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "network/actions/ClientGenericActions.h"
#include "records/rules/CharacterDataExtensions.h"
#include "scenarios/Scenario.h"
#include "support/LanDevice.h"
#include "support/Peer.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

#include <thread>

namespace Orvane {
namespace {

using Testing::Until;

namespace Id = GameNetworkingConsts;

/// One player's device. Everybody starts with 1500 gold and 10 pebbles.
class Trader : public Testing::LanDevice {
public:
    std::optional<UITextKeys> answer;

    void SetUp() override {
        LoadGame(R"({"startGold": 1500, "startItems": [{"item": "items/pebble", "amount": 10}]})");
    }

    static PlayerCharacterDealingComponent& Dealing() { return *Own()->Dealing(); }
    // Names the pile of whichever device calls it, so inside bob.Do it is Bob's. Index 0 holds the
    // pebbles because they are the only start item.
    static std::string PebbleId() { return Own()->NonEquipItems()[0]->id; }
};

using RemoteTrader = Testing::Peer<Trader>;

/// Alice hosts in this process and trades with Bob, who plays in another, as the host sees them.
class LanTrade : public Trader {
protected:
    void Join() {
        // A host that already runs is kept, so calling Join after Leave brings back only Bob.
        if (!manager->IsServer())
            Start(StartType::Host, "Alice", 0);
        bob.Do([](Trader& device, int port) { device.Start(StartType::Client, "Bob", port); },
               int{manager->Server().Port()});
        // Both sides must be ready: the checks need Bob's character on the host, and Bob needs his
        // own before he can make a trade call.
        Until(
            [&] { return Bob() && Bob()->IsSpawned() && bob.Do([](Trader&) { return Own() && Own()->IsSpawned(); }); });
        player = Own();
        StepSeconds(0.5);
    }

    void Leave() {
        bob.Do([](Trader& device) { device.manager->StopHost(); });
        Until([&] { return !Bob(); });
        StepSeconds(0.5);
    }

    /// Bob's character on the host, or null while he is away.
    static BasePlayerCharacterEntity* Bob() {
        // Searched at each call, because the character goes when Bob leaves; don't hold the
        // pointer across Leave.
        for (BasePlayerCharacterEntity* character : World::FindAll<BasePlayerCharacterEntity>()) {
            if (character->Id() == "Bob" && character->IsSpawned())
                return character;
        }
        return nullptr;
    }

    static std::string Holdings(const BasePlayerCharacterEntity& character) {
        return fmt::format("{} gold, {} in the bank, {} pebbles", character.Gold(), character.UserGold(),
                           CountNonEquipItems(character, DataIdOf("items/pebble")));
    }

    /// Bob asks, Alice accepts, and Alice offers 3 pebbles and 100 gold.
    void Open() {
        // Alice is named by her object id, which holds in both processes, unlike a pointer.
        bob.Do([](Trader&, uint32_t alice) { Dealing().CallServerSendDealingRequest(alice); }, player->ObjectId());
        // Bob's request has to reach the host first, or Alice would have nothing to accept.
        Until([&] { return Dealing().DealingCharacter() == Bob(); });
        Dealing().CallServerAcceptDealingRequest();
        Until([&] { return Bob()->Dealing()->GetDealingState() == DealingState::Dealing; });
        Dealing().CallServerSetDealingItem(PebbleId(), 3);
        Dealing().CallServerSetDealingGold(100);
    }

    void Lock() {
        Dealing().CallServerLockDealing();
        bob.Do([](Trader&) { Dealing().CallServerLockDealing(); });
        // Bob's lock has to travel from his process, so it is his state on the host that is
        // awaited.
        Until([&] { return Bob()->Dealing()->GetDealingState() == DealingState::LockDealing; });
    }

    void Confirm() {
        Dealing().CallServerConfirmDealing();
        bob.Do([](Trader&) { Dealing().CallServerConfirmDealing(); });
        Until([&] { return !player->IsDealing(); });
        StepSeconds(0.5);
    }

    RemoteTrader bob;
};

TEST_F(LanTrade, ACheatingPartnerGetsNothingAndGoodsAndGoldAreConserved) {
    Join();
    Open();
    // A client that skips its own checks: gold it lacks or owes, too many pebbles, one entry twice, others' goods.
    bob.Do([](Trader&) {
        Dealing().CallServerSetDealingGold(-500);
        Dealing().CallServerSetDealingGold(1501);
        Dealing().CallServerSetDealingItem(PebbleId(), 11);
        Dealing().CallServerSetDealingItem(PebbleId(), 0);
        Dealing().CallServerSetDealingItem(PebbleId(), 2);
        Dealing().CallServerSetDealingItem(PebbleId(), 2);
        Dealing().CallServerSetDealingItem("not-his", 1);
        Dealing().CallServerSetDealingGold(1000);
    });
    StepSeconds(0.5);
    EXPECT_EQ(Bob()->Dealing()->DealingGold(), 1000);
    // One entry of 2 remains: 11 is more than the 10 he owns, 0 is no amount, the second 2 repeats
    // a pile already on offer, and "not-his" is no item of his.
    ASSERT_EQ(Bob()->Dealing()->DealingItems().items.size(), 1);
    EXPECT_EQ(Bob()->Dealing()->DealingItems().items[0]->amount, 2);

    // Once locked nothing changes, and gold that went to the bank meanwhile is no longer on offer.
    Lock();
    bob.Do([](Trader& device) {
        Dealing().CallServerSetDealingGold(1500);
        device.manager->Client().SendRequest(
            Id::DepositUserGold, {.gold = 600},
            [&device](const ResponseContext&, AckResponseCode, const CodeResponse& response) {
                device.answer = response.message;
            });
    });
    Until([&] { return bob.Do([](Trader& device) { return device.answer.has_value(); }); });
    // The 1500 was sent after the lock, so the offer stays at 1000.
    EXPECT_EQ(Bob()->Dealing()->DealingGold(), 1000);
    Confirm();
    // The deposit leaves Bob 1500 - 600 = 900 gold, less than the 1000 he offered. The whole
    // exchange is dropped, so Alice's 100 gold and 3 pebbles stay with her too.
    EXPECT_EQ(Holdings(*player), "1500 gold, 0 in the bank, 10 pebbles");
    EXPECT_EQ(Holdings(*Bob()), "900 gold, 600 in the bank, 10 pebbles");

    // Honest offers change hands whole.
    Open();
    bob.Do([](Trader&) {
        Dealing().CallServerSetDealingGold(200);
        Dealing().CallServerSetDealingItem(PebbleId(), 1);
    });
    Lock();
    Confirm();
    // Alice ends with 1500 - 100 + 200 gold and 10 - 3 + 1 pebbles, Bob with 900 - 200 + 100 and
    // 10 - 1 + 3. Together they still hold 3000 gold, bank included, and 20 pebbles.
    EXPECT_EQ(Holdings(*player), "1600 gold, 0 in the bank, 8 pebbles");
    EXPECT_EQ(Holdings(*Bob()), "800 gold, 600 in the bank, 12 pebbles");
    EXPECT_EQ(bob.Do([](Trader&) { return Own()->Gold(); }), 800) << "Bob's own device sees it too";
}

TEST_F(LanTrade, LeavingAtAnyStepEndsTheTradeAndMovesNothing) {
    // Each entry goes from a fresh Join to a later stage of the trade, and the loop then lets Bob
    // leave there.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"asked",
         [&] {
             bob.Do([](Trader&, uint32_t alice) { Dealing().CallServerSendDealingRequest(alice); }, player->ObjectId());
             Until([&] { return Dealing().DealingCharacter() != nullptr; });
         }},
        {"offered", [&] { Open(); }},
        {"locked",
         [&] {
             Open();
             Lock();
         }},
        {"confirmed by Alice",
         [&] {
             Open();
             Lock();
             Dealing().CallServerConfirmDealing();
             StepSeconds(0.2);
         }},
    };
    for (const auto& [step, reach] : steps) {
        SCOPED_TRACE(step);
        Join();
        const std::string before = Holdings(*player) + " / " + Holdings(*Bob());
        reach();
        // After "asked" there is only a request that nobody has accepted, so either sign of a
        // trade counts.
        EXPECT_TRUE(player->IsDealing() || Dealing().DealingCharacter());
        Leave();
        EXPECT_FALSE(player->IsDealing());
        EXPECT_EQ(Dealing().DealingCharacter(), nullptr);
        // Bob comes back with what he saved as he left.
        Join();
        EXPECT_EQ(Holdings(*player) + " / " + Holdings(*Bob()), before);
        Leave();
    }
}

TEST_F(LanTrade, APartnerWhoseDeviceDiesMidTradeTakesNothing) {
    // The silence that ends a connection is measured by the machine's clock.
    manager->timeoutSeconds = 2;
    // The timeout is set before Join, which starts the host.
    Join();
    Open();
    bob.Do([](Trader&) { Dealing().CallServerSetDealingGold(300); });
    Lock();
    // Only Bob's confirmation is now lacking, the last moment at which his loss must still stop
    // the trade.
    Dealing().CallServerConfirmDealing();
    bob.Kill();
    Until([&] {
        // Game time can outrun real time here. Without the pause, the 20 game seconds that Until
        // allows could pass before 2 real seconds of silence had.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !Bob();
    });
    EXPECT_FALSE(player->IsDealing());
    EXPECT_EQ(Holdings(*player), "1500 gold, 0 in the bank, 10 pebbles");
}

} // namespace
} // namespace Orvane
