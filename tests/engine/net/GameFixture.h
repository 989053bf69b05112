/*
 * Puts a server and its clients in one process, talking over loopback, and has both the managers
 * and the spawned objects write down what happens to them, so that a test can compare texts and
 * their order. SetUp loads one template and makes the server's manager but does not start it. A
 * test starts the server, calls Join for a client that is ready, and SpawnProbe for an object on
 * the server. Twin then finds a client's copy of that object by the id that both share. Join takes
 * the server's port by default, so the server has to run first.
 */
#pragma once

#include "engine/net/Carriers.h"
#include "engine/net/NetGameManager.h"
#include "engine/net/objects/NetBehaviour.h"
#include "support/NetTest.h"

namespace Orvane::Engine {

/// A behaviour with one element of every kind, which keeps a diary.
class Probe : public NetBehaviour {
public:
    // The order of these members counts: ForgedMessagesChangeNothing addresses them by their
    // place, with health at 0, aim at 3, buffs at 4, tellServer at 6, announce at 8 and shout at
    // 9. A new element put in between shifts those numbers.
    SyncField<int32_t> health{this, {.delivery = DeliveryMethod::ReliableOrdered}};
    SyncField<int32_t> stamina{this, {.channel = 2}};
    SyncField<std::string> secret{this, {.mode = SyncMode::ServerToOwner}};
    SyncField<int32_t> aim{this, {.mode = SyncMode::OwnerMulticast}};
    SyncList<int32_t> buffs{this};
    SyncList<std::string> bag{this, {.ownerOnly = true}};

    // The target of all four calls below, so a call leaves its text in the diary of whichever peer
    // ran it.
    void Note(const std::string& text) { diary.push_back(text); }
    ServerCall<&Probe::Note> tellServer{this};
    OwnerCall<&Probe::Note> tellOwner{this};
    AllCall<&Probe::Note> announce{this};
    AllCall<&Probe::Note> shout{this, {.ownerMayCall = true}};

    // Outlives a stay in the pool: a reused object still has its earlier lines, and one test
    // counts on finding "setup" twice.
    std::vector<std::string> diary;

protected:
    // The handlers are added here, before the first values are reported, which is why a diary
    // reads "setup" and then "initial 10".
    void OnSetup() override {
        Note("setup");
        health.onChange.Add(this, &Probe::NoteHealth);
        buffs.onOperation.Add(this, &Probe::NoteBuffs);
    }
    void OnSetOwnerClient(bool isOwnerClient) override { Note(isOwnerClient ? "mine" : "not mine"); }
    // Writes down health as it stands at the end, which shows whether a last change arrived before
    // the destroy did.
    void OnNetworkDestroy(uint8_t reason) override { Note(fmt::format("destroyed {} at {}", reason, health.Value())); }

private:
    void NoteHealth(bool isInitial, int32_t value) {
        Note(fmt::format("{} {}", isInitial ? "initial" : "health", value));
    }
    void NoteBuffs(ListOperation operation, int index) { Note(fmt::format("{} {}", EnumName(operation), index)); }
};

/// A game manager that keeps a diary, and lets in those who say a word.
class TestGame : public NetGameManager {
public:
    std::string enterWord = "friend";
    // A client changes a word before it joins to be turned away, since the server compares with
    // the literal "friend" and not with its own fields.
    std::string readyWord = "friend";
    std::vector<std::string> diary;
    int serverTicks = 0;
    bool isReady = false;

    ConnectionId Id() { return Client().Id().value(); }

protected:
    void SerializeEnterGameData(WireWriter& writer) override { writer.String(enterWord); }
    void SerializeClientReadyData(WireWriter& writer) override { writer.String(readyWord); }
    Task<bool> DeserializeEnterGameData(ConnectionId, WireReader reader) override {
        co_return reader.Read<std::string>() == "friend";
    }
    // Answers a frame late, so the reader must still be good after the wait. The bool is read only
    // behind the word "more"; "friend" may stand alone.
    Task<bool> DeserializeClientReadyData(ConnectionId, WireReader reader) override {
        co_await NextFrame();
        const auto word = reader.Read<std::string>();
        co_return word == "friend" || (word == "more" && reader.Read<bool>());
    }

    void OnServerUpdate(const TickClock& updater) override {
        ++serverTicks;
        NetGameManager::OnServerUpdate(updater);
    }
    void OnServerOnlineSceneLoaded() override { diary.push_back("server in " + Scenes::Current()); }
    void OnClientOnlineSceneLoaded() override { diary.push_back("client in " + Scenes::Current()); }
    void HandleClientReadyResponse(AckResponseCode code) override {
        isReady = code == AckResponseCode::Success;
        NetGameManager::HandleClientReadyResponse(code);
    }
    // Ready holds for one scene. Clearing it first lets a test wait for the client to become ready
    // again.
    void HandleServerSceneChange(MessageContext& message) override {
        isReady = false;
        NetGameManager::HandleServerSceneChange(message);
    }
    void OnClientConnectionRefused() override {
        diary.push_back("refused");
        NetGameManager::OnClientConnectionRefused();
    }
    void OnClientDisconnected(DisconnectReason, SocketError, ByteSpan) override { diary.push_back("disconnected"); }
    // A client that stops of its own accord is expected to come here and not to
    // OnClientDisconnected.
    void OnStopClient() override {
        diary.push_back("stopped");
        NetGameManager::OnStopClient();
    }
};

/// A server and its clients in one world, on loopback over the carrier. Each manager has its own copy of every object.
class GameFixture : public Testing::EngineTest {
protected:
    // Probe is registered before the template is loaded, because the JSON names it as a component.
    void SetUp() override {
        Types::Register<Probe>();
        AddFiles({{"probe.json", R"({"components": {"NetIdentity": {"visibleRange": 10}, "Probe": {}}})"}});
        original = Assets::Load<Probe>("probe");
        server = NewManager();
    }

    // Port 0 lets the system choose a free one. Managers share the one template, so what a test
    // sets on it, such as poolingSize, holds for the server and the clients alike.
    TestGame* NewManager() {
        auto* manager = World::Create()->AddComponent<TestGame>();
        manager->bindAddress = "127.0.0.1";
        manager->networkPort = 0;
        manager->spawnableTemplates = {&original->Identity()};
        CarryOver(carrier, *manager);
        return manager;
    }

    TestGame* Join(uint16_t port = 0) {
        TestGame* client = NewManager();
        client->StartClient("127.0.0.1", port != 0 ? port : server->Server().Port());
        EXPECT_TRUE(Testing::Eventually([&] { return client->isReady; }));
        return client;
    }

    Probe* SpawnProbe(ConnectionId owner = SERVER_CONNECTION_ID, Vector3 position = {}) {
        Probe* probe = server->Objects().Take(*original, position);
        server->Objects().Spawn(*probe, owner);
        return probe;
    }

    // Null when the client has no copy, which tests use to ask whether it sees the object.
    static Probe* Twin(TestGame* client, const Probe* probe) {
        return client->Objects().Find<Probe>(probe->ObjectId());
    }

    Carrier carrier = Carrier::Udp;
    Probe* original = nullptr;
    TestGame* server = nullptr;
};

/// The same over each carrier in turn.
class CarriedGameFixture : public GameFixture, public testing::WithParamInterface<Carrier> {
protected:
    // The carrier must be set first, as the base SetUp already makes a manager with it.
    void SetUp() override {
        carrier = GetParam();
        GameFixture::SetUp();
    }
};

} // namespace Orvane::Engine
