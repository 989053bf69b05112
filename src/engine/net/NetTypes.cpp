/*
 * Hands the five component types of the networking layer to the type registry in one call.
 */
#include "engine/net/NetTypes.h"

#include "engine/net/LanDiscovery.h"
#include "engine/net/NetGameManager.h"
#include "engine/net/objects/InterestManager.h"

namespace Orvane::Engine {

void RegisterNetTypes() {
    Types::Register<NetManager, NetGameManager, NetIdentity, DistanceInterestManager, LanDiscovery>();
}

} // namespace Orvane::Engine
