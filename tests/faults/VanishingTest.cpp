/*
 * Kills one process of a running networked game and checks what the survivors are left with. In
 * the first test the host runs here, and a guest in a process of its own is killed at three
 * different moments, then replaced by a new one that must be able to drive and trade. In the
 * second the host is killed, and two guests must end in the home scene with their characters
 * saved. Traveller gives the devices the same field and timeout, Do runs a lambda inside another
 * process, and InRealTime waits for a condition to hold.
 */
#include "faults/FaultTest.h"
#include "network/handlers/IServerUserHandlers.h"
#include "world/features/VehicleEntity.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

namespace Orvane {
namespace {

using Testing::Device;
using Testing::InRealTime;

/// A device whose field has a cart standing by the start.
class Traveller : public Device {
public:
    // The ground box is centred at y -0.5 and is one unit high, so its top lies at y 0, level with
    // the cart at (1, 0, 1). The seat's exit is the Step child, three units along z from the cart,
    // so at (1, 0, 4).
    void SetUp() override {
        AddFiles({
            {"entities/cart.json", R"({"children": [{"name": "Step", "position": [0, 0, 3]}], "components": {
                "NetIdentity": {}, "CharacterControllerEntityMovement": {},
                "VehicleEntity": {"moveSpeedType": "BasedOnDriverMoveSpeed",
                    "seats": [{"passengingTransform": "@.", "exitTransform": "@Step"}]}}})"},
            {"scenes/field.json",
             R"({"type": "Scene", "children": [{"template": "entities/cart", "position": [1, 0, 1]},
                {"components": {"BoxCollider": {"center": [0, -0.5, 0], "size": [400, 1, 400]}}}]})"},
        });
        Device::SetUp();
        // The silence after which a peer counts as gone, by the machine's clock.
        manager->timeoutSeconds = 2;
    }

    // Searches the world of the process that calls it, so inside Do it yields that device's own
    // copy. The field must be loaded first.
    static VehicleEntity& Cart() { return *World::Find<VehicleEntity>(); }
};

using RemoteTraveller = Testing::Peer<Traveller>;

/// Alice hosts here, and Bob plays in a process that can die at any moment.
class Vanishing : public Traveller {
protected:
    void SetUp() override {
        Traveller::SetUp();
        Start(StartType::Host, "Alice", 0);
        InRealTime([] { return IsPlaying(); });
        player = Own();
    }

    // Returns without waiting for Bob to get in, so that a caller can kill him part way. The port
    // goes as an argument because the lambda runs in another process.
    RemoteTraveller& StartBob() {
        bob.emplace();
        bob->Do([](Device& device, int port) { device.Start(StartType::Client, "Bob", port); },
                int{manager->Server().Port()});
        return *bob;
    }

    void JoinBob() {
        StartBob();
        InRealTime([&] { return Seen("Bob") && bob->Do([](Device&) { return IsPlaying(); }); });
    }

    // Alice counts too: 1 means that she is alone, 2 that Bob is in.
    int Players() const { return manager->ServerUserHandlers()->PlayerCharactersCount(); }

    std::optional<RemoteTraveller> bob;
};

TEST_F(Vanishing, AClientThatDiesLeavesNoGhostAndBlocksNothing) {
    std::mt19937_64 random(Testing::FaultSeed());
    const std::pair<const char*, std::function<void()>> moments[] = {
        {"while joining",
         [&] {
             StartBob();
             // Any frame of the way in, from the first datagram to the character's spawning, which takes eight.
             const int frames = std::uniform_int_distribution(0, 8)(random);
             std::cout << "Bob dies " << frames << " frames into his join" << std::endl;
             // The pauses give Bob's process real time to answer between the host's steps. Eight
             // frames last at least 40 ms; with 0 he is killed before this loop steps the host at
             // all.
             for (int frame = 0; frame < frames; ++frame) {
                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
                 Step();
             }
         }},
        {"while trading",
         [&] {
             JoinBob();
             bob->Do([](Device&, uint32_t alice) { Own()->Dealing()->CallServerSendDealingRequest(alice); },
                     player->ObjectId());
             InRealTime([&] { return player->Dealing()->DealingCharacter() != nullptr; });
             player->Dealing()->CallServerAcceptDealingRequest();
             bob->Do([](Device&) { Own()->Dealing()->CallServerSetDealingGold(300); });
             // Bob may die only once his offer has reached the host, so that 300 gold is on the
             // table at that moment.
             InRealTime([&] { return Seen("Bob")->Dealing()->DealingGold() == 300; });
         }},
        {"while driving",
         [&] {
             JoinBob();
             bob->Do([](Device&) { Own()->CallServerEnterVehicle(Cart().ObjectId()); });
             InRealTime([] { return Cart().HasDriver(); });
             for (int frame = 0; frame < 10; ++frame) {
                 bob->Do([](Device&) { Own()->KeyMovement(Math::FORWARD, MovementState::Forward); });
                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
                 Step();
             }
         }},
    };
    // The rounds share one host, so anything that one leaves behind carries over into the next.
    for (const auto& [moment, reach] : moments) {
        SCOPED_TRACE(moment);
        reach();
        // A Bob killed early in his join may never have been seen or counted as a player; then
        // only the connection count can show that the host still holds something of him.
        bob->Kill();
        // Alice's own client is connected too.
        InRealTime([&] { return !Seen("Bob") && Players() == 1 && manager->Server().ConnectionCount() == 1; });
        EXPECT_FALSE(player->IsDealing());
        EXPECT_EQ(player->Dealing()->DealingCharacter(), nullptr);
        // In the trading round, the 300 offered by Bob must not have reached Alice, which would
        // give her 1800.
        EXPECT_EQ(player->Gold(), 1500);
        EXPECT_FALSE(Cart().HasDriver());

        // Bob, with a new device, is let in under the same id, and finds the cart and Alice free.
        JoinBob();
        EXPECT_EQ(Players(), 2);
        bob->Do([](Device&) { Own()->CallServerEnterVehicle(Cart().ObjectId()); });
        InRealTime([] { return Cart().HasDriver(); });
        EXPECT_EQ(Cart().GetPassenger(0), Seen("Bob"));
        bob->Do([](Device&, uint32_t alice) { Own()->Dealing()->CallServerSendDealingRequest(alice); },
                player->ObjectId());
        InRealTime([&] { return player->Dealing()->DealingCharacter() == Seen("Bob"); });
        // This time Bob leaves in good order, without first getting out of the cart or ending his
        // request. The host must have dropped both his character and the request before the next
        // round begins.
        bob->Do([](Device& device) { device.manager->StopHost(); });
        InRealTime([&] { return !Seen("Bob") && Players() == 1 && !player->Dealing()->DealingCharacter(); });
        bob.reset();
    }
}

/// Here Bob plays, and Alice hosts in a process that can die.
class HostVanishing : public Traveller {
protected:
    RemoteTraveller alice;
    RemoteTraveller cid;
};

TEST_F(HostVanishing, ItsClientsGoHomeWithTheirCharactersSaved) {
    alice.Do([](Device& device) { device.Start(StartType::Host, "Alice", 0); });
    InRealTime([&] { return alice.Do([](Device&) { return IsPlaying(); }); });
    const int port = alice.Do([](Device& device) { return int{device.manager->Server().Port()}; });
    Start(StartType::Client, "Bob", port);
    cid.Do([](Device& device, int port) { device.Start(StartType::Client, "Cid", port); }, port);
    const auto isPlaying = [](Device&) { return IsPlaying(); };
    InRealTime([&] { return IsPlaying() && cid.Do(isPlaying); });

    // What the host gives them is theirs, and their own devices keep it.
    alice.Do([](Device&) {
        Seen("Bob")->SetGold(1234);
        Seen("Cid")->SetGold(4321);
    });
    // The gold was set on the host's copies, so both guests must have received it before the host
    // dies.
    InRealTime([&] { return Own()->Gold() == 1234 && cid.Do([](Device&) { return Own()->Gold(); }) == 4321; });
    Own()->PointClickMovement({-3, 0, 0});
    InRealTime([] { return Math::Distance(Own()->Owner().Position(), {-3, 0, 0}) < 0.5f; });
    // Puts the timed save off on both guests, here and in Cid's process, so that it does not stand
    // in for the save at the loss of the host.
    manager->autoSaveDuration = cid.Do([](Device& device) { return device.manager->autoSaveDuration = 1e9f; });

    alice.Kill();
    const auto isHome = [](Device& device) { return device.wasDisconnected && Engine::Scenes::Current() == "home"; };
    // The flag shows that the loss was noticed, the scene that the way home is complete; the saves
    // are read only after both.
    InRealTime([&] { return isHome(*this) && cid.Do(isHome); });
    EXPECT_EQ(Saved()->Gold(), 1234);
    EXPECT_LT(Math::Distance(Saved()->CurrentPosition(), {-3, 0, 0}), 0.5f);
    EXPECT_EQ(cid.Do([](Device&) { return Saved()->Gold(); }), 4321);
}

} // namespace
} // namespace Orvane
