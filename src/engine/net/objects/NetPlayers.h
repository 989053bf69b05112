#pragma once

#include "engine/base/Containers.h"
#include "engine/base/Ref.h"
#include "engine/net/NetBasics.h"

#include <span>

namespace Orvane::Engine {

class NetGameManager;
class NetIdentity;

/// A client as the server's game manager knows it.
struct NetPlayer {
    /// How far it has come on its way into the scene.
    enum class Stage { Connected, Entering, Entered, GettingReady, Ready };

    ConnectionId connectionId = SERVER_CONNECTION_ID;
    Stage stage = Stage::Connected;
    std::vector<NetObjectId> ownedObjects;
    /// The objects that it sees; sorted.
    std::vector<NetObjectId> subscriptions;
    /// The objects that it is to see but has not been sent yet, for want of room in the tick; sorted. Nothing of one
    /// reaches the player before its spawn.
    std::vector<NetObjectId> pendingSpawns;

    bool IsReady() const { return stage == Stage::Ready; }
};

/// The server's players, and which objects each of them sees: its own, those that its own observe, and those that
/// are always visible. Only a ready player sees anything.
///
/// A tick spawns only so many objects for those who do not own them: a player who arrives in a crowd is shown to
/// everyone, and the crowd to him, over a few ticks rather than in one frame. What waits goes first in the next
/// ticks, each player in turn, and a player always gets his own objects at once.
///
/// The room of a tick is what comes into sight in a tick, on average over the last second or so, and a share of what
/// waits: in steady play, where objects come into sight all the time, they are sent in the tick that they do, and
/// only an arrival larger than the usual is spread.
class NetPlayers {
public:
    /// The spawns for those who do not own them that a tick has room for, at least.
    static constexpr size_t SPAWNS_PER_TICK = 64;
    /// A backlog beyond what usually comes into sight takes about this many ticks.
    static constexpr size_t SPAWN_SPREAD_TICKS = 4;
    /// How much of a tick's arrivals moves the average: the average follows a change over about this many ticks.
    static constexpr double ARRIVAL_AVERAGE_TICKS = 8;

    /// The spawns that came into sight in a tick, on average over the last ticks.
    double SpawnArrivalsPerTick() const { return _arrivalsPerTick; }

    explicit NetPlayers(NetGameManager& manager) : _manager(manager) {}

    const OrderedMap<ConnectionId, NetPlayer>& All() const { return _players; }
    /// The pointer lasts until a player comes or goes.
    const NetPlayer* Find(ConnectionId connectionId) const { return Engine::Find(_players, connectionId); }
    /// The objects of the ready players.
    std::vector<NetIdentity*> Observers() const;

    /// Says what the observer's owner sees through it. Objects are spawned on that client and removed to match.
    void SetSubscriptions(NetIdentity& observer, std::span<const NetObjectId> visible);
    /// The manager does this when it has accepted a client's ready data.
    void SetReady(ConnectionId connectionId);

private:
    friend class NetGameManager;
    friend class NetIdentity;
    friend class NetObjects;

    NetPlayer* Edit(ConnectionId connectionId) { return Engine::Find(_players, connectionId); }
    void Add(ConnectionId connectionId);
    /// Also destroys its objects, except for those that outlive their owner.
    void Remove(ConnectionId connectionId);
    void Clear() { _players.clear(); }
    /// Every object is gone, and whoever has entered has to get ready again.
    void LeaveScene();

    /// Once a tick, before the objects send their state: sends the spawns that waited, as many as the tick has room
    /// for, and makes room for the next.
    void SpawnPending();

    void OnSpawned(NetIdentity& identity);
    void OnOwnerChanged(NetIdentity& identity, ConnectionId previousOwner);
    void OnDespawned(NetIdentity& identity);
    void RefreshVisibility(NetIdentity& target);

    /// Brings what the player sees in line with what its objects observe. What it sees already stays valid until
    /// something is hidden from it or given away, and those reconcile with `recheckSeen`, which looks again at every
    /// target and not only at the new ones. A caller that holds one of the player's objects names it in `known`, which
    /// spares a look-up.
    void Reconcile(NetPlayer& player, bool recheckSeen = true, const NetIdentity* known = nullptr);
    void Subscribe(NetPlayer& player, NetIdentity& target);
    /// Whether the target may be spawned for the player now. If so, it takes its place in the tick.
    bool TakeSpawnRoom(const NetPlayer& player, const NetIdentity& target);
    /// Whether the player's objects still observe the target, or everyone sees it.
    bool IsWanted(const NetPlayer& player, const NetIdentity& target) const;

    NetGameManager& _manager;
    OrderedMap<ConnectionId, NetPlayer> _players;
    std::vector<NetObjectId> _alwaysVisible;
    std::vector<NetObjectId> _wantedScratch;
    std::vector<std::pair<NetObjectId, NetIdentity*>> _targetScratch;
    std::vector<NetObjectId> _goneScratch;
    /// The spawns for those who do not own them that the tick still has room for.
    size_t _spawnRoom = SPAWNS_PER_TICK;
    /// Whose turn comes first among the players with spawns that wait.
    size_t _pendingTurn = 0;
    /// What waited once the last tick had sent its spawns, and what has been sent at once since: with what waits at
    /// the next tick, they tell how much came into sight in between.
    size_t _pendingAfterTick = 0;
    size_t _sentSinceTick = 0;
    double _arrivalsPerTick = 0;
};

} // namespace Orvane::Engine
