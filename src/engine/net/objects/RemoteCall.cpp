/*
 * Decides who may make a remote call, where its message goes and whether the caller runs the
 * method too. The call operator asks MayCall, begins the message, then asks Deliver. On arrival a
 * check comes before the arguments are read.
 */
#include "engine/net/objects/RemoteCall.h"

#include "engine/net/objects/NetIdentity.h"

namespace Orvane::Engine {

bool RemoteCallBase::MayCall() const {
    const NetIdentity* identity = SpawnedIdentity();
    if (!identity) {
        return false;
    }
    switch (_target) {
    case CallTarget::Server:
        return identity->IsServer() || identity->IsOwnerClient();
    case CallTarget::Owner:
        // Without a client owner there is nobody to run it, so the call returns false.
        return identity->IsServer() && identity->ConnectionId() != SERVER_CONNECTION_ID;
    case CallTarget::All:
        return identity->IsServer() || (options.ownerMayCall && identity->IsOwnerClient());
    }
    return false;
}

bool RemoteCallBase::Deliver() const {
    // MayCall has already found the identity non-null.
    const NetIdentity& identity = *SpawnedIdentity();
    const Route route{options.channel, options.delivery};
    if (!identity.IsServer()) {
        SendToServer(route);
        // The owner runs its call to all here at once; Relay therefore leaves it out.
        return _target == CallTarget::All;
    }
    if (_target == CallTarget::Owner) {
        SendTo(identity.ConnectionId(), route);
        return identity.IsOwnerClient();
    }
    if (_target == CallTarget::All) {
        SendToSubscribers(route);
    }
    // A call to the server gets here with nothing sent.
    return true;
}

void RemoteCallBase::Relay(ByteSpan arguments) const {
    if (_target == CallTarget::All) {
        BeginMessage().Bytes(arguments);
        SendToSubscribers({options.channel, options.delivery}, SpawnedIdentity()->ConnectionId());
    }
}

void RemoteCallBase::CheckOwnerMayCall() const {
    // Tests the receiver's own options, whatever the caller's MayCall allowed.
    if (_target != CallTarget::Server && !(_target == CallTarget::All && options.ownerMayCall)) {
        throw WireError("only the server may make this call");
    }
}

void RemoteCallBase::CheckServerMayCall() const {
    if (_target == CallTarget::Server) {
        throw WireError("this call runs only on the server");
    }
}

} // namespace Orvane::Engine
