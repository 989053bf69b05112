/*
 * Checks over each carrier which peers get an object, what they learn of it, and what becomes of
 * it when it changes hands, leaves sight, is pooled or is destroyed. Most tests act on the
 * server's object or on a client's copy, let frames pass, and then compare values and diaries on
 * several peers. Until those frames have passed, a copy still shows the earlier state. Later tests
 * watch the server's queues of waiting spawns from tick to tick, and the last ones cover serving
 * between ticks, custom list updates and lookup by id.
 */
#include "engine/base/Time.h"
#include "engine/net/GameFixture.h"

#include <thread>

namespace Orvane::Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Alice owns `hero`, and Bob, who stands next to her, sees it.
class Objects : public CarriedGameFixture {
protected:
    void SetUp() override {
        CarriedGameFixture::SetUp();
        ASSERT_TRUE(server->StartServer());
        alice = Join();
        bob = Join();
        // Gives Bob a place to see from. The hero stands about 3.7 away from it, within the
        // template's range of 10.
        bobsOwn = SpawnProbe(bob->Id());
        hero = server->Objects().Take(*original, {1, 2, 3});
        // Values set between Take and Spawn travel with the spawn, and so are noted as "initial"
        // and not as changes.
        hero->health = 10;
        hero->secret = "map";
        hero->buffs.Add(7);
        hero->bag.Add("sword");
        server->Objects().Spawn(*hero, alice->Id());
        Settle();
        // Plain pointers, good only while the copies exist. Tests that lose a copy hold a Ref or
        // ask Twin again.
        atAlice = Twin(alice, hero);
        atBob = Twin(bob, hero);
        ASSERT_TRUE(atAlice && atBob);
    }

    /// What is sent on loopback has arrived by the time it has been sent, so frames are all that is needed.
    static void Settle() { StepSeconds(0.5); }

    void ClearDiaries() {
        for (Probe* probe : {hero, atAlice, atBob}) {
            probe->diary.clear();
        }
    }

    TestGame* alice = nullptr;
    TestGame* bob = nullptr;
    Probe* bobsOwn = nullptr;
    Probe* hero = nullptr;
    Probe* atAlice = nullptr;
    Probe* atBob = nullptr;
};

TEST_P(Objects, ASpawnBringsThePoseAndWhatEachPeerMayKnow) {
    // The server notes "not mine" as well, since it is not the owner's client.
    EXPECT_THAT(hero->diary, ElementsAre("setup", "initial 10", "AddInitial 0", "not mine"));
    EXPECT_THAT(atAlice->diary, ElementsAre("setup", "initial 10", "AddInitial 0", "mine"));
    EXPECT_EQ(atBob->Owner().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(atBob->Identity().HashAssetId(), original->Identity().HashAssetId());
    EXPECT_EQ(original->Identity().assetId, "probe");
    EXPECT_EQ(atAlice->secret.Value(), "map");
    EXPECT_THAT(atAlice->bag.Elements(), ElementsAre("sword"));

    hero->secret = "key";
    hero->bag.Add("shield");
    Settle();
    EXPECT_EQ(atAlice->secret.Value(), "key");
    EXPECT_EQ(atAlice->bag.Count(), 2);
    // Bob's copy has the field, but what only the owner may know stays at its default.
    EXPECT_EQ(atBob->secret.Value(), "");
    EXPECT_TRUE(atBob->bag.IsEmpty());
}

TEST_P(Objects, ChangesWithinOneIntervalTravelAsOne) {
    ClearDiaries();
    // The second 9 changes nothing and is not noted. The server therefore notes two changes, while
    // Bob gets just the last value of the interval.
    for (const int32_t value : {9, 9, 8}) {
        hero->health = value;
    }
    Settle();
    EXPECT_THAT(hero->diary, ElementsAre("health 9", "health 8"));
    EXPECT_THAT(atBob->diary, ElementsAre("health 8"));

    hero->health = 7;
    // Sends the 7 before the 6 can replace it, so Bob sees both.
    hero->health.SendNow();
    hero->health = 6;
    Settle();
    EXPECT_THAT(atBob->diary, ElementsAre("health 8", "health 7", "health 6"));
}

TEST_P(Objects, OnlyTheOwnerWritesAMulticastFieldAndTheServerWinsARace) {
    // Of these four writes only the first may stand: Alice owns the object and aim is the owner's
    // to write. Bob does not own it, and health and buffs belong to the server.
    atAlice->aim = 1;
    atBob->aim = 2;
    atAlice->health = 3;
    atAlice->buffs.Clear();
    Settle();
    EXPECT_THAT((std::array{hero->aim.Value(), atBob->aim.Value()}), testing::Each(1));
    EXPECT_EQ(atAlice->health.Value(), 10);
    EXPECT_EQ(atAlice->buffs.Count(), 1);

    // Alice's 4 is already on its way when the server sets 5. All three must end at 5, Alice
    // included, though she wrote 4 herself.
    atAlice->aim = 4;
    atAlice->aim.SendNow();
    hero->aim = 5;
    Settle();
    EXPECT_THAT((std::array{hero->aim.Value(), atAlice->aim.Value(), atBob->aim.Value()}), testing::Each(5));
}

TEST_P(Objects, ListsRepeatEveryOperation) {
    ClearDiaries();
    // Assign clears the 7 from SetUp and adds four. Inserting gives 1 9 2 3 4. Setting the same 9
    // again is still noted, as is Dirty.
    hero->buffs.Assign({1, 2, 3, 4});
    hero->buffs.Insert(1, 9);
    hero->buffs.Set(1, 9);
    hero->buffs.Dirty(2);
    // Each index counts in the list as it then stands: removing 0 leaves 9 2 3 4, removing 3
    // leaves 9 2 3, and removing 1 leaves 9 3. First, last and middle have operations of their
    // own.
    for (const int index : {0, 3, 1}) {
        hero->buffs.RemoveAt(index);
    }
    EXPECT_THAT(hero->diary, ElementsAre("Clear -1", "Add 0", "Add 1", "Add 2", "Add 3", "Insert 1", "Set 1", "Dirty 2",
                                         "RemoveFirst 0", "RemoveLast 3", "RemoveAt 1"));
    Settle();
    EXPECT_EQ(atBob->diary, hero->diary);
    EXPECT_THAT(atBob->buffs.Elements(), ElementsAre(9, 3));
}

TEST_P(Objects, CallsReachTheirTargetsOnce) {
    ClearDiaries();
    // Each call must return false for the next to be tried: two from a client that is not the
    // owner, then two that a client may not make even as owner.
    EXPECT_FALSE(atBob->tellServer("x") || atBob->shout("x") || atAlice->announce("x") || atAlice->tellOwner("x"));
    // The call to everyone also runs on the server, whereas the call to the owner runs only at
    // Alice.
    EXPECT_TRUE(hero->tellOwner("owner") && hero->announce("all"));
    Settle();
    EXPECT_TRUE(atAlice->tellServer("server") && atAlice->shout("shout"));
    Settle();
    EXPECT_THAT(hero->diary, ElementsAre("all", "server", "shout"));
    EXPECT_THAT(atAlice->diary, ElementsAre("owner", "all", "shout"));
    EXPECT_THAT(atBob->diary, ElementsAre("all", "shout"));
}

TEST_P(Objects, ForgedMessagesChangeNothing) {
    // The numbers are the places of Probe's members as declared, and UNKNOWN is 10, one past the
    // last.
    enum Element : uint16_t { HEALTH, AIM = 3, BUFFS, TELL_SERVER = 6, ANNOUNCE = 8, SHOUT, UNKNOWN };
    ClearDiaries();
    // Writes an element message by hand, past the checks that the sender's own fields and calls
    // would make, and expects one warning for each.
    const auto forge = [&](TestGame* sender, Element element, const auto&... parts) {
        sender->Client().Send({}, LayerMessage::ELEMENT, hero->ObjectId(), element, parts...);
        StepSeconds(1);
        EXPECT_EQ(TakeWarnings().size(), 1u) << element;
    };
    // Bob's three fail because he is not the owner.
    forge(bob, TELL_SERVER, "x");
    forge(bob, SHOUT, "x");
    forge(bob, AIM, 1u, 9u, 5);
    // Alice is the owner, but health, buffs and announce are not hers to send. Her shout is
    // allowed, yet carries a single byte in place of a text.
    forge(alice, HEALTH, 1u, 9u, 5);
    forge(alice, BUFFS, ListOperation::Clear, -1);
    forge(alice, ANNOUNCE, "x");
    forge(alice, SHOUT, uint8_t{9});
    forge(alice, UNKNOWN);
    // Bob's list holds one element, so -1 and 1 lie just outside it on either side. A client must
    // refuse bad indices even from its server.
    for (const int index : {-1, 1}) {
        server->Server().Send(bob->Id(), {}, LayerMessage::ELEMENT, hero->ObjectId(), BUFFS, ListOperation::RemoveAt,
                              index);
    }
    Settle();
    EXPECT_EQ(TakeWarnings().size(), 2u);
    EXPECT_EQ(hero->aim.Value(), 0);
    EXPECT_THAT(hero->diary, IsEmpty());
    EXPECT_THAT(atBob->diary, IsEmpty());
}

TEST_P(Objects, OwnershipTakesThePrivateStateAlong) {
    // Gives Alice another object to see from, so that she keeps a copy of the hero after giving it
    // away.
    SpawnProbe(alice->Id());
    ClearDiaries();
    // This write races with the change of owner. Whether the server takes it is left open, so the
    // check below asks only that Alice ends with the server's value.
    atAlice->aim = 3;
    hero->Identity().SetOwner(bob->Id());
    Settle();
    EXPECT_THAT(atAlice->diary, ElementsAre("not mine"));
    EXPECT_THAT(atBob->diary, ElementsAre("mine"));
    EXPECT_TRUE(atAlice->bag.IsEmpty());
    EXPECT_THAT(atBob->bag.Elements(), ElementsAre("sword"));
    EXPECT_EQ(atBob->secret.Value(), "map");
    EXPECT_EQ(atAlice->aim.Value(), hero->aim.Value());
    // The right to write has moved along with the object.
    atBob->aim = 4;
    Settle();
    EXPECT_EQ(atAlice->aim.Value(), 4);
}

TEST_P(Objects, RangeAndHidingDecideWhoSees) {
    // A Ref turns false once its object is gone, where a plain pointer would dangle.
    const Ref<Probe> firstCopy = atBob;
    // Bob stands at the origin and the range is 10, so 10.5 is out of sight and the 10 below is
    // just within it.
    hero->Owner().SetPosition({10.5f, 0, 0});
    StepSeconds(1.2);
    EXPECT_FALSE(firstCopy || Twin(bob, hero));
    // The owner keeps seeing her object wherever it stands.
    EXPECT_THAT(hero->Identity().Subscribers(), ElementsAre(alice->Id()));

    // Changed while Bob has no copy, so the new spawn has to bring the current value.
    hero->health = 4;
    hero->Owner().SetPosition({10, 0, 0});
    StepSeconds(1.2);
    ASSERT_TRUE(Twin(bob, hero));
    EXPECT_EQ(Twin(bob, hero)->health.Value(), 4);

    hero->Identity().SetHidden(true);
    Step(3);
    EXPECT_TRUE(!Twin(bob, hero) && Twin(alice, hero));
    hero->Identity().SetHidden(false);
    Step(3);
    EXPECT_TRUE(Twin(bob, hero));

    // Set on the template, so it holds for objects taken from now on and not for the hero.
    original->Identity().alwaysVisible = true;
    const Probe* beacon = SpawnProbe(SERVER_CONNECTION_ID, {1000, 0, 0});
    TestGame* latecomer = Join();
    EXPECT_TRUE(Twin(bob, beacon) && Twin(latecomer, beacon));
    // The latecomer owns nothing to see from, so only what is visible everywhere reaches him.
    EXPECT_FALSE(Twin(latecomer, hero));
}

TEST_P(Objects, EveryoneWhoBeginsToSeeAnObjectTogetherGetsWhatHisPeerMayKnow) {
    TestGame* carol = Join();
    SpawnProbe(carol->Id());
    // Out of range of both at once, so that both begin to see it together later. Alice keeps her
    // copy as the owner.
    hero->Owner().SetPosition({50, 0, 0});
    StepSeconds(1.2);
    ASSERT_FALSE(Twin(bob, hero) || Twin(carol, hero));

    hero->health = 4;
    hero->secret = "key";
    hero->Owner().SetPosition({1, 0, 0});
    StepSeconds(1.2);
    for (TestGame* client : {bob, carol}) {
        const Probe* copy = Twin(client, hero);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->health.Value(), 4);
        EXPECT_THAT(copy->buffs.Elements(), ElementsAre(7));
        // The hero has a secret and a full bag by now, but neither of the two owns it, so nothing
        // of either may come with the spawn.
        EXPECT_EQ(copy->secret.Value(), "");
        EXPECT_TRUE(copy->bag.IsEmpty());
    }
    EXPECT_EQ(Twin(alice, hero)->secret.Value(), "key");
}

TEST_P(Objects, ASharedSpawnIsWrittenAgainOnceALargeOneHasLeftBeforeIt) {
    TestGame* carol = Join();
    Probe* small = nullptr;
    Probe* large = nullptr;
    {
        // Lives until the end of the block, so the three spawns below fall under one sharing.
        const NetObjects::SharedSpawns sharing(server->Objects());
        small = server->Objects().Take(*original, {});
        small->health = 3;
        server->Objects().Spawn(*small);
        large = server->Objects().Take(*original, {});
        for (int32_t buff = 0; buff < 1000; ++buff) {
            large->buffs.Add(buff);
        }
        // Too large to wait with the others: everything before it leaves first.
        server->Objects().Spawn(*large);
        // Carol owned nothing until now. Her first object brings small and large into her sight,
        // so both are needed again after small has already left for the others.
        SpawnProbe(carol->Id());
    }
    Settle();
    for (TestGame* client : {alice, bob, carol}) {
        ASSERT_TRUE(Twin(client, small) && Twin(client, large));
        EXPECT_EQ(Twin(client, small)->health.Value(), 3);
        EXPECT_EQ(Twin(client, large)->buffs.Count(), 1000);
    }
}

TEST_P(Objects, AHiddenObjectGivenAwayLeavesItsFormerOwnersSight) {
    // Alice's other object still remembers seeing the hero, which must not keep it in her view.
    SpawnProbe(alice->Id());
    hero->Identity().SetHidden(true);
    StepSeconds(1.2);
    // Hiding spares the owner, so Alice still has it and only Bob has lost it.
    ASSERT_TRUE(Twin(alice, hero) && !Twin(bob, hero));
    hero->Identity().SetOwner(bob->Id());
    Step(3);
    EXPECT_TRUE(!Twin(alice, hero) && Twin(bob, hero));
    // Looks again after the longer wait that the range tests use, in case a later look at who sees
    // what brings the object back to Alice.
    StepSeconds(1.2);
    EXPECT_TRUE(!Twin(alice, hero) && Twin(bob, hero));
}

TEST_P(Objects, ALeavingPlayerTakesItsObjectsUnlessTheyOutliveIt) {
    Probe* cart = SpawnProbe(alice->Id());
    cart->Identity().outlivesOwner = true;
    // The server's object goes as well as both copies, so all three are watched through a Ref.
    const Ref<Probe> copies[] = {hero, atAlice, atBob};
    alice->StopClient();
    Settle();
    EXPECT_FALSE(copies[0] || copies[1] || copies[2]);
    // The cart falls to the server when its owner leaves, and Bob's copy must learn of the new
    // owner too.
    EXPECT_TRUE(cart->IsOwnedByServer());
    EXPECT_EQ(Twin(bob, cart)->ConnectionId(), SERVER_CONNECTION_ID);
    EXPECT_EQ(alice->diary.back(), "stopped");
    EXPECT_FALSE(Contains(alice->diary, "disconnected"));
}

TEST_P(Objects, APooledObjectIsSetUpAgainAndForgetsItsDelayedDestroy) {
    original->Identity().poolingSize = 1;
    Probe* first = SpawnProbe();
    Settle();
    const NetObjectId firstId = first->ObjectId();
    Probe* copy = Twin(bob, first);
    // Leaves a destroy due in one second, which the immediate one below overtakes.
    first->NetworkDestroy(1);
    // Must still arrive ahead of the destroy, which the diary shows as "at -1".
    first->health = -1;
    first->NetworkDestroy(0, 42);
    Step(3);
    EXPECT_EQ(copy->diary.back(), "destroyed 42 at -1");
    // A pooled copy is put to rest and not deleted, so this pointer stays good.
    EXPECT_FALSE(copy->Owner().IsActive());

    Probe* second = SpawnProbe();
    // Longer than the first life's one-second delay. Were that destroy still pending, it would now
    // take down the second life.
    StepSeconds(2);
    EXPECT_EQ(second, first);
    // The object is the same but its id is new, so the two lives can be told apart.
    EXPECT_GT(second->ObjectId(), firstId);
    EXPECT_EQ(Twin(bob, second), copy);
    EXPECT_EQ(std::ranges::count(copy->diary, "setup"), 2);

    second->NetworkDestroy(1);
    // After 0.9 seconds the object must still be there, and after 1.1 it must be gone.
    StepSeconds(0.9);
    EXPECT_TRUE(copy->IsSpawned());
    StepSeconds(0.2);
    EXPECT_FALSE(copy->IsSpawned());
}

TEST_P(Objects, APooledCopyForgetsWhatOnlyItsFormerOwnerKnew) {
    original->Identity().poolingSize = 1;
    Probe* first = server->Objects().Take(*original, {});
    first->secret = "map";
    server->Objects().Spawn(*first, alice->Id());
    Settle();
    Probe* copy = Twin(alice, first);
    ASSERT_EQ(copy->secret.Value(), "map");
    first->NetworkDestroy();
    Settle();

    // The server's object is reused with its secret untouched, so its new owner Bob is sent "map".
    // Alice gets her old copy back as a mere viewer, and there the secret must be empty.
    const Probe* second = SpawnProbe(bob->Id());
    Settle();
    ASSERT_EQ(Twin(alice, second), copy);
    EXPECT_EQ(copy->secret.Value(), "");
    EXPECT_EQ(Twin(bob, second)->secret.Value(), "map");
}

TEST_P(Objects, DestroyingTheSceneObjectDespawnsIt) {
    // Kept beforehand, because the hero cannot be asked once it is destroyed.
    const NetObjectId objectId = hero->ObjectId();
    Destroy(&hero->Owner());
    Settle();
    EXPECT_FALSE(server->Objects().Find(objectId) || bob->Objects().Find(objectId));
}

TEST_P(Objects, ACrowdIsShownOverAFewTicksEachPlayerInTurnAndNothingOfAnObjectComesBeforeItsSpawn) {
    constexpr size_t ROOM = NetPlayers::SPAWNS_PER_TICK;
    std::vector<Probe*> crowd;
    for (size_t index = 0; index < 3 * ROOM; ++index) {
        crowd.push_back(SpawnProbe());
    }
    // One that goes while it waits, and one that changes.
    Probe* leaver = crowd.back();
    // Both are taken from the end of the crowd, where they are likeliest to be waiting still when
    // they go or change.
    Probe* changer = crowd[crowd.size() - 2];
    const NetObjectId leaverId = leaver->ObjectId();
    const auto pending = [&](TestGame* client) { return server->Players().Find(client->Id())->pendingSpawns.size(); };
    // Without a queue the rest of the test would show nothing.
    ASSERT_GT(pending(alice) + pending(bob), 0u);
    leaver->NetworkDestroy();
    changer->health = 99;

    // The tick's room goes to both in turn, however many each has waiting.
    const auto seen = [&](TestGame* client) {
        // Leaves out the one that goes, so a client that sees everyone counts the crowd's size
        // less one.
        return std::ranges::count_if(crowd, [&](const Probe* probe) { return probe != leaver && Twin(client, probe); });
    };
    // One that comes once the tick has room again still waits behind those that waited before it.
    const int first = server->serverTicks;
    ASSERT_TRUE(Testing::Eventually([&] { return server->serverTicks > first; }));
    const Probe* late = SpawnProbe();
    size_t lastWaiting = pending(alice) + pending(bob);
    int ticks = server->serverTicks - first;
    // The bound ends the loop if the queue stands still, and the check on ticks below then reports
    // it.
    while (pending(alice) + pending(bob) > 0 && ticks < 20) {
        const int tick = server->serverTicks;
        ASSERT_TRUE(Testing::Eventually([&] { return server->serverTicks > tick; }));
        // More than one tick may pass during a wait, so the real difference is added, and the room
        // below is multiplied by it.
        ticks += server->serverTicks - tick;
        for (TestGame* client : {alice, bob}) {
            if (Twin(client, late)) {
                EXPECT_EQ(seen(client), static_cast<std::ptrdiff_t>(crowd.size() - 1));
            }
        }
        const size_t waiting = pending(alice) + pending(bob);
        // A tick has room for what usually comes into sight, which one arrival raises by an eighth of itself, and for
        // a quarter of what waits.
        const size_t usual = (2 * (crowd.size() + 1)) / 8 + 1;
        // The sizes are unsigned and would wrap if the queue grew, but nothing is spawned inside
        // this loop.
        EXPECT_LE(lastWaiting - waiting,
                  std::max(ROOM, usual + (lastWaiting + 3) / 4) * static_cast<size_t>(server->serverTicks - tick));
        lastWaiting = waiting;
        if (waiting >= 2 * ROOM) {
            // With this much left in total, neither client may have been served to the end while
            // the other waited.
            EXPECT_GT(pending(alice), 0u);
            EXPECT_GT(pending(bob), 0u);
        }
    }
    EXPECT_GE(ticks, 3);
    EXPECT_LE(ticks, 10);
    Settle();
    for (TestGame* client : {alice, bob}) {
        EXPECT_EQ(seen(client), static_cast<std::ptrdiff_t>(crowd.size() - 1));
        EXPECT_TRUE(Twin(client, late));
        EXPECT_EQ(Twin(client, changer)->health.Value(), 99);
        // The change came before the spawn was sent, so it is part of the first state and no
        // "health 99" follows.
        EXPECT_THAT(Twin(client, changer)->diary, ElementsAre("setup", "initial 99", "not mine"));
        EXPECT_FALSE(client->Objects().Find(leaverId));
    }

    // A newcomer to the crowd gets his own at once, and the crowd over the next ticks.
    TestGame* carol = NewManager();
    carol->StartClient("127.0.0.1", server->Server().Port());
    ASSERT_TRUE(Testing::Eventually([&] { return carol->isReady; }));
    // Spawned after the whole crowd, yet it must arrive while part of the crowd still waits for
    // Carol.
    const Probe* carols = SpawnProbe(carol->Id());
    ASSERT_TRUE(Testing::Eventually([&] { return Twin(carol, carols) != nullptr; }));
    EXPECT_GT(pending(carol), 0u);
    ASSERT_TRUE(Testing::Eventually([&] { return pending(carol) == 0; }));
    Settle();
    EXPECT_EQ(seen(carol), static_cast<std::ptrdiff_t>(crowd.size() - 1));
}

TEST_P(Objects, ObjectsThatComeIntoSightEveryTickAreSentInTheTickThatTheyDo) {
    // More each tick than the least room of a tick, for the two of them.
    constexpr size_t EACH_TICK = NetPlayers::SPAWNS_PER_TICK * 3 / 4;
    constexpr int TICKS = 24;
    const auto waiting = [&] {
        return server->Players().Find(alice->Id())->pendingSpawns.size() +
               server->Players().Find(bob->Id())->pendingSpawns.size();
    };
    std::vector<Probe*> arrivals;
    size_t mostWaiting = 0;
    for (int tick = 0; tick < TICKS; ++tick) {
        for (size_t index = 0; index < EACH_TICK; ++index)
            arrivals.push_back(SpawnProbe());
        const int ticks = server->serverTicks;
        ASSERT_TRUE(Testing::Eventually([&] { return server->serverTicks > ticks; }));
        // Once the average has caught up, what waits after a tick is at most what came in since the last.
        if (tick >= TICKS / 2)
            mostWaiting = std::max(mostWaiting, waiting());
    }
    EXPECT_LE(mostWaiting, EACH_TICK);
    EXPECT_GE(server->Players().SpawnArrivalsPerTick(), static_cast<double>(EACH_TICK));
    Settle();
    for (TestGame* client : {alice, bob})
        EXPECT_TRUE(std::ranges::all_of(arrivals, [&](const Probe* probe) { return Twin(client, probe); }));
}

/// Counts the frames that step it.
class Stepper : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// Between a dedicated server's ticks a datagram is read and answered at once, while the world stands still: no tick,
// no component's update, no frame of the world's clock.
TEST_P(Objects, BetweenTicksTheNetworkIsServedAndNothingElseSteps) {
    auto* stepper = World::Create()->AddComponent<Stepper>();
    StepSeconds(0.1);
    const std::vector<Ref<NetManager>> managers{Ref<NetManager>(server), Ref<NetManager>(alice), Ref<NetManager>(bob)};
    const int updates = stepper->updates;
    const int ticks = server->serverTicks;
    const int64_t frames = Time::FrameCount();
    // Served, and not stepped, until the note has come or a while has passed.
    const auto serveUntilNoted = [&](const Probe* probe, const std::string& note) {
        // Measured on the steady clock, since the world's own stands still here and could not end
        // the loop.
        const double start = Time::Steady();
        while (std::ranges::find(probe->diary, note) == probe->diary.end() && Time::Steady() - start < 5) {
            ServeBetweenTicks(managers);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks again because the loop also ends when the five seconds are over.
        return std::ranges::find(probe->diary, note) != probe->diary.end();
    };
    ASSERT_TRUE(atAlice->tellServer("between"));
    EXPECT_TRUE(serveUntilNoted(hero, "between"));
    ASSERT_TRUE(hero->tellOwner("back"));
    EXPECT_TRUE(serveUntilNoted(atAlice, "back"));
    // The counters were read before the calls, so any step taken while serving would show as a
    // difference.
    EXPECT_EQ(stepper->updates, updates);
    EXPECT_EQ(server->serverTicks, ticks);
    EXPECT_EQ(server->TicksThisFrame(), 0);
    EXPECT_EQ(Time::FrameCount(), frames);
}

/// Sends only the length of a text that is set again.
class ShortList : public SyncList<std::string> {
public:
    using SyncList::SyncList;

protected:
    // Sends 4 for "four", and the reader cuts its own old text to that length. It works only if
    // the receiver already holds the earlier element.
    void WriteUpdate(WireWriter& writer, const std::string& text) const override { writer.Packed(text.size()); }
    void ReadUpdate(WireReader& reader, std::string& text) override { text.resize(reader.Read<size_t>()); }
};

class Sidekick : public NetBehaviour {
public:
    ShortList names{this};
};

class Recruiter : public NetBehaviour {
protected:
    // Runs for every object made from the template, so both peers get a Sidekick that the template
    // itself does not list.
    void OnCreate() override { AddComponent<Sidekick>(); }
};

TEST_P(Objects, ABehaviourAddedAtCreationIsSynchronisedInItsOwnShortForm) {
    // Added to the template before the spawn, since the copies are made from it.
    original->AddComponent<Recruiter>();
    const Probe* probe = SpawnProbe();
    ShortList& names = probe->GetComponent<Sidekick>()->names;
    names.Add("Brunhild");
    // The server now holds "four", while Bob shortens "Brunhild" to four letters. The "Brun"
    // proves that the overridden form was used.
    names.Set(0, "four");
    Settle();
    EXPECT_THAT(Twin(bob, probe)->GetComponent<Sidekick>()->names.Elements(), ElementsAre("Brun"));
}

TEST_P(Objects, FindingByIdGivesTheComponentOfTheKindAskedFor) {
    original->AddComponent<Recruiter>();
    Probe* probe = SpawnProbe();
    Settle();
    const NetObjectId objectId = probe->ObjectId();
    for (TestGame* peer : {server, bob}) {
        const Probe* copy = peer == server ? probe : Twin(bob, probe);
        ASSERT_TRUE(copy);
        EXPECT_EQ(peer->Objects().Find<Probe>(objectId), copy);
        // Recruiter and Sidekick are behaviours too, but asking for the base kind is expected to
        // give the Probe.
        EXPECT_EQ(peer->Objects().Find<NetBehaviour>(objectId), static_cast<const NetBehaviour*>(copy));
        EXPECT_EQ(peer->Objects().Find<Sidekick>(objectId), copy->GetComponent<Sidekick>());
        EXPECT_EQ(peer->Objects().Find<NetIdentity>(objectId), &copy->Identity());
        // The hero was made before the template got its Recruiter, so its id is known but the kind
        // is missing. The next line asks for an id that nobody has.
        EXPECT_EQ(peer->Objects().Find<Recruiter>(hero->ObjectId()), nullptr);
        EXPECT_EQ(peer->Objects().Find<Probe>(objectId + 1000), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Carriers, Objects, ALL_CARRIERS, CarrierName);

} // namespace
} // namespace Orvane::Engine
