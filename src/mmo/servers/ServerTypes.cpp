#include "mmo/servers/ServerTypes.h"

#include "engine/scene/TypeInfo.h"
#include "mmo/client/CentralNetworkManager.h"
#include "mmo/client/MMOClientInstance.h"
#include "mmo/servers/MMOServerInstance.h"
#include "mmo/servers/MapSpawnNetworkManager.h"
#include "mmo/servers/map/MMOServerUserHandlers.h"
#include "mmo/servers/map/MapNetworkManager.h"

namespace Orvane::MMO {

void RegisterServerTypes() {
    Engine::Types::Register<CentralNetworkManager, MapSpawnNetworkManager, MMOServerInstance, MapNetworkManager,
                            MMOServerUserHandlers, MMOClientInstance, MmoNetworkSetting>();
}

} // namespace Orvane::MMO
