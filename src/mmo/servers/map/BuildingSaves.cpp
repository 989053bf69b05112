/*
 * Keeps the store's buildings in step with the map's through one queue of writes, sent one after
 * another. Creations, changes and removals join its end, Run sends the front one until the store
 * answers, and Settle then records the result. What the store holds is remembered as each
 * building's serialized bytes, so a round of saving sends only the buildings whose bytes differ.
 */
#include "mmo/servers/map/BuildingSaves.h"

#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "world/buildings/BuildingSaveData.h"

namespace Orvane::MMO {

// The database is kept as a function, so that sending can pick up a client that is set later.
BuildingSaves::BuildingSaves(std::function<DatabaseClientRef()> database) : _database(std::move(database)) {}

BuildingSaves::~BuildingSaves() = default;

// Records a building as already in the store without writing it. Otherwise the next SaveChanged
// would find no bytes for it and queue a creation.
void BuildingSaves::Stored(const BuildingSaveData& building) {
    _stored[building.Id()] = Engine::ToWireBytes(building);
}

void BuildingSaves::Create(const std::string& mapName, const BuildingSaveData& building) {
    if (!IsStored(building.Id()) && !IsPending(building.Id()) && !IsRefused(building.Id())) {
        Enqueue(Kind::Create, mapName, building);
    }
}

void BuildingSaves::SaveChanged(const std::string& mapName, const std::vector<IBuildingSaveData*>& buildings) {
    for (const IBuildingSaveData* building : buildings) {
        // A change to a pending building is not lost: a later round compares it again once the
        // write has settled. Skipping refused ones keeps each round from repeating the same
        // creation.
        if (!building || IsPending(building->Id()) || IsRefused(building->Id())) {
            continue;
        }
        // The bytes are comparable only when taken from the same concrete type as those in
        // _stored.
        BuildingSaveData copy;
        CloneTo(*building, copy);
        const auto stored = _stored.find(copy.Id());
        if (stored == _stored.end()) {
            Enqueue(Kind::Create, mapName, copy);
        } else if (stored->second != Engine::ToWireBytes(copy)) {
            Enqueue(Kind::Update, mapName, copy);
        }
    }
}

void BuildingSaves::Delete(const std::string& mapName, const std::string& buildingId) {
    // One that was never stored, and whose creation is not under way, leaves nothing to remove.
    if (!IsStored(buildingId) && !IsPending(buildingId)) {
        _refusedCreations.erase(buildingId);
        return;
    }
    // A removal may queue behind its building's own creation; the order of the queue makes the
    // store see the creation first.
    _queue.push_back(
        {.kind = Kind::Delete,
         .buildingId = buildingId,
         .step = StepOf(DeleteBuildingReq{.MapName = mapName, .BuildingId = buildingId, .OpId = OperationId::Make()},
                        &IDatabaseClient::DeleteBuildingAsync)});
    if (!_isRunning) {
        Run().TieTo(this);
    }
}

// Counts the write being sent too, since Run pops it only after Settle.
bool BuildingSaves::IsPending(const std::string& buildingId) const {
    return std::ranges::any_of(_queue, [&](const Write& write) { return write.buildingId == buildingId; });
}

void BuildingSaves::Enqueue(Kind kind, const std::string& mapName, const BuildingSaveData& building) {
    // The request gets its own copy, so later changes in the world do not alter a queued write.
    auto record = std::make_shared<BuildingSaveData>(building);
    Write write{.kind = kind, .buildingId = building.Id(), .bytes = Engine::ToWireBytes(building)};
    if (kind == Kind::Create) {
        write.step = StepOf(CreateBuildingReq{.MapName = mapName, .BuildingData = record, .OpId = OperationId::Make()},
                            &IDatabaseClient::CreateBuildingAsync);
    } else {
        write.step = StepOf(UpdateBuildingReq{.MapName = mapName, .BuildingData = record, .OpId = OperationId::Make()},
                            &IDatabaseClient::UpdateBuildingAsync);
    }
    _queue.push_back(std::move(write));
    // A Run under way also reaches this write, as it loops until the queue is empty.
    if (!_isRunning) {
        Run().TieTo(this);
    }
}

Task<> BuildingSaves::Run() {
    _isRunning = true;
    const ScopeExit stopped([this] { _isRunning = false; });
    while (!_queue.empty()) {
        // Nothing is sent while the server has no store either: it may be given one again, and a removal given up
        // on would bring the building back at the next start.
        const std::optional<DatabaseOutcome> outcome =
            co_await SendUntilStoreAnswers(_database, _queue.front().step,
                                           {.what = Describe(_queue.front()), .logTag = LogTag, .waitsForStore = true});
        Settle(_queue.front(), outcome.value_or(DatabaseOutcome::Unknown));
        _queue.pop_front();
    }
}

void BuildingSaves::Settle(const Write& write, DatabaseOutcome outcome) {
    const bool isDone = outcome == DatabaseOutcome::Done;
    switch (write.kind) {
    case Kind::Create:
        if (isDone) {
            // These are the bytes from when the write was queued. If a building queued in state A
            // turns to B while it is sent, A is recorded here, and the next round sees B differ
            // and queues an update.
            _stored[write.buildingId] = write.bytes;
            _refusedCreations.erase(write.buildingId);
        } else if (_refusedCreations.insert(write.buildingId).second) {
            Engine::Log::Warning(LogTag, "Cannot {}: the store refuses it; it stays in the world unstored",
                                 Describe(write));
        }
        break;
    case Kind::Update:
        if (isDone) {
            _stored[write.buildingId] = write.bytes;
        } else {
            // The store does not hold it: the next round creates it.
            Engine::Log::Warning(LogTag, "Cannot {}: the store does not hold it; it is created again", Describe(write));
            _stored.erase(write.buildingId);
        }
        break;
    case Kind::Delete:
        // Refused, it was not stored: gone either way.
        _stored.erase(write.buildingId);
        _refusedCreations.erase(write.buildingId);
        break;
    }
}

// Words a write for the log: an update of "b7" gives: save building "b7".
std::string BuildingSaves::Describe(const Write& write) {
    const char* verb = write.kind == Kind::Create ? "create" : write.kind == Kind::Update ? "save" : "remove";
    return fmt::format("{} building \"{}\"", verb, write.buildingId);
}

} // namespace Orvane::MMO
