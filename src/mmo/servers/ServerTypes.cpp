/*
 * Puts the server processes' component types into the engine's type registry, in one call that
 * makes three registrations in a row: the network managers with the server instance and the user
 * handlers, the request handlers, then the guild war types.
 */
#include "mmo/servers/ServerTypes.h"

#include "engine/scene/TypeInfo.h"
#include "mmo/guildwar/GuildWarTypes.h"
#include "mmo/servers/MMOServerInstance.h"
#include "mmo/servers/MapSpawnNetworkManager.h"
#include "mmo/servers/central/CentralNetworkManager.h"
#include "mmo/servers/handlers/MMOServerBankMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerCashShopMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerFriendMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerGachaMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerGuildHandlers.h"
#include "mmo/servers/handlers/MMOServerGuildMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerMailMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerPartyMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerStorageHandlers.h"
#include "mmo/servers/handlers/MMOServerStorageMessageHandlers.h"
#include "mmo/servers/map/MMOServerUserHandlers.h"
#include "mmo/servers/map/MapNetworkManager.h"

namespace Orvane::MMO {

void RegisterServerTypes() {
    // The types are template arguments, so a new component has to be named in one of these lists
    // by hand and its header included above.
    Engine::Types::Register<CentralNetworkManager, MapSpawnNetworkManager, MMOServerInstance, MapNetworkManager,
                            MMOServerUserHandlers>();
    // The request handlers of a map server.
    Engine::Types::Register<MMOServerBankMessageHandlers, MMOServerCashShopMessageHandlers,
                            MMOServerFriendMessageHandlers, MMOServerGachaMessageHandlers, MMOServerGuildHandlers,
                            MMOServerGuildMessageHandlers, MMOServerMailMessageHandlers, MMOServerMailHandlers,
                            MMOServerPartyMessageHandlers, MMOServerStorageHandlers, MMOServerStorageMessageHandlers>();
    // Guild war types are listed in a function of their own, so a type added there needs no change
    // here.
    RegisterGuildWarTypes();
}

} // namespace Orvane::MMO
