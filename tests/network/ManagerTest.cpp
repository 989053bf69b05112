/*
 * Runs a LAN manager through its whole life and checks what it does at each stage: start,
 * spawning, entity updates, messages to guests and the stop. Gate sits beside the manager as an
 * add-on that records the manager's calls and can hold back the spawning, and RecordedDialogs
 * takes the place of the dialogs that a player would see. A Guest is a second client whose
 * received messages can be taken out and counted. Time moves only as the tests step it, so counts
 * of ticks and messages can be exact.
 */
#include "core/localization/LanguageManager.h"
#include "core/presentation/IGlobalDialogs.h"
#include "network/actions/ClientGenericActions.h"
#include "network/actions/GameNetworkingReponseUtils.h"
#include "network/handlers/IClientMailHandlers.h"
#include "network/messages/Notices.h"
#include "support/GameTest.h"
#include "world/npc/NpcEntity.h"

namespace Orvane {
namespace {

namespace Id = GameNetworkingConsts;
using testing::ElementsAre;
using Testing::Guest;

// Stands in for the game's dialogs and keeps what they were asked to show. Notices keep only their
// description and disconnections only the reason and the message; a request for a password goes
// unanswered.
class RecordedDialogs : public Component, public IGlobalDialogs {
public:
    std::vector<std::string> notices;
    std::vector<std::pair<Engine::DisconnectReason, UITextKeys>> disconnections;

    void ShowNotice(const std::string& title, const std::string& description) override {
        notices.push_back(description);
    }
    void ShowDisconnectDialog(Engine::DisconnectReason reason, Engine::SocketError, UITextKeys message) override {
        disconnections.emplace_back(reason, message);
    }
    void AskForPassword(PasswordRequest request) override {}
};

// An add-on that notes the manager's calls in the order they come. It also adds a string to the
// map message and a readiness state named "gate", which keeps the world from spawning while isOpen
// is false.
class Gate : public BaseGameNetworkManagerComponent {
public:
    bool isOpen = true;
    std::vector<std::string> calls;

    void InitPrefabs(BaseGameNetworkManager&) override { calls.push_back("prefabs"); }
    void OnStartServer(BaseGameNetworkManager&) override { calls.push_back("server"); }
    void OnStartClient(BaseGameNetworkManager&, Engine::NetClient&) override { calls.push_back("client"); }
    void OnStopClient(BaseGameNetworkManager&) override { calls.push_back("client stops"); }
    void OnStopServer(BaseGameNetworkManager&) override { calls.push_back("server stops"); }
    void Clean(BaseGameNetworkManager&) override { calls.push_back("clean"); }
    void WriteMapInfoExtra(BaseGameNetworkManager&, Engine::WireWriter& writer) override { writer.String("extra"); }
    void UpdateReadyToInstantiateObjectsStates(BaseGameNetworkManager&, ReadinessStates& states) override {
        states["gate"] = isOpen;
    }
};

class Manager : public Testing::GameTest {
protected:
    /// Replaces the manager with one that has an add-on beside it.
    Gate& AddGate() {
        // The old manager goes at once, not at the end of a frame, so that two never live side by
        // side. Pointers taken from it before this call are no longer valid.
        Engine::DestroyNow(&manager->Owner());
        SceneObject* object = World::Create();
        // The gate is added first, so it is already on the object when the manager joins it.
        Gate* gate = object->AddComponent<Gate>();
        // The fixture's own pointer is replaced, so StartGame and AwaitPlayer work on the new
        // manager. That one starts blank and needs its start type and character again.
        manager = object->AddComponent<LanRpgNetworkManager>();
        manager->startType = LanRpgNetworkManager::GameStartType::SinglePlayer;
        manager->selectedCharacter = NewCharacter("Alice");
        return *gate;
    }

    RecordedDialogs& ShowDialogs() {
        auto* dialogs = manager->AddComponent<RecordedDialogs>();
        // The dialogs are reached through this one global pointer, so they must be set before the
        // event that a test wants to record.
        IGlobalDialogs::Current = dialogs;
        return *dialogs;
    }
};

TEST_F(Manager, AHostPreparesOnceAndCleansOnce) {
    LoadGame();
    Gate& gate = AddGate();
    StartGame();
    EXPECT_EQ(manager->GameEntityCount(), 1);
    manager->StopHost();
    // The client stops before the server it is connected to, and the cleaning comes last. One call
    // of each kind shows that hosting, which is both server and client, does not prepare or clean
    // twice.
    EXPECT_THAT(gate.calls, ElementsAre("prefabs", "server", "client", "client stops", "server stops", "clean"));
    EXPECT_FALSE(BaseGameNetworkManager::CurrentMapInfo());
    // The return to the home scene takes frames, so it is waited for rather than checked at once.
    EXPECT_TRUE(StepUntil([&] { return Engine::Scenes::Current() == "home" && !player; }));
}

TEST_F(Manager, TheWorldSpawnsInPhasesOnceEverythingIsReady) {
    AddFiles({{"entities/npc.json", R"({"components": {"NetIdentity": {}, "NpcEntity": {}}})"}});
    LoadGame(R"({"npcDatabase": {"type": "NpcDatabase", "maps": [{"mapInfo": "maps/field", "npcs": [
        {"entityPrefab": "entities/npc", "title": "Smith", "position": [3, 0, 0]}, {}]}]}})");
    Gate& gate = AddGate();
    // The three events share one list, so the expected values also fix the order between start,
    // progress and finish.
    std::vector<float> progress;
    for (auto* event :
         {&manager->onSpawnEntitiesStart, &manager->onSpawnEntitiesProgress, &manager->onSpawnEntitiesFinish}) {
        event->Add([&](const std::string&, bool, float value) { progress.push_back(value); });
    }
    gate.isOpen = false;
    // The manager is started directly, and the player is awaited only after the gate has opened,
    // because none can appear before that.
    manager->StartGame();
    StepSeconds(2);
    // With the gate closed not even the start is reported.
    EXPECT_THAT(progress, testing::IsEmpty());
    gate.isOpen = true;
    AwaitPlayer();
    // Progress never falls and ends at 1, although the second NPC entry is empty and has nothing
    // to spawn. The steps of 0.125 are halves of a quarter.
    EXPECT_THAT(progress, ElementsAre(0, 0.25f, 0.25f, 0.375f, 0.5f, 0.75f, 0.875f, 1, 1));
    const NpcEntity* npc = World::Find<NpcEntity>();
    ASSERT_TRUE(npc && npc->IsSpawned());
    EXPECT_EQ(npc->Title(), "Smith");
}

TEST_F(Manager, SpawningEndsWithTheServer) {
    LoadGame();
    AddGate();
    int reports = 0;
    // Stopping from inside the report pulls the server away in the middle of spawning. The pass
    // must end there: two more seconds of frames bring no second report.
    manager->onSpawnEntitiesProgress.Add([&] {
        ++reports;
        manager->StopHost();
    });
    manager->StartGame();
    StepSeconds(2);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(manager->IsReadyToInstantiatePlayers());
}

TEST_F(Manager, EntitiesMayComeAndGoDuringAPass) {
    StartGame();
    const Ref<BasePlayerCharacterEntity> guest = AddGuest("Bob").entity;
    int playerUpdates = 0;
    int guestUpdates = 0;
    guest->onUpdate.Add([&] { ++guestUpdates; });
    // The guest is taken out and put back twice while the manager is going through its entities.
    // It must neither be skipped nor be stepped twice in that frame.
    player->onUpdate.Add([&] {
        ++playerUpdates;
        manager->UnregisterGameEntity(guest);
        manager->RegisterGameEntity(guest);
        manager->RegisterGameEntity(guest);
    });
    Step(10);
    guest->SetEnabled(false);
    Step(5);
    // The player is updated in all 10 + 5 frames, the guest only in the 10 before it was disabled.
    EXPECT_EQ(std::pair(playerUpdates, guestUpdates), std::pair(15, 10));
    // A disabled entity stays registered, and registering it twice has not counted it twice.
    EXPECT_EQ(manager->GameEntityCount(), 2);
}

TEST_F(Manager, ANewcomerLearnsTheMapAtOnceAndTheTimeEveryFiveSeconds) {
    LoadGame();
    AddGate();
    StartGame();
    Guest& bob = AddGuest("Bob");
    // Reads the start of the map message as a receiver would: the map id, then what Gate appended.
    // The string arrives right behind the manager's own field.
    struct MapWithExtra {
        std::string mapId;
        std::string extra;
        void Deserialize(Engine::WireReader& reader) { reader.Values(mapId, extra); }
    };
    EXPECT_THAT(bob.Take<MapWithExtra>(Id::UpdateMapInfo), ElementsAre(testing::FieldsAre("field", "extra")));
    EXPECT_EQ(bob.Take<UpdateTimeOfDayMessage>(Id::UpdateTimeOfDay).size(), 1u);
    // With the game's time standing still, the two messages in ten seconds show that the interval
    // is measured in real time.
    Time::SetScale(0);
    StepSeconds(10);
    EXPECT_EQ(bob.Take<UpdateTimeOfDayMessage>(Id::UpdateTimeOfDay).size(), 2u);
}

TEST_F(Manager, StateForAnotherPlayersCharacterIsNotEvenRead) {
    StartGame();
    Guest& bob = AddGuest("Bob");
    // The message ends after the object id. Reading any state from it would log a warning, so
    // silence means that it was dropped before that.
    bob.client.Send({}, Id::EntityState, player->ObjectId());
    Step(3);
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
    // The same empty message for Bob's own character is read, and this warning proves that the
    // first check could have failed.
    bob.client.Send({}, Id::EntityState, bob.entity->ObjectId());
    Step(3);
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr("cut short")));
}

/// A state message as its receiver reads it after the message id: the object id, then the rest.
struct RawState {
    uint32_t objectId = 0;
    std::vector<uint8_t> rest;
    void Deserialize(Engine::WireReader& reader) {
        reader.Packed(objectId);
        rest.assign(reader.Rest().begin(), reader.Rest().end());
        // Rest only looks at the bytes. Taking them moves the reader to the end, so that the
        // message counts as fully read.
        reader.Take(reader.Remaining());
    }
};

// A map server is a server without a player of its own that steps on its ticks; a LAN host plays too. A frame that
// falls behind runs the ticks that it owes, and each of them sends every state again.
TEST_F(Manager, ACharacterThatStandsStillIsSentOnEveryTickByAHostAndByAServerOfTicksAlsoInFramesThatCatchUp) {
    StartGame();
    Guest& bob = AddGuest("Bob");
    const uint32_t bobId = bob.entity->ObjectId();
    // Frames of no time deliver what was sent, and run no tick.
    const auto statesSent = [&] {
        Step(2, 0);
        return bob.Take<RawState>(Id::EntityState);
    };
    const auto countOf = [](const std::vector<RawState>& states, uint32_t objectId) {
        return std::ranges::count(states, objectId, &RawState::objectId);
    };
    // The host comes first because the second round stops the client for good.
    for (const bool isMapServer : {false, true}) {
        SCOPED_TRACE(isMapServer ? "server of ticks" : "host");
        if (isMapServer) {
            manager->simulatesOnTicks = true;
            manager->StopClient();
            ASSERT_TRUE(manager->IsServer());
            ASSERT_FALSE(manager->IsClient());
        }
        Step(10, manager->TickSeconds());
        // Every value must divide 20, since the frames are counted as 20 / ticksAFrame: 2 ticks a
        // frame make 10 frames. Otherwise fewer ticks would run and the assertion below would
        // fail.
        for (const int ticksAFrame : {1, 2, Engine::TickClock::MAX_TICKS_PER_FRAME}) {
            SCOPED_TRACE(ticksAFrame);
            // Throws away the states of earlier ticks, so that only the next 20 are counted.
            statesSent();
            const int64_t ticks = manager->TickCount();
            Step(20 / ticksAFrame, ticksAFrame * manager->TickSeconds());
            ASSERT_EQ(manager->TickCount() - ticks, 20);
            const std::vector<RawState> states = statesSent();
            EXPECT_EQ(countOf(states, bobId), 20);
            // After StopClient the server has no character of its own to send.
            if (!isMapServer)
                EXPECT_EQ(countOf(states, player->ObjectId()), 20);
        }
    }
}

TEST_F(Manager, AServersStateOfACharacterIsItsFlagsAndItsSyncTransform) {
    StartGame();
    Guest& bob = AddGuest("Bob");
    // On a server without a player of its own, a client's character stands where it was put.
    manager->simulatesOnTicks = true;
    manager->StopClient();
    Step(4, manager->TickSeconds());
    bob.entity->Owner().SetPose({1, 0, 2}, Engine::Math::Euler(0, 90, 0));
    // Empties what Bob has received, so that the states read below can only come from the coming
    // tick.
    bob.Take<RawState>(Id::EntityState);
    // Set just before the tick, because the state carries the time: this value plus one tick of 50
    // ms.
    Time::SetUnixMilliseconds(1'767'225'600'000);
    // The tick's states leave at the end of its frame, and are read in the next.
    Step(1, manager->TickSeconds());
    // A millisecond is too short for another tick, so this frame only delivers.
    Step(1, 0.001);
    const std::vector<RawState> states = bob.Take<RawState>(Id::EntityState);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back().objectId, bob.entity->ObjectId());
    // IsMoving; no movement flags (Bob has reported none) and no extra state; x, y and z; 90 degrees; the time,
    // 2026-01-01 00:00:00.050 UTC, whose halves 411 and 1,994,041,394 pack as 822 and 3,988,082,788.
    EXPECT_THAT(states.back().rest,
                ElementsAre(0x01, 0x00, 0x00, //
                            0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, //
                            0xFA, 0x20, 0xBF, 0x02, //
                            0xF3, 0x46, 0xFB, 0x64, 0x50, 0xB5, 0xED));
}

// A server without a player of its own steps its entities once a tick, by the tick's time, and not in the frames
// between.
TEST_F(Manager, AServerThatSimulatesOnTicksStepsItsEntitiesOnceATickByTheTicksTime) {
    StartGame();
    const Ref<BasePlayerCharacterEntity> guest = AddGuest("Bob").entity;
    manager->simulatesOnTicks = true;
    manager->StopClient();
    ASSERT_TRUE(manager->IsServer());
    Step(3);
    // The entities' own timers read either clock: both give the tick's time, so a frame of two ticks counts each once.
    std::vector<float> steps;
    // Each update adds two entries, one for each clock, which is why the sizes below are twice the
    // number of updates.
    guest->onUpdate.Add([&] {
        steps.push_back(Time::DeltaTime());
        steps.push_back(Time::UnscaledDeltaTime());
    });
    // A tick lasts 0.05 seconds. Ten frames of 0.01 and one frame of 0.1 both make 0.1 seconds and
    // so two updates; frames of no time make none.
    const struct {
        int frames;
        double seconds;
        size_t updates;
    } cases[] = {
        {10, 0.01, 2},
        {1, 0.1, 2},
        {3, 0.0, 0},
    };
    for (const auto& [frames, seconds, updates] : cases) {
        SCOPED_TRACE(frames);
        steps.clear();
        const int64_t ticks = manager->TickCount();
        Step(frames, seconds);
        EXPECT_EQ(static_cast<int64_t>(steps.size()), 2 * (manager->TickCount() - ticks));
        EXPECT_EQ(steps.size(), 2 * updates);
        // The ticks' time is seen even in the frame of 0.1 seconds, which is twice as long. For
        // the case without updates this holds trivially, and the size check above does the work.
        EXPECT_THAT(steps, testing::Each(testing::FloatEq(manager->TickSeconds())));
    }
    // Outside the entities' steps the frame keeps its own time.
    Step(1, 0.01);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.01f);
}

TEST_F(Manager, AKickShowsItsReason) {
    StartGame();
    const RecordedDialogs& dialogs = ShowDialogs();
    // The host kicks its own connection, so one process shows both the sending of the reason and
    // the dialog.
    manager->KickClient(player->ConnectionId(), UITextKeys::UI_ERROR_KICKED_FROM_SERVER);
    Step(3);
    EXPECT_THAT(dialogs.disconnections, ElementsAre(std::pair(Engine::DisconnectReason::DisconnectPeerCalled,
                                                              UITextKeys::UI_ERROR_KICKED_FROM_SERVER)));
    EXPECT_FALSE(manager->IsNetworkActive());
}

TEST_F(Manager, AHostAnswersMailAsUnimplementedAndTheDialogSaysSo) {
    StartGame();
    const RecordedDialogs& dialogs = ShowDialogs();
    bool answered = false;
    // The return value says only that the request was sent; the refusal comes later through the
    // callback, so frames have to run until it has.
    const bool wasSent = GameInstance::ClientMailHandlers->RequestMailList(
        {}, [&answered](const ResponseContext&, AckResponseCode code, const auto&) {
            answered = true;
            GameNetworkingReponseUtils::ShowUnhandledResponseMessageDialog(code, UITextKeys::NONE);
        });
    EXPECT_TRUE(wasSent);
    EXPECT_TRUE(StepUntil([&] { return answered; }));
    // A host keeps no mail by design, which is no fault to log.
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    // A success is not for this dialog to show, whatever text it is given. It returns false and
    // adds nothing, so the one notice below is that of the refused mail request.
    EXPECT_FALSE(GameNetworkingReponseUtils::ShowUnhandledResponseMessageDialog(AckResponseCode::Success,
                                                                                UITextKeys::UI_ERROR_INVALID_DATA));
    EXPECT_THAT(dialogs.notices, ElementsAre(LanguageManager::GetText(UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE)));
}

TEST_F(Manager, WhereThePositionIsNotKeptTheRespawnPointIsSaved) {
    StartGame();
    player->SetRespawnMapName("cave");
    player->SetRespawnPosition({1, 2, 3});
    EXPECT_EQ(player->CurrentMapName(), "field");
    // The mode is looked up whenever the character is asked, so changing it switches the same
    // player from the field to the respawn point without a new save.
    game->currentPositionSaveMode = CurrentPositionSaveMode::UseRespawnPosition;
    EXPECT_EQ(player->CurrentMapName(), "cave");
    EXPECT_EQ(player->CurrentPosition(), Vector3(1, 2, 3));
}

} // namespace
} // namespace Orvane
