#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "mmo/database/records/DatabaseClientRef.h"
#include "mmo/servers/map/CharacterSession.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Orvane::MMO {

/// A map server's writes of its world's buildings, and what it knows to be stored of each. The writes run one at a
/// time, in the order they came, so that a building's creation, changes and removal reach the store in that order. A
/// write whose outcome is unknown is sent again as it is until the store says that it was done or refused; what is
/// known to be stored changes only when it was done.
///
/// A building that the store refuses to create stays in the world, unstored, and is not offered to the store again: a
/// refusal is the store's rule, not a fault, and the same building asked again under a new id each round would only be
/// refused again, leaving an answer behind each time. Its player keeps what was built while the map runs, the log
/// tells of it once, and it is not there when the map starts again.
class BuildingSaves : public Engine::Referable {
public:
    static constexpr std::string_view LogTag = "BuildingSaves";
    /// The pause before a write is sent again, in seconds.
    static constexpr double RETRY_PAUSE_SECONDS = DATABASE_RETRY_PAUSE_SECONDS;
    /// After so many tries of one write, the log says that it still waits.
    static constexpr int TRIES_BEFORE_WARNING = DATABASE_TRIES_BEFORE_WARNING;

    /// The database is asked for on every use: a map server can be given another.
    explicit BuildingSaves(std::function<DatabaseClientRef()> database);
    ~BuildingSaves() override;

    /// The building as the store holds it, read as the map starts.
    void Stored(const BuildingSaveData& building);
    /// A building whose restoring from the store came to nothing: it is not in the world to be saved.
    void Forget(const std::string& buildingId) { _stored.erase(buildingId); }

    /// Creates a building newly placed on the map, unless the store has it already, it is being created, or the store
    /// has refused to create it.
    void Create(const std::string& mapName, const BuildingSaveData& building);
    /// Writes each building that differs from what is stored of it, creating one that is not stored and whose
    /// creation was not refused. A building with a write waiting or under way is left for the next round, which sees
    /// it as it is then.
    void SaveChanged(const std::string& mapName, const std::vector<IBuildingSaveData*>& buildings);
    /// Removes a building that has gone from the world, after the writes of it before.
    void Delete(const std::string& mapName, const std::string& buildingId);

    /// Whether the store is known to hold the building.
    bool IsStored(const std::string& buildingId) const { return _stored.contains(buildingId); }
    /// Whether a write of the building waits or runs.
    bool IsPending(const std::string& buildingId) const;
    /// Whether the store has refused to create the building.
    bool IsRefused(const std::string& buildingId) const { return _refusedCreations.contains(buildingId); }
    /// Whether any write waits or runs.
    bool IsBusy() const { return !_queue.empty(); }

private:
    enum class Kind { Create, Update, Delete };

    struct Write {
        Kind kind;
        std::string buildingId;
        /// What the store holds of the building once it is done; empty for a removal.
        std::vector<uint8_t> bytes;
        /// The request, with the operation id that it keeps while it is sent again.
        DatabaseStep step;
    };

    void Enqueue(Kind kind, const std::string& mapName, const BuildingSaveData& building);
    Task<> Run();
    void Settle(const Write& write, DatabaseOutcome outcome);
    static std::string Describe(const Write& write);

    std::function<DatabaseClientRef()> _database;
    std::deque<Write> _queue;
    bool _isRunning = false;
    /// What was last stored of each building, by id, so that only a changed one is written again.
    std::map<std::string, std::vector<uint8_t>> _stored;
    /// The buildings whose creation the store has refused, which are not offered to it again.
    std::set<std::string> _refusedCreations;
};

} // namespace Orvane::MMO
