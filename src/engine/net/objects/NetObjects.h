#pragma once

#include "engine/base/Containers.h"
#include "engine/net/messaging/Messages.h"
#include "engine/net/messaging/NetServer.h"
#include "engine/net/objects/NetIdentity.h"

#include <concepts>
#include <unordered_map>

namespace Orvane::Engine {

/// What precedes an object's fields and lists when it is spawned on a client.
struct SpawnHeader {
    NetObjectId objectId = 0;
    ConnectionId owner = SERVER_CONNECTION_ID;
    bool isSceneObject = false;
    /// The scene key, or else the hash of the template's asset id.
    uint32_t source = 0;
    Vector3 position;
    Quaternion rotation;

    void Transfer(auto& wire) {
        wire.Values(objectId, owner, isSceneObject);
        wire.Fixed(source);
        wire.Values(position, rotation);
    }
};

/// A game manager's networked objects: the templates that can be spawned, their pools, and what is spawned now.
///
///     Monster* wolf = manager.Objects().Take(*wolfTemplate, position, rotation);
///     wolf->level = 3;
///     manager.Objects().Spawn(*wolf);
class NetObjects {
public:
    /// Raised on every peer when an object has been spawned and set up.
    Event<NetIdentity&> onSpawned;

    explicit NetObjects(NetGameManager& manager) : _manager(manager) {}

    /// Lets a client make what the server spawns. It takes any component on the template's root.
    void RegisterTemplate(const Component& original);
    NetIdentity* FindTemplate(int32_t hashAssetId) const { return ValueOr(_templates, hashAssetId); }

    /// A copy of a template, from its pool if one waits there. It is active but not spawned: set its fields now.
    template <class T>
    T* Take(const T& original, Vector3 position, Quaternion rotation = {}) {
        return TakeCopy(IdentityOf(original), position, rotation).template GetComponent<T>();
    }

    /// Server only. Puts an object on the network under a new id; a scene object keeps the one that it had.
    void Spawn(const Component& instance, ConnectionId owner = SERVER_CONNECTION_ID);
    /// Server only. Brings a despawned scene object back in a new pose.
    void Respawn(const Component& sceneObject, Vector3 position, Quaternion rotation);

    /// In no particular order.
    const OrderedMap<NetObjectId, Ref<NetIdentity>>& Spawned() const { return _spawned; }
    NetIdentity* Find(NetObjectId objectId) const { return ValueOr(_spawned, objectId); }
    /// A component of a spawned object, or null.
    template <class T>
    T* Find(NetObjectId objectId) const {
        const NetIdentity* identity = Find(objectId);
        if (!identity) {
            return nullptr;
        }
        if constexpr (std::derived_from<T, NetBehaviour>) {
            // A spawned object knows its behaviours, which are far fewer than its components.
            for (NetBehaviour* behaviour : identity->_behaviours) {
                if (T* found = Cast<T>(behaviour)) {
                    return found;
                }
            }
            return nullptr;
        } else {
            return identity->GetComponent<T>();
        }
    }

    /// While one lasts, the spawn message of an object is written once for all who begin to see it but its owner,
    /// instead of once for each. Hold one only over work between whose spawns no object changes, such as an update of
    /// what the players see: a message written earlier would miss a change.
    class SharedSpawns {
    public:
        explicit SharedSpawns(NetObjects& objects) : _objects(objects) { ++_objects._spawnSharing; }
        SharedSpawns(const SharedSpawns&) = delete;
        SharedSpawns& operator=(const SharedSpawns&) = delete;
        ~SharedSpawns();

    private:
        NetObjects& _objects;
    };

private:
    friend class NetElement;
    friend class NetGameManager;
    friend class NetIdentity;
    friend class NetPlayers;

    static NetIdentity& IdentityOf(const Component& component);
    NetIdentity& TakeCopy(NetIdentity& original, Vector3 position, Quaternion rotation);
    void Despawn(NetIdentity& identity, uint8_t reason);
    void Release(NetIdentity& identity);
    void TransferOwnership(NetIdentity& identity, ConnectionId owner);
    /// Spawns the objects that were placed in the scene or, on a client, puts them away until the server does.
    void AdoptSceneObjects();
    /// Despawns everything without telling anybody.
    void Clear();
    void Tick();

    void RegisterMessages();
    void SendSpawn(ConnectionId to, const NetIdentity& identity);
    void SendDespawn(ConnectionId to, NetObjectId objectId, uint8_t reason);
    void ReceiveSpawn(WireReader& reader);
    void ReceiveDespawn(WireReader& reader);
    void ReceiveOwner(WireReader& reader);
    void ReceiveElement(MessageContext& message);

    NetGameManager& _manager;
    std::unordered_map<int32_t, Ref<NetIdentity>> _templates;
    std::unordered_map<int32_t, std::vector<Ref<NetIdentity>>> _pools;
    std::unordered_map<uint32_t, Ref<NetIdentity>> _sceneObjects;
    OrderedMap<NetObjectId, Ref<NetIdentity>> _spawned;
    std::vector<NetIdentity::ElementSlot> _tickingElements;
    WireWriter _elementMessage;
    int _spawnSharing = 0;
    /// The spawn messages for those who do not own the object, while they are shared.
    std::unordered_map<NetObjectId, NetServer::KeptMessage> _sharedSpawns;
    NetObjectId _lastObjectId = 0;
};

} // namespace Orvane::Engine
