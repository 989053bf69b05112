#include "mmo/servers/map/BuildingSaves.h"

#include "support/EngineTest.h"
#include "world/buildings/BuildingSaveData.h"

#include <deque>

namespace Orvane::MMO::Testing {
namespace {

using Orvane::Testing::EngineTest;

/// What the scripted store answers the next building write: what it did, that it refused it without doing it, that
/// it did it and the answer was lost (the outcome is unknown), or, held until let go, what it did.
enum class Answer { Done, Refused, DoneButUnknown, Held };

/// A store of one map's buildings that keeps the rules of the real one (a building is created once, and only one
/// that it holds is saved or removed) and remembers the answer that it gave each operation id, so that a write sent
/// again changes nothing twice. Its answers to building writes follow the script; the script's end is Done.
class ScriptedStore : public IDatabaseClient, public Engine::Referable {
public:
    std::deque<Answer> script;
    bool isReachable = true;
    bool isReleased = false;
    /// The buildings held, by id, as their wire bytes.
    std::map<std::string, std::vector<uint8_t>> buildings;
    /// Every building write, in the order sent: its kind and its operation id.
    std::vector<std::pair<std::string, OperationId>> sent;
    /// How often a write changed what the store holds.
    int changes = 0;

    bool IsReachable() const override { return isReachable; }

#define ORVANE_TEST_BUILDING_STORE_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                       \
    ORVANE_DATABASE_OPERATION_SIGNATURE(operation, RequestRecord, ResponseRecord) override {                           \
        DatabaseApiResultOf<ResponseRecord> reply;                                                                     \
        reply.Outcome = co_await Served(#name, request);                                                               \
        co_return reply;                                                                                               \
    }
    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_TEST_BUILDING_STORE_OPERATION)
    ORVANE_MAP_DATABASE_REQUESTS(ORVANE_TEST_BUILDING_STORE_OPERATION)
#undef ORVANE_TEST_BUILDING_STORE_OPERATION

    int Sent(const std::string& kind) const {
        return static_cast<int>(std::ranges::count(sent, kind, &std::pair<std::string, OperationId>::first));
    }

private:
    template <class Request>
    static constexpr bool IsBuildingWrite =
        std::is_same_v<Request, CreateBuildingReq> || std::is_same_v<Request, UpdateBuildingReq> ||
        std::is_same_v<Request, DeleteBuildingReq>;

    /// Any other request is done, and changes nothing.
    template <class Request>
    Task<DatabaseOutcome> Served(const char* kind, const Request& request) {
        if constexpr (IsBuildingWrite<Request>) {
            sent.emplace_back(kind, request.OpId);
            co_return co_await Answered(request);
        } else {
            co_return DatabaseOutcome::Done;
        }
    }

    template <class Request>
    Task<DatabaseOutcome> Answered(Request request) {
        Answer answer = Answer::Done;
        if (!script.empty()) {
            answer = script.front();
            script.pop_front();
        }
        if (answer == Answer::Held) {
            co_await Engine::Until([this] { return isReleased; });
        }
        if (answer == Answer::Refused) {
            co_return Remember(request.OpId, DatabaseOutcome::Refused);
        }
        const DatabaseOutcome outcome = Apply(request);
        co_return answer == Answer::DoneButUnknown ? DatabaseOutcome::Unknown : outcome;
    }

    /// The first answer to the operation, done now if it is new.
    template <class Request>
    DatabaseOutcome Apply(const Request& request) {
        if (const auto known = _answers.find(request.OpId.Hex()); known != _answers.end()) {
            return known->second;
        }
        bool isDone = false;
        if constexpr (std::is_same_v<Request, DeleteBuildingReq>) {
            isDone = buildings.erase(request.BuildingId) > 0;
        } else {
            const bool isHeld = buildings.contains(request.BuildingData->Id());
            isDone = std::is_same_v<Request, CreateBuildingReq> ? !isHeld : isHeld;
            if (isDone) {
                buildings[request.BuildingData->Id()] = Engine::ToWireBytes(*request.BuildingData);
            }
        }
        changes += isDone ? 1 : 0;
        return Remember(request.OpId, isDone ? DatabaseOutcome::Done : DatabaseOutcome::Refused);
    }

    DatabaseOutcome Remember(const OperationId& op, DatabaseOutcome outcome) {
        _answers.emplace(op.Hex(), outcome);
        return outcome;
    }

    std::map<std::string, DatabaseOutcome> _answers;
};

BuildingSaveData Building(const std::string& id, int32_t hp) {
    BuildingSaveData building;
    building.SetId(id);
    building.SetEntityId(7);
    building.SetCurrentHp(hp);
    return building;
}

class BuildingWrites : public EngineTest {
public:
    static constexpr const char* MAP = "vale";

    ScriptedStore store;
    BuildingSaves saves{[this]() -> IDatabaseClient* { return &store; }};

    /// Once no write waits or runs, within that much game time.
    [[nodiscard]] bool Settled(double seconds = 60) {
        return StepUntil([&] { return !saves.IsBusy(); }, seconds);
    }
    bool Holds(const BuildingSaveData& building) const {
        const auto held = store.buildings.find(building.Id());
        return held != store.buildings.end() && held->second == Engine::ToWireBytes(building);
    }
};

TEST_F(BuildingWrites, ACreationAnsweredUnknownIsSentAgainAsItIsAndStoredOnceAndTheLaterSavesAreSaves) {
    BuildingSaveData hut = Building("hut", 100);
    store.script = {Answer::DoneButUnknown, Answer::DoneButUnknown, Answer::Done};
    saves.Create(MAP, hut);
    EXPECT_FALSE(saves.IsStored("hut")) << "stored before the store said so";
    ASSERT_TRUE(Settled());
    ASSERT_EQ(store.Sent("CreateBuilding"), 3);
    EXPECT_EQ(store.sent[0].second, store.sent[2].second) << "sent again under another id";
    EXPECT_EQ(store.changes, 1);
    EXPECT_TRUE(saves.IsStored("hut"));
    EXPECT_TRUE(Holds(hut));

    // An unchanged building is not written; a changed one is saved, not created again.
    std::vector<IBuildingSaveData*> world{&hut};
    saves.SaveChanged(MAP, world);
    EXPECT_FALSE(saves.IsBusy());
    hut.SetCurrentHp(40);
    saves.SaveChanged(MAP, world);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(store.Sent("UpdateBuilding"), 1);
    EXPECT_EQ(store.Sent("CreateBuilding"), 3);
    EXPECT_TRUE(Holds(hut));
}

TEST_F(BuildingWrites, ABuildingWhoseCreationIsRefusedStaysUnstoredAndIsNotOfferedAgain) {
    BuildingSaveData hut = Building("hut", 100);
    std::vector<IBuildingSaveData*> world{&hut};
    store.script = {Answer::Refused};
    saves.Create(MAP, hut);
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(saves.IsRefused("hut"));
    // Neither the next rounds, nor a change of it, nor its placing again ask the store under a new id.
    saves.SaveChanged(MAP, world);
    hut.SetCurrentHp(50);
    saves.SaveChanged(MAP, world);
    saves.Create(MAP, hut);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(store.sent.size(), 1u);
    EXPECT_FALSE(saves.IsStored("hut"));
    EXPECT_TRUE(store.buildings.empty());
    EXPECT_EQ(TakeWarnings().size(), 1u) << "the log tells of it once";
    // Torn down, it leaves nothing to remove.
    saves.Delete(MAP, "hut");
    EXPECT_FALSE(saves.IsBusy());
    EXPECT_FALSE(saves.IsRefused("hut"));
}

TEST_F(BuildingWrites, ASaveOfABuildingThatTheStoreNoLongerHoldsCreatesItAgainAtTheNextRound) {
    BuildingSaveData hut = Building("hut", 100);
    std::vector<IBuildingSaveData*> world{&hut};
    saves.Create(MAP, hut);
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Holds(hut));
    store.buildings.clear();
    hut.SetCurrentHp(60);
    saves.SaveChanged(MAP, world);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(store.Sent("UpdateBuilding"), 1);
    EXPECT_FALSE(saves.IsStored("hut"));
    saves.SaveChanged(MAP, world);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(store.Sent("CreateBuilding"), 2);
    EXPECT_TRUE(Holds(hut));
}

TEST_F(BuildingWrites, ALostRemovalIsSentAgainUntilTheStoreHasDoneIt) {
    const BuildingSaveData hut = Building("hut", 100);
    store.buildings["hut"] = Engine::ToWireBytes(hut);
    saves.Stored(hut);
    store.script = {Answer::DoneButUnknown, Answer::Done};
    saves.Delete(MAP, "hut");
    ASSERT_TRUE(Settled());
    ASSERT_EQ(store.Sent("DeleteBuilding"), 2);
    EXPECT_EQ(store.sent[0].second, store.sent[1].second);
    EXPECT_TRUE(store.buildings.empty());
    EXPECT_FALSE(saves.IsStored("hut"));

    // One never stored and not being created leaves nothing to remove.
    saves.Delete(MAP, "shed");
    EXPECT_FALSE(saves.IsBusy());
    EXPECT_EQ(store.Sent("DeleteBuilding"), 2);
}

TEST_F(BuildingWrites, ABuildingsWritesReachTheStoreInTheOrderTheyCameAndWaitForAServiceAway) {
    BuildingSaveData hut = Building("hut", 100);
    std::vector<IBuildingSaveData*> world{&hut};
    store.script = {Answer::Held};
    saves.Create(MAP, hut);
    ASSERT_TRUE(StepUntil([&] { return store.Sent("CreateBuilding") == 1; }));
    // While its creation runs, a round leaves it for the next one; its removal waits behind the creation.
    hut.SetCurrentHp(10);
    saves.SaveChanged(MAP, world);
    saves.Delete(MAP, "hut");
    store.isReleased = true;
    ASSERT_TRUE(Settled());
    ASSERT_EQ(store.sent.size(), 2u);
    EXPECT_EQ(store.sent[1].first, "DeleteBuilding");
    EXPECT_TRUE(store.buildings.empty());

    // Its answer lost, and then the service away: nothing is sent meanwhile, and the write waits for it however
    // long it takes.
    store.script = {Answer::DoneButUnknown};
    saves.Create(MAP, hut);
    ASSERT_TRUE(StepUntil([&] { return store.Sent("CreateBuilding") == 2; }));
    store.isReachable = false;
    EXPECT_FALSE(Settled(120));
    EXPECT_EQ(store.Sent("CreateBuilding"), 2);
    store.isReachable = true;
    ASSERT_TRUE(Settled());
    EXPECT_EQ(store.Sent("CreateBuilding"), 3);
    EXPECT_EQ(store.changes, 3) << "the creation, the removal, and the creation again, each once";
    EXPECT_TRUE(Holds(hut));
    EXPECT_TRUE(saves.IsStored("hut"));
}

} // namespace
} // namespace Orvane::MMO::Testing
