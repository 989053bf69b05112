/*
 * Chooses the class that stands behind each server handler interface of a LAN host. The concrete
 * headers are gathered here, so the manager's joining code includes only the interfaces and a
 * class can be exchanged without touching it.
 */
#include "host/LanRpgNetworkManager.h"

#include "host/registries/DefaultServerBuildingHandlers.h"
#include "host/registries/DefaultServerCharacterHandlers.h"
#include "host/registries/DefaultServerGuildHandlers.h"
#include "host/registries/DefaultServerPartyHandlers.h"
#include "host/registries/DefaultServerUserHandlers.h"
#include "host/registries/LanRpgServerStorageHandlers.h"
#include "host/requests/DefaultServerCharacterMessageHandlers.h"
#include "host/requests/DefaultServerInventoryMessageHandlers.h"
#include "host/requests/DefaultServerOnlineCharacterMessageHandlers.h"
#include "host/requests/LanRpgServerBankMessageHandlers.h"
#include "host/requests/LanRpgServerCashShopMessageHandlers.h"
#include "host/requests/LanRpgServerGachaMessageHandlers.h"
#include "host/requests/LanRpgServerGuildMessageHandlers.h"
#include "host/requests/LanRpgServerPartyMessageHandlers.h"
#include "host/requests/LanRpgServerStorageMessageHandlers.h"
#include "host/social/DefaultServerChatHandlers.h"
#include "host/social/DefaultServerGameMessageHandlers.h"

namespace Orvane {

void LanRpgNetworkManager::AddServerHandlers() {
    // In each pair the interface comes first and the class that serves it second. Joining asks
    // this one whether a connection already has a character and whether a character's id is in
    // play.
    AddHandlers<IServerUserHandlers, DefaultServerUserHandlers>();
    AddHandlers<IServerBuildingHandlers, DefaultServerBuildingHandlers>();
    AddHandlers<IServerCharacterHandlers, DefaultServerCharacterHandlers>();
    AddHandlers<IServerGameMessageHandlers, DefaultServerGameMessageHandlers>();
    // SpawnPlayerCharacter hands this one the storage items that a player brings along.
    AddHandlers<IServerStorageHandlers, LanRpgServerStorageHandlers>();
    // The parties here and the guilds of the next line are searched for each spawning character,
    // to restore its memberships.
    AddHandlers<IServerPartyHandlers, DefaultServerPartyHandlers>();
    AddHandlers<IServerGuildHandlers, DefaultServerGuildHandlers>();
    AddHandlers<IServerChatHandlers, DefaultServerChatHandlers>();
    // From here on the classes are the message handlers.
    AddHandlers<IServerCashShopMessageHandlers, LanRpgServerCashShopMessageHandlers>();
    AddHandlers<IServerStorageMessageHandlers, LanRpgServerStorageMessageHandlers>();
    AddHandlers<IServerCharacterMessageHandlers, DefaultServerCharacterMessageHandlers>();
    AddHandlers<IServerInventoryMessageHandlers, DefaultServerInventoryMessageHandlers>();
    // This class and the guild one after it carry static state, which ResetHost sets back to 0.
    AddHandlers<IServerPartyMessageHandlers, LanRpgServerPartyMessageHandlers>();
    AddHandlers<IServerGuildMessageHandlers, LanRpgServerGuildMessageHandlers>();
    AddHandlers<IServerGachaMessageHandlers, LanRpgServerGachaMessageHandlers>();
    AddHandlers<IServerBankMessageHandlers, LanRpgServerBankMessageHandlers>();
    AddHandlers<IServerOnlineCharacterMessageHandlers, DefaultServerOnlineCharacterMessageHandlers>();
}

} // namespace Orvane
