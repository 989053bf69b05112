#pragma once

#include "engine/net/NetBasics.h"
#include "engine/scene/Component.h"

namespace Orvane::Engine {

class NetBehaviour;
class NetElement;
class NetGameManager;
class VisibleChecker;
class WireReader;
class WireWriter;

/// Why an object leaves a peer. A game may use other numbers for reasons of its own.
namespace DestroyReason {

inline constexpr uint8_t DESTROYED = 0;
/// It lives on, but this client no longer sees it.
inline constexpr uint8_t OUT_OF_SIGHT = 1;

} // namespace DestroyReason

/// Makes its object one that the server can spawn on clients. The NetBehaviours beside it are what is synchronised.
///
/// After a despawn it keeps its id, owner and manager, so that the destroy hooks can still unregister it.
class NetIdentity : public Component {
public:
    /// Names the template to peers and in save files. Left empty, it becomes the template's asset name.
    std::string assetId;
    /// How far away it is seen from; 0 or less for the interest manager's default.
    float visibleRange = 0;
    /// Every player sees it, from anywhere.
    bool alwaysVisible = false;
    /// How many despawned copies of this template are kept for reuse.
    int poolingSize = 0;
    /// When its owner leaves it passes to the server, instead of being destroyed.
    bool outlivesOwner = false;

    /// Raised when NetObjects::Take hands it out, new or reused, on a client too.
    Event<> onGetInstance;

    static void Describe(TypeBuilder<NetIdentity>& type);

    /// The hash of the asset id.
    int32_t HashAssetId() const;
    /// 0 before its first spawn.
    NetObjectId ObjectId() const { return _objectId; }
    /// Its owner.
    Engine::ConnectionId ConnectionId() const { return _ownerId; }
    /// Null until a manager has made it, or has found it in its scene.
    NetGameManager* Manager() const { return _manager; }
    /// The number by which every peer names one of the fields, lists and calls of the behaviours beside it; none for
    /// an element of another object. A program that speaks for an object without a copy of its own learns it here.
    std::optional<uint16_t> ElementIndex(const NetElement& element);

    bool IsSpawned() const { return _isSpawned; }
    /// Whether it was placed in the map. Such an object is only deactivated by a despawn, and can be spawned again.
    bool IsSceneObject() const { return _sceneKey != 0; }
    bool IsServer() const;
    bool IsClient() const;
    /// Whether this process's client owns it.
    bool IsOwnerClient() const { return _isOwnerClient; }

    // The rest is for the server, and does nothing elsewhere.
    /// The connections that see it, a host's own included.
    std::span<const Engine::ConnectionId> Subscribers() const { return _subscribers; }
    bool HasSubscriber(Engine::ConnectionId connectionId) const;
    /// Only its owner sees a hidden object.
    bool IsHidden() const { return _isHidden; }
    void SetHidden(bool hidden);
    /// SERVER_CONNECTION_ID for none.
    void SetOwner(Engine::ConnectionId connectionId);
    /// Despawns it after a delay in game time, unless it has been despawned by then.
    void NetworkDestroy(double delay = 0, uint8_t reason = DestroyReason::DESTROYED);

protected:
    void OnDestroy() override;

private:
    friend class InterestManager;
    friend class NetObjects;
    friend class NetPlayers;

    /// An element lives as long as its behaviour.
    struct ElementSlot {
        Ref<NetBehaviour> behaviour;
        NetElement* element = nullptr;
    };

    void ForEachBehaviour(const std::function<void(NetBehaviour&)>& action) const;
    void ForEachElement(const std::function<void(NetElement&)>& action) const;
    NetElement* FindElement(size_t index) const;
    void CollectBehaviours();
    void WriteInitialState(WireWriter& writer, bool isOwner) const;
    void ReadInitialState(WireReader& reader);
    void BeginSpawn(NetObjectId objectId, Engine::ConnectionId ownerId);
    void SetUp();
    void ChangeOwner(Engine::ConnectionId ownerId);
    void AnnounceOwner() const;
    void EndSpawn();
    /// Tells the behaviours that the owner, or whether anybody sees the object, may have changed.
    void AnnounceAudience() const;

    Ref<NetGameManager> _manager;
    std::vector<Ref<NetBehaviour>> _behaviours;
    std::vector<ElementSlot> _elements;
    Ref<VisibleChecker> _visibleChecker;
    /// Sorted.
    std::vector<Engine::ConnectionId> _subscribers;
    /// What its owner sees through it; sorted.
    std::vector<NetObjectId> _observed;
    Task<> _delayedDestroy;
    double _destroyTime = 0;
    Engine::ConnectionId _ownerId = SERVER_CONNECTION_ID;
    NetObjectId _objectId = 0;
    /// Names a scene object to peers that have loaded the same scene.
    uint32_t _sceneKey = 0;
    /// What its spawn messages name as its origin, kept from its spawn on: the scene key, or else the hash of the
    /// asset id, which would otherwise be read and hashed again for every player that begins to see it.
    uint32_t _spawnSource = 0;
    bool _isSpawned = false;
    bool _isDespawning = false;
    bool _isOwnerClient = false;
    bool _isHidden = false;
};

} // namespace Orvane::Engine
