/*
 * Registers the client instance and its server setting with the engine's types.
 */
#include "mmo/client/ClientTypes.h"

#include "engine/scene/TypeInfo.h"
#include "mmo/client/MMOClientInstance.h"

namespace Orvane::MMO {

void RegisterClientTypes() {
    Engine::Types::Register<MMOClientInstance, MmoNetworkSetting>();
}

} // namespace Orvane::MMO
