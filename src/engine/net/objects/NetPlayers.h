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

    bool IsReady() const { return stage == Stage::Ready; }
};

/// The server's players, and which objects each of them sees: its own, those that its own observe, and those that
/// are always visible. Only a ready player sees anything.
class NetPlayers {
public:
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

    NetGameManager& _manager;
    OrderedMap<ConnectionId, NetPlayer> _players;
    std::vector<NetObjectId> _alwaysVisible;
    std::vector<NetObjectId> _wantedScratch;
    std::vector<std::pair<NetObjectId, NetIdentity*>> _targetScratch;
    std::vector<NetObjectId> _goneScratch;
};

} // namespace Orvane::Engine
