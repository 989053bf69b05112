#pragma once

// A central server of this process with its accounts in memory and the shipped game loaded, for the targets that
// speak to it as a game client or as an application server. Beside the fuzzed connection stand an honest player,
// logged in, and an honest map server, registered for the map of alice's hero; neither may be disturbed.

#include "FuzzInput.h"
#include "mmo/client/CentralFixture.h"

#include <cstdlib>

namespace Orvane::Testing {

class FuzzedCentral : public MMO::Testing::CentralFixture {
public:
    static constexpr const char* HONEST_USER_ID = "honest-user";

    /// alice ("secret") and her hero, as every input finds them.
    std::map<std::string, MMO::Testing::MemoryDatabaseClient::Account> accounts;
    /// Each character as the wire carries it.
    std::map<std::string, std::vector<uint8_t>> characters;
    std::string heroMap;
    MMO::CentralNetworkManager* honestPlayer = nullptr;
    FuzzPeer* honestMap = nullptr;

    void TestBody() override {}

    [[noreturn]] static void Fail(const char* what) {
        fmt::print(stderr, "The central server {}\n", what);
        std::abort();
    }

    void Start() {
        Engine::Scenes::Load("init");
        if (!StepUntil([] { return Engine::Scenes::Current() == "home"; }, 60)) {
            Fail("found no game");
        }
        central = Engine::World::Create("Central")->AddComponent<MMO::CentralNetworkManager>();
        central->bindAddress = "127.0.0.1";
        central->Cluster().Server().bindAddress = "127.0.0.1";
        central->networkPort = 0;
        central->clusterServerPort = 0;
        central->maxConnections = 1000;
        central->clusterConnectKey = CLUSTER_KEY;
        central->SetDatabaseClient(&database);
        if (!central->StartServer()) {
            Fail("did not start");
        }

        // alice makes her hero as a player would.
        auto* alice = LocalPlayer();
        if (Register(*alice, "alice", "secret") != UITextKeys::NONE ||
            LogIn(*alice, "alice", "secret").message != UITextKeys::NONE ||
            Create(*alice, "Hero") != UITextKeys::NONE) {
            Fail("turned alice away");
        }
        Engine::Destroy(&alice->Owner());
        Step(5);
        accounts = database.accounts;
        for (const auto& [id, character] : database.characters) {
            Engine::WireWriter writer;
            writer.Record(*character);
            characters[id].assign(writer.Data().begin(), writer.Data().end());
        }
        heroMap = database.characters.begin()->second->CurrentMapName();

        // The honest player's account goes once it has logged in, so that no input can take its place.
        database.accounts["honest"] = {.userId = HONEST_USER_ID, .password = "honest-password"};
        honestPlayer = LocalPlayer();
        if (LogIn(*honestPlayer, "honest", "honest-password").message != UITextKeys::NONE) {
            Fail("turned the honest player away");
        }
        database.accounts.erase("honest");

        honestMap = Engine::World::Create("HonestMap")->AddComponent<FuzzPeer>();
        honestMap->client.RegisterResponse(MMO::ClusterRequests::AppServerRegister);
        if (!honestMap->Connect(central->Cluster().Server(), CLUSTER_KEY)) {
            Fail("kept the honest map server out");
        }
        std::optional<UITextKeys> registered;
        honestMap->client.SendRequest(
            MMO::ClusterRequests::AppServerRegister,
            {.peerInfo = {.peerType = MMO::CentralServerPeerType::MapServer,
                          .networkAddress = "127.0.0.1",
                          .networkPort = 9100,
                          .extra = heroMap}},
            [&](const Engine::ResponseContext&, Engine::AckResponseCode,
                const MMO::ResponseAppServerRegisterMessage& response) { registered = response.message; });
        if (!StepUntil([&] { return registered.has_value(); }) || *registered != UITextKeys::NONE) {
            Fail("did not register the honest map server");
        }
        Engine::Log::SetTerminalLevel(Engine::Log::Level::Exception);
    }

    /// Every input finds the accounts and characters as they were after the start.
    void RestoreAccounts() {
        database.accounts = accounts;
        database.characters.clear();
        for (const auto& [id, bytes] : characters) {
            auto character = std::make_shared<PlayerCharacterData>();
            Engine::WireReader(bytes).Record(*character);
            database.characters[id] = std::move(character);
        }
    }

    /// The honest player is still logged in on its connection, and the honest map server still holds its map.
    void CheckHonestPeers() {
        if (!central->IsServer()) {
            Fail("stopped");
        }
        const MMO::CentralUserPeerInfo* honest = central->FindUserPeer(HONEST_USER_ID);
        if (!honestPlayer->IsClientConnected() || !honest ||
            honest->connectionId != honestPlayer->Client().Id().value_or(0)) {
            Fail("lost the honest player");
        }
        const MMO::CentralServerPeerInfo* map = central->Cluster().FindMapServer(heroMap);
        if (!honestMap->client.IsConnected() || !map || map->connectionId != honestMap->client.Id().value_or(0)) {
            Fail("lost the honest map server");
        }
    }

    /// Ends the fuzzed connection and checks that the server forgets it.
    void Leave(FuzzPeer& peer, Engine::NetServer& server) {
        const Engine::ConnectionId id = peer.client.Id().value_or(0);
        peer.client.Stop();
        Engine::Destroy(&peer.Owner());
        if (!StepUntil([&] { return !server.HasConnection(id); }, 5)) {
            Fail("kept a connection that had ended");
        }
        Step();
        if (central->UserPeerCount() != 1) {
            Fail("kept a user whose connection had ended");
        }
        CheckHonestPeers();
        TakeErrors();
        TakeWarnings();
    }

private:
    MMO::CentralNetworkManager* LocalPlayer() {
        auto* client = Engine::World::Create("Player")->AddComponent<MMO::CentralNetworkManager>();
        if (!client->StartClient(central->Server()) || !StepUntil([&] { return client->IsClientConnected(); }, 5)) {
            Fail("kept a player out");
        }
        return client;
    }
};

} // namespace Orvane::Testing
