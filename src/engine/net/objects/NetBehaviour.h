#pragma once

#include "engine/net/objects/NetIdentity.h"
#include "engine/net/objects/RemoteCall.h"
#include "engine/net/objects/SyncField.h"
#include "engine/net/objects/SyncList.h"

namespace Orvane::Engine {

/// A component with synchronised fields, synchronised lists and remote calls, each declared in one line:
///
///     class Lamp : public NetBehaviour {
///     public:
///         SyncField<bool> isLit{this};
///
///         void ServerToggle() { isLit = !isLit; }
///         ServerCall<&Lamp::ServerToggle> callServerToggle{this};
///     };
///
/// An object may have several, also ones added while it is created, as long as every peer has the same in the same
/// order.
class NetBehaviour : public Component {
public:
    /// The identity on the same object, which is added if the content has none.
    NetIdentity& Identity() const;
    /// Null until a manager has made the object, or has found it in its scene.
    NetGameManager* Manager() const { return Identity().Manager(); }
    NetObjectId ObjectId() const { return Identity().ObjectId(); }
    /// The object's owner.
    Engine::ConnectionId ConnectionId() const { return Identity().ConnectionId(); }

    bool IsSpawned() const { return Identity().IsSpawned(); }
    bool IsSceneObject() const { return Identity().IsSceneObject(); }
    bool IsServer() const { return Identity().IsServer(); }
    bool IsClient() const { return Identity().IsClient(); }
    bool IsOwnerClient() const { return Identity().IsOwnerClient(); }
    /// On the server, for an object that no client owns.
    bool IsOwnedByServer() const { return IsServer() && ConnectionId() == SERVER_CONNECTION_ID; }
    /// Whether this is the peer that controls the object.
    bool IsOwnerClientOrOwnedByServer() const { return IsOwnerClient() || IsOwnedByServer(); }

    /// The server's Unix time in milliseconds.
    int64_t ServerTimestamp() const;
    /// In milliseconds: on the server that of the object's owner (0 without one), on a client its own.
    int64_t RoundTripTime() const;

    void NetworkDestroy(double delay = 0, uint8_t reason = DestroyReason::DESTROYED) {
        Identity().NetworkDestroy(delay, reason);
    }

protected:
    /// At every spawn, on every peer: the place to set options and to add change handlers. The id, the owner and the
    /// first values are there; the handlers hear of those values next.
    virtual void OnSetup() {}
    /// At the end of every spawn, and whenever the owner changes.
    virtual void OnSetOwnerClient(bool isOwnerClient) {}
    /// The object is about to be despawned here. Not called when a whole scene or session ends.
    virtual void OnNetworkDestroy(uint8_t reason) {}
    /// At every spawn and despawn, whenever the owner changes, and on the server whenever the object gains its first
    /// subscriber or loses its last: what a behaviour keeps of those beside its own data stays true.
    virtual void OnAudienceChanged() {}

private:
    friend class NetElement;
    friend class NetIdentity;
    friend class NetObjects;

    std::vector<NetElement*> _elements;
    mutable NetIdentity* _identity = nullptr;
};

} // namespace Orvane::Engine
