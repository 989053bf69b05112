#include "../../client/CentralFixture.h"
#include "engine/scene/Scenes.h"
#include "gamedata/GameInstance.h"
#include "mmo/database/service/ServiceTest.h"
#include "mmo/servers/map/MapNetworkManager.h"
#include "network/handlers/IServerBuildingHandlers.h"
#include "support/NetTest.h"
#include "world/buildings/BuildingEntity.h"
#include "world/buildings/BuildingSaveData.h"

#include <deque>

namespace Orvane::MMO::Testing {
namespace {

using Orvane::Testing::Eventually;

/// What the link to the database service does with the next building write: passes it on and its answer back,
/// refuses it without passing it on, or passes it on and loses the answer, as a connection cut right after the
/// store's commit would.
enum class Link { Through, Refused, AnswerLost };

/// The database service's client, with building writes that go as the script says; the script's end is Through.
class ScriptedLink : public IDatabaseClient, public Engine::Referable {
public:
    explicit ScriptedLink(IDatabaseClient* service) : _service(service) {}

    std::deque<Link> script;
    /// The building writes passed on or refused, by kind, in the order sent.
    std::vector<std::string> sent;

    bool IsReachable() const override { return _service.IsReachable(); }

#define ORVANE_TEST_SCRIPTED_LINK_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                        \
    ORVANE_DATABASE_OPERATION_SIGNATURE(operation, RequestRecord, ResponseRecord) override {                           \
        return Pass(#name, std::move(request), &IDatabaseClient::operation);                                           \
    }
    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_TEST_SCRIPTED_LINK_OPERATION)
    ORVANE_MAP_DATABASE_REQUESTS(ORVANE_TEST_SCRIPTED_LINK_OPERATION)
#undef ORVANE_TEST_SCRIPTED_LINK_OPERATION

    int Sent(const std::string& kind) const { return static_cast<int>(std::ranges::count(sent, kind)); }

private:
    template <class Request, class Response>
    Task<DatabaseApiResultOf<Response>>
    Pass(std::string kind, Request request,
         Task<DatabaseApiResultOf<Response>> (IDatabaseClient::*operation)(Request)) {
        Link link = Link::Through;
        if constexpr (std::is_same_v<Request, CreateBuildingReq> || std::is_same_v<Request, UpdateBuildingReq> ||
                      std::is_same_v<Request, DeleteBuildingReq>) {
            sent.push_back(kind);
            if (!script.empty()) {
                link = script.front();
                script.pop_front();
            }
        }
        if (link == Link::Refused) {
            co_return DatabaseApiResultOf<Response>{.Outcome = DatabaseOutcome::Refused};
        }
        IDatabaseClient* service = _service.Get();
        if (!service) {
            co_return DatabaseApiResultOf<Response>{.Outcome = DatabaseOutcome::Refused};
        }
        DatabaseApiResultOf<Response> reply = co_await (service->*operation)(std::move(request));
        if (link == Link::AnswerLost) {
            reply.Outcome = DatabaseOutcome::Unknown;
        }
        co_return reply;
    }

    DatabaseClientRef _service;
};

/// A map server of the shipped game in this process, over the database service as a process of its own, that can
/// be stopped and started again on the same store.
class MapBuildings : public ServiceTest {
public:
    MapBuildings() {
        RegisterGameTypes();
        RegisterServerTypes();
        MountShippedContent();
    }
    ~MapBuildings() override { ResetGame(); }

    void SetUp() override {
        ServiceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        Engine::World::KeepAcrossScenes(client->Owner());
        link = std::make_unique<ScriptedLink>(client);
        Engine::Scenes::Load("init");
        ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "home"; }, 60));
    }
    void TearDown() override {
        StopMap();
        ServiceTest::TearDown();
    }

    /// Serves the map until its world has spawned, with what the store holds of its buildings.
    void StartMap() {
        map = Engine::World::Create("Map")->AddComponent<MapNetworkManager>();
        map->networkPort = Orvane::Testing::ServerProcess::FreePort();
        // No central server answers there: the map runs alone.
        map->clusterServerPort = Orvane::Testing::ServerProcess::FreePort();
        map->SetDatabaseClient(link.get());
        ASSERT_TRUE(map->StartMapServer(CentralFixture::MapIdOf("vale")));
        ASSERT_TRUE(Eventually([&] { return map->IsReadyToInstantiatePlayers(); }, 60));
    }
    /// Once its building writes have ended, as a server that is asked to stop waits for them.
    void StopMap() {
        if (!map) {
            return;
        }
        EXPECT_TRUE(Eventually([&] { return !map->GetBuildingSaves().IsBusy(); }));
        map->StopServer();
        Engine::Destroy(&map->Owner());
        map = nullptr;
        Step(2);
    }

    /// A building of the first kind that the game has, as a player would place it.
    BuildingEntity* Place(const std::string& id) {
        BuildingSaveData record;
        record.SetId(id);
        record.SetEntityId(GameInstance::BuildingEntities.begin()->first);
        record.SetCurrentHp(10);
        return map->CreateBuildingEntity(record, false);
    }
    /// Lets that much game time pass, faster than real time but never while a request or a question of the clock to
    /// the service is on its way: the client counts a silence in its game clock's seconds, and would take a service
    /// slow to answer on a busy machine for a lost one.
    void StepBesideService(double seconds) {
        const Engine::NetClient& connection = client->Client();
        for (double stepped = 0; stepped < seconds; stepped += FRAME) {
            ASSERT_TRUE(Eventually(
                [&] { return connection.PendingRequestCount() == 0 && connection.UnansweredSeconds() == 0; }));
            Step();
        }
    }
    std::vector<std::string> BuildingsInTheWorld() const {
        std::vector<std::string> ids;
        for (const IBuildingSaveData* building : map->ServerBuildingHandlers()->GetBuildings()) {
            ids.push_back(building->Id());
        }
        std::ranges::sort(ids);
        return ids;
    }
    std::vector<std::string> BuildingsStored() {
        const auto read = Await(client->ReadBuildingsAsync({.MapName = CentralFixture::MapIdOf("vale")}));
        EXPECT_TRUE(read.IsDone());
        std::vector<std::string> ids;
        for (const BuildingSaveDataPtr& building : read.Response.List) {
            ids.push_back(building->Id());
        }
        std::ranges::sort(ids);
        return ids;
    }

    std::unique_ptr<ScriptedLink> link;
    MapNetworkManager* map = nullptr;
};

TEST_P(MapBuildings, ABuildingWhoseCreationWasRefusedAndOneWhoseRemovalWasLostEachEndRightAfterARestart) {
    StartMap();
    ASSERT_FALSE(GameInstance::BuildingEntities.empty());
    ASSERT_TRUE(Place("kept"));
    ASSERT_TRUE(Eventually([&] { return map->GetBuildingSaves().IsStored("kept"); }));
    // Its creation refused: it stands unstored, and the rounds of saves after it do not ask the store again.
    link->script = {Link::Refused};
    ASSERT_TRUE(Place("refused"));
    ASSERT_TRUE(Eventually([&] { return map->GetBuildingSaves().IsRefused("refused"); }));
    StepBesideService(5);
    EXPECT_EQ(link->Sent("CreateBuilding"), 2);
    EXPECT_EQ(BuildingsInTheWorld(), (std::vector<std::string>{"kept", "refused"}));

    // Placed and stored, then torn down; the answer to its removal is lost, and the removal is sent again.
    BuildingEntity* shed = Place("shed");
    ASSERT_TRUE(shed);
    ASSERT_TRUE(Eventually([&] { return map->GetBuildingSaves().IsStored("shed"); }));
    link->script = {Link::AnswerLost};
    shed->Destroy();
    ASSERT_TRUE(Eventually([&] { return link->Sent("DeleteBuilding") == 2 && !map->GetBuildingSaves().IsBusy(); }));
    EXPECT_FALSE(map->GetBuildingSaves().IsStored("shed"));
    EXPECT_EQ(BuildingsStored(), std::vector<std::string>{"kept"});
    (void)TakeWarnings();

    StopMap();
    EXPECT_EQ(BuildingsStored(), std::vector<std::string>{"kept"}) << "the server's stop removed what it stood down";
    StartMap();
    EXPECT_EQ(BuildingsInTheWorld(), std::vector<std::string>{"kept"});
    EXPECT_TRUE(map->GetBuildingSaves().IsStored("kept"));
    // What was read is known as stored: nothing is created or saved again.
    const int writes = static_cast<int>(link->sent.size());
    StepBesideService(1);
    EXPECT_TRUE(Eventually([&] { return !map->GetBuildingSaves().IsBusy(); }));
    EXPECT_EQ(static_cast<int>(link->sent.size()), writes);
}

INSTANTIATE_TEST_SUITE_P(SQLite, MapBuildings, testing::Values(Backend::SQLite));

} // namespace
} // namespace Orvane::MMO::Testing
