#pragma once

#include "engine/net/NetBasics.h"
#include "engine/net/wire/WireRecord.h"

namespace Orvane::Engine {

class NetBehaviour;
class NetIdentity;

/// A synchronised field, a synchronised list or a remote call: a member of a NetBehaviour that exists on every peer.
/// Peers find an element by its place among those of its object, so they must all declare the same ones.
class NetElement {
public:
    NetElement(const NetElement&) = delete;
    NetElement& operator=(const NetElement&) = delete;

protected:
    explicit NetElement(NetBehaviour* behaviour);
    virtual ~NetElement() = default;

    /// Writes what a client that begins to see the object needs.
    virtual void WriteInitial(WireWriter& writer, bool isOwner) const {}
    /// Runs before the object is set up, and raises nothing.
    virtual void ReadInitial(WireReader& reader) {}
    /// The object has been set up.
    virtual void AnnounceInitial() {}
    /// The sender has been checked to own the object.
    virtual void ReceiveFromOwner(WireReader& reader);
    virtual void ReceiveFromServer(WireReader& reader) = 0;
    /// On every peer. The object has its new owner.
    virtual void OnOwnerChanged(ConnectionId previousOwner) {}
    /// After RequestTicks, on each logic tick until it returns false.
    virtual bool Tick() { return false; }
    /// The last chance to send anything.
    virtual void OnDespawning() {}

    NetBehaviour& Behaviour() const { return *_behaviour; }
    /// Null unless the object is spawned.
    NetIdentity* SpawnedIdentity() const { return _identity; }
    void RequestTicks();

    // A host's own client shares the server's objects, so none of these sends to it.
    /// Starts a message to this element's twins. Write the rest of it, then send it with one of the following.
    WireWriter& BeginMessage() const;
    void SendToServer(Route route) const;
    void SendTo(ConnectionId connectionId, Route route) const;
    void SendToSubscribers(Route route, ConnectionId except = SERVER_CONNECTION_ID) const;

private:
    friend class NetIdentity;
    friend class NetObjects;

    NetBehaviour* _behaviour;
    NetIdentity* _identity = nullptr;
    uint16_t _index = 0;
    bool _wantsTicks = false;
};

} // namespace Orvane::Engine
