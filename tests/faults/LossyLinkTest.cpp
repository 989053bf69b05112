#include "faults/FaultTest.h"
#include "network/handlers/IClientChatHandlers.h"
#include "support/LossyRelay.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

namespace Orvane {
namespace {

using Testing::Device;
using Testing::InRealTime;
using Testing::RemoteDevice;

constexpr Vector3 ALICE_GOES_TO{4, 0, 4};
constexpr Vector3 BOB_GOES_TO{-3, 0, 2};
constexpr Vector3 CID_GOES_TO{-3, 0, 0};

/// What one device sees of everybody: where each stands, and what each of them carries as far as it is shown.
struct Sight : Engine::WireRecord<Sight> {
    std::vector<Vector3> positions;
    std::vector<int32_t> holdings;

    void Transfer(auto& wire) { wire.Values(positions, holdings); }
};

Sight Look() {
    Sight sight;
    for (const char* id : {"Alice", "Bob", "Cid"}) {
        const BasePlayerCharacterEntity* character = Device::Seen(id);
        sight.positions.push_back(character ? character->Owner().Position() : Vector3(0, -1000, 0));
        if (character && character == Device::Own())
            sight.holdings = {character->Gold(), Device::Pebbles(*character)};
    }
    return sight;
}

/// Alice hosts here; Bob and Cid play in processes of their own, and reach her only through a bad network, from the
/// moment that they knock.
class LossyLink : public Device {
protected:
    /// Says what each device sees if the condition does not come to hold.
    void Wait(const std::function<bool()>& condition, std::source_location where = std::source_location::current()) {
        try {
            InRealTime(condition, 30, [this] { relay->Pump(); }, where);
        } catch (const std::runtime_error&) {
            const auto look = [](Device&) { return Look(); };
            const auto dropped = [](Device& device) {
                return device.wasDisconnected
                           ? fmt::format(", and has been disconnected (reason {}, error {}), connected at {:.2f} s and "
                                         "disconnected at {:.2f} s, now {:.2f} s",
                                         device.disconnection.first, device.disconnection.second,
                                         device.connectionTimes.first, device.connectionTimes.second,
                                         device.SecondsSinceSetUp())
                           : std::string();
            };
            const auto told = [](Device& device) { return device.messages; };
            const std::tuple<Sight, std::string, std::vector<std::string>> views[] = {
                {look(*this), dropped(*this), told(*this)},
                {bob.Do(look), bob.Do(dropped), bob.Do(told)},
                {cid.Do(look), cid.Do(dropped), cid.Do(told)}};
            for (const auto& [sight, disconnection, messages] : views) {
                std::string seen;
                for (const Vector3& at : sight.positions)
                    seen += fmt::format("({}, {}, {}) ", at.x, at.y, at.z);
                ADD_FAILURE() << "A device sees them at " << seen << "and holds "
                              << testing::PrintToString(sight.holdings) << ", was told "
                              << testing::PrintToString(messages) << disconnection;
            }
            for (const char* id : {"Bob", "Cid"}) {
                if (const BasePlayerCharacterEntity* character = Seen(id)) {
                    const PlayerCharacterDealingComponent& dealing = *character->Dealing();
                    ADD_FAILURE() << "The host has " << id << " dealing with "
                                  << (dealing.DealingCharacter() ? dealing.DealingCharacter()->Id() : "nobody")
                                  << " in state " << static_cast<int>(dealing.GetDealingState())
                                  << (character->IsDead() ? ", dead" : "")
                                  << (character->IsWarping() ? ", warping" : "");
                }
            }
            throw;
        }
    }

    std::unique_ptr<Testing::LossyRelay> relay;
    RemoteDevice bob;
    RemoteDevice cid;
};

TEST_F(LossyLink, AHostAndTwoClientsEndInTheSameState) {
    const uint64_t seed = Testing::FaultSeed();
    Start(StartType::Host, "Alice", 0);
    relay = std::make_unique<Testing::LossyRelay>(manager->Server().Port(), seed, Testing::LossyRelay::Faults{});
    for (auto [guest, name] : {std::pair(&bob, "Bob"), std::pair(&cid, "Cid")}) {
        guest->Do([](Device& device, std::string name, int port) { device.Start(StartType::Client, name, port); },
                  std::string(name), int{relay->Port()});
    }
    const auto everybodySeen = [](Device&) { return IsPlaying() && Seen("Alice") && Seen("Bob") && Seen("Cid"); };
    Wait([&] { return everybodySeen(*this) && bob.Do(everybodySeen) && cid.Do(everybodySeen); });
    player = Own();

    // They walk and chat, then Bob and Cid trade: each line is heard once, and the trade's steps arrive in order.
    // One at a time, lest they walk into each other where they stand at first. A guest has arrived once the host
    // sees it there too: the host decides whether two traders stand near enough, and hears of a walk late.
    const auto arrived = [](Device&, std::string id, Vector3 there) {
        return Seen(id) && Math::Distance(Seen(id)->Owner().Position(), there) < 0.5f;
    };
    player->PointClickMovement(ALICE_GOES_TO);
    Wait([&] { return arrived(*this, "Alice", ALICE_GOES_TO); });
    bob.Do([](Device&) { Own()->PointClickMovement(BOB_GOES_TO); });
    Wait([&] { return bob.Do(arrived, "Bob", BOB_GOES_TO) && arrived(*this, "Bob", BOB_GOES_TO); });
    cid.Do([](Device&) { Own()->PointClickMovement(CID_GOES_TO); });
    Wait([&] { return cid.Do(arrived, "Cid", CID_GOES_TO) && arrived(*this, "Cid", CID_GOES_TO); });

    // Then they chat, and Bob and Cid trade: each line is heard once, and the trade's steps arrive in order.
    bob.Do([](Device&) {
        for (const char* line : {"one", "two", "three"})
            GameInstance::ClientChatHandlers->SendChatMessage(
                {.channel = ChatChannel::Global, .message = line, .senderName = "Bob"});
    });
    bob.Do([](Device&, uint32_t cid) { Own()->Dealing()->CallServerSendDealingRequest(cid); }, Seen("Cid")->ObjectId());
    Wait([] { return Seen("Cid")->Dealing()->DealingCharacter() == Seen("Bob"); });
    cid.Do([](Device&) { Own()->Dealing()->CallServerAcceptDealingRequest(); });
    Wait([] { return Seen("Bob")->Dealing()->GetDealingState() == DealingState::Dealing; });
    bob.Do([](Device&) {
        Own()->Dealing()->CallServerSetDealingItem(Own()->NonEquipItems()[0]->id, 3);
        Own()->Dealing()->CallServerSetDealingGold(100);
        Own()->Dealing()->CallServerSetDealingGold(200);
        Own()->Dealing()->CallServerLockDealing();
    });
    cid.Do([](Device&) { Own()->Dealing()->CallServerLockDealing(); });
    Wait([] {
        return Seen("Bob")->Dealing()->GetDealingState() == DealingState::LockDealing &&
               Seen("Cid")->Dealing()->GetDealingState() == DealingState::LockDealing;
    });
    bob.Do([](Device&) { Own()->Dealing()->CallServerConfirmDealing(); });
    cid.Do([](Device&) { Own()->Dealing()->CallServerConfirmDealing(); });
    Wait([] { return !Seen("Bob")->IsDealing(); });

    const std::vector<int32_t> expected[] = {{1500, 10}, {1300, 7}, {1700, 13}};
    const auto settled = [](Device&, std::vector<int32_t> holdings) {
        const Sight sight = Look();
        return sight.holdings == holdings && Math::Distance(sight.positions[0], ALICE_GOES_TO) < 0.5f &&
               Math::Distance(sight.positions[1], BOB_GOES_TO) < 0.5f &&
               Math::Distance(sight.positions[2], CID_GOES_TO) < 0.5f;
    };
    Wait([&] { return settled(*this, expected[0]) && bob.Do(settled, expected[1]) && cid.Do(settled, expected[2]); });
    const auto heard = [](Device& device) { return device.chat; };
    Wait([&] { return chat.size() == 3 && bob.Do(heard).size() == 3 && cid.Do(heard).size() == 3; });
    // A copy still on its way comes, or is lost.
    const auto lingered = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    Wait([&] { return std::chrono::steady_clock::now() >= lingered; });
    for (const std::vector<std::string>& lines : {chat, bob.Do(heard), cid.Do(heard)})
        EXPECT_THAT(lines, testing::ElementsAre("one", "two", "three"));

    // Each device comes to see everybody where the host does. A host follows a guest's own reports only to within
    // the distance at which a walk stops, and the others see what the host sees.
    Wait([&] {
        const Sight host = Look();
        return std::ranges::all_of(std::initializer_list<RemoteDevice*>{&bob, &cid}, [&](RemoteDevice* guest) {
            const Sight seen = guest->Do([](Device&) { return Look(); });
            for (size_t i = 0; i < host.positions.size(); ++i) {
                if (Math::Distance(seen.positions[i], host.positions[i]) >= 0.11f)
                    return false;
            }
            return true;
        });
    });
    EXPECT_EQ(Seen("Bob")->Gold(), 1300);
    EXPECT_EQ(Pebbles(*Seen("Cid")), 13);

    const Testing::LossyRelay::Counts& totals = relay->Totals();
    std::cout << fmt::format("{} datagrams: {} lost, {} sent twice, {} overtaken", totals.received, totals.lost,
                             totals.duplicated, totals.overtaken)
              << std::endl;
    EXPECT_GT(totals.lost, 0);
    EXPECT_GT(totals.duplicated, 0);
    EXPECT_GT(totals.overtaken, 0);

    for (RemoteDevice* guest : {&bob, &cid})
        guest->Do([](Device& device) { device.manager->StopHost(); });
    Wait([] { return !Seen("Bob") && !Seen("Cid"); });
}

} // namespace
} // namespace Orvane
