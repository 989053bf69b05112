/*
 * Looks up the identity beside a behaviour once and keeps the pointer, then answers questions of
 * time and latency through its manager, with a local answer while there is none.
 */
#include "engine/net/objects/NetBehaviour.h"

#include "engine/base/Time.h"
#include "engine/net/NetGameManager.h"

namespace Orvane::Engine {

NetIdentity& NetBehaviour::Identity() const {
    if (!_identity) {
        _identity = Owner().GetOrAddComponent<NetIdentity>();
    }
    return *_identity;
}

int64_t NetBehaviour::ServerTimestamp() const {
    return Manager() ? Manager()->ServerTimestamp() : Time::UnixMilliseconds();
}

int64_t NetBehaviour::RoundTripTime() const {
    if (IsServer()) {
        return Manager()->Server().RoundTripMilliseconds(ConnectionId());
    }
    return Manager() ? Manager()->Rtt() : 0;
}

} // namespace Orvane::Engine
