/*
 * Plays whole sessions of a game, as an offline host or as a server with clients, and checks what
 * the players get to see. Each test starts managers, steps the game until a state is reached or a
 * time has passed, and then compares the diaries that managers and probes keep, whose order
 * matters. Objects are counted as well, to show what a scene change, a stop or a respawn leaves
 * behind.
 */
#include "engine/base/Time.h"
#include "engine/net/GameFixture.h"

namespace Orvane::Engine {
namespace {

using testing::ElementsAre;
using Testing::Eventually;

class Session : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        const std::string map = R"({"type": "Scene", "children": [
            {"name": "Tree", "position": [1, 0, 0], "template": "probe"},
            {"name": "Tree", "position": [2, 0, 0], "template": "probe"}]})";
        // Forest and cave hold the same two trees and home holds nothing, so 2 spawned objects
        // after a change to cave are its trees, with nothing left over from before.
        AddFiles(
            {{"scenes/home.json", R"({"type": "Scene"})"}, {"scenes/forest.json", map}, {"scenes/cave.json", map}});
    }

    void StartOfflineHost() {
        server->onlineScene = "forest";
        server->offlineScene = "home";
        // Cleared because a test may start the host several times, and a flag left from the last
        // start would end the wait below at once.
        server->isReady = false;
        ASSERT_TRUE(server->StartHost(true));
        ASSERT_TRUE(StepUntil([&] { return server->isReady; }));
    }
};

TEST_F(Session, AnOfflineHostSharesItsObjectsWithItsClient) {
    StartOfflineHost();
    EXPECT_EQ(server->Server().Port(), 0);
    EXPECT_THAT(server->diary, ElementsAre("server in forest", "client in forest"));
    Probe* hero = SpawnProbe(server->Id());
    // Drops what spawning wrote, so that the diary below holds only the calls and changes made
    // from here on.
    hero->diary.clear();
    // The calls run from left to right, which fixes the order of the first three diary lines; one
    // that returns false also keeps the later ones from being made.
    EXPECT_TRUE(hero->IsOwnerClient() && hero->tellServer("server") && hero->tellOwner("owner") &&
                hero->announce("all"));
    hero->health = 1;
    hero->buffs.Add(1);
    StepSeconds(1);
    EXPECT_THAT(hero->diary, ElementsAre("server", "owner", "all", "health 1", "Add 0"));
    // The two trees and the hero. Had the host's client made copies of its own, there would be
    // more.
    EXPECT_EQ(World::FindAll<Probe>().size(), 3u);
    EXPECT_THAT(World::Find<Probe>()->Identity().Subscribers(), ElementsAre(server->Id()));
}

TEST_F(Session, TicksComeTwentyASecondWhateverTheTimeScale) {
    StartOfflineHost();
    Time::SetScale(0);
    server->serverTicks = 0;
    // 100 steps of 0.01 seconds make one second, hence 20 ticks, although the scale of 0 holds
    // scaled time still.
    Step(100, 0.01);
    EXPECT_EQ(server->serverTicks, 20);
}

TEST_F(Session, AHostChangesSceneStopsAndStartsAgain) {
    std::vector<std::string> loads;
    server->onLoadSceneFinish.Add(
        [&](const std::string& name, bool isOnline, float) { loads.push_back(name + (isOnline ? " online" : "")); });
    StartOfflineHost();
    // A Ref rather than a plain pointer, because the test asks after the scene change whether the
    // hero still exists.
    const Ref<Probe> hero = SpawnProbe(server->Id());
    server->ServerSceneChange("home");
    // No step comes between the two changes, so the later one replaces the earlier: home is
    // missing from the diary, and in the loads it comes only after the stop.
    server->ServerSceneChange("cave");
    EXPECT_FALSE(server->Players().Find(server->Id())->IsReady());
    Step(2);
    ASSERT_TRUE(StepUntil([&] { return server->isReady; }));
    EXPECT_FALSE(hero);
    EXPECT_EQ(server->Objects().Spawned().size(), 2u);

    server->StopHost();
    StepSeconds(0.2);
    EXPECT_EQ(Scenes::Current(), "home");
    EXPECT_THAT(server->diary,
                ElementsAre("server in forest", "client in forest", "server in cave", "client in cave", "stopped"));
    EXPECT_THAT(loads, ElementsAre("forest online", "cave online", "home"));
    StartOfflineHost();
    server->StopHost();
    // Started again without a step after the stop, so the return to home that the stop asked for
    // must not win over forest.
    StartOfflineHost();
    StepSeconds(0.2);
    EXPECT_EQ(Scenes::Current(), "forest");
    EXPECT_EQ(server->Objects().Spawned().size(), 2u);
}

TEST_F(Session, AMissingSceneEndsTheGame) {
    // SetUp adds no scene of this name. The result of StartHost is not checked; what counts is
    // that the game has ended 0.2 seconds later with exactly one error.
    server->onlineScene = "nowhere";
    server->StartHost(true);
    StepSeconds(0.2);
    EXPECT_FALSE(server->IsNetworkActive());
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(Session, AClientWithBadDataIsRefused) {
    server->StartServer();
    // The first pair spoils the word for entering, the other two the word for getting ready, so
    // clients are refused at both stages.
    const std::pair<std::string, std::string> cases[] = {{"foe", "friend"}, {"friend", "foe"}, {"friend", "more"}};
    for (const auto& [enterWord, readyWord] : cases) {
        TestGame* client = NewManager();
        client->enterWord = enterWord;
        client->readyWord = readyWord;
        client->StartClient("127.0.0.1", server->Server().Port());
        ASSERT_TRUE(Eventually([&] { return !client->IsClient() && server->Players().All().empty(); }));
        EXPECT_THAT(std::span(client->diary).last(2), ElementsAre("refused", "stopped"));
    }
}

TEST_F(Session, ClientsThatKeepSendingBadDataFillNoLog) {
    // Four times as many clients as the log takes lines in a second, so a warning for each would
    // go well over the limit checked at the end.
    const int count = 4 * ThrottledLog::LINES_PER_SECOND;
    server->maxConnections = count;
    server->StartServer();
    std::vector<TestGame*> clients;
    while (Count(clients) < count) {
        clients.push_back(NewManager());
        clients.back()->readyWord = "more";
        clients.back()->StartClient(server->Server());
    }
    ASSERT_TRUE(StepUntil(
        [&] { return server->Players().All().empty() && std::ranges::none_of(clients, &TestGame::IsClient); }));
    EXPECT_EQ(TakeWarnings().size(), size_t{ThrottledLog::LINES_PER_SECOND});
}

TEST_F(Session, AClientFollowsSceneChangesAndOutlivesItsServer) {
    server->StartServer();
    TestGame* client = Join();
    SpawnProbe(client->Id());
    Step(3);
    EXPECT_EQ(client->Objects().Spawned().size(), 1u);
    server->ServerSceneChange("home");
    // The second diary line marks the arrival in home; isReady alone could still be true from the
    // scene before.
    ASSERT_TRUE(Eventually([&] { return client->diary.size() == 2 && client->isReady; }));
    EXPECT_TRUE(client->Objects().Spawned().empty());

    server->StopServer();
    ASSERT_TRUE(Eventually([&] { return !client->IsClient(); }));
    EXPECT_THAT(client->diary, ElementsAre("client in ", "client in home", "disconnected", "stopped"));
}

TEST_F(Session, ASceneObjectComesBackUnderItsId) {
    server->onlineScene = "forest";
    server->StartServer();
    ASSERT_TRUE(StepUntil([&] { return !server->diary.empty(); }));
    Probe* tree = World::FindAll<Probe>().at(1);
    // The client's own copy of the scene.
    Scenes::Load("forest", SceneMode::Add);
    // The server's scene gave probes 0 and 1 and this copy adds 2 and 3, so probe 3 is the
    // counterpart of probe 1. This relies on FindAll listing older probes first.
    Probe* copy = World::FindAll<Probe>().at(3);
    TestGame* client = Join();
    EXPECT_FALSE(copy->Owner().IsActive());
    SpawnProbe(client->Id());
    Step(3);
    EXPECT_EQ(Twin(client, tree), copy);

    const NetObjectId objectId = tree->ObjectId();
    // A scene object is switched off rather than deleted, which is why both pointers remain in use
    // below.
    tree->NetworkDestroy();
    Step(3);
    EXPECT_FALSE(tree->Owner().IsActive() || copy->Owner().IsActive());
    // Changed while the tree is out of the game, so the new value has to reach the client with the
    // respawn.
    tree->health = 5;
    server->Objects().Respawn(*tree, {3, 0, 0}, {});
    Step(3);
    EXPECT_EQ(client->Objects().Find<Probe>(objectId), copy);
    EXPECT_EQ(copy->Owner().Position(), Vector3(3, 0, 0));
    EXPECT_EQ(copy->health.Value(), 5);
}

} // namespace
} // namespace Orvane::Engine
