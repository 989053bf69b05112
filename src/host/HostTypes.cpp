/*
 * Registers the host's concrete classes with the engine's type registry, and clears the host state
 * that lives outside any object. The registered types are the network manager, the save system and
 * the handler classes that LanRpgNetworkManager::AddServerHandlers puts behind their interfaces,
 * so a class swapped in there belongs in this list too.
 */
#include "host/HostTypes.h"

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
#include "host/saves/DefaultGameSaveSystem.h"
#include "host/saves/SaveFiles.h"
#include "host/social/DefaultServerChatHandlers.h"
#include "host/social/DefaultServerGameMessageHandlers.h"

namespace Orvane {

void RegisterHostTypes() {
    Engine::Types::Register<LanRpgNetworkManager, DefaultGameSaveSystem, DefaultServerUserHandlers,
                            DefaultServerBuildingHandlers, DefaultServerCharacterHandlers,
                            DefaultServerGameMessageHandlers, LanRpgServerStorageHandlers, DefaultServerPartyHandlers,
                            DefaultServerGuildHandlers, DefaultServerChatHandlers, LanRpgServerCashShopMessageHandlers,
                            LanRpgServerStorageMessageHandlers, DefaultServerCharacterMessageHandlers,
                            DefaultServerInventoryMessageHandlers, LanRpgServerPartyMessageHandlers,
                            LanRpgServerGuildMessageHandlers, LanRpgServerGachaMessageHandlers,
                            LanRpgServerBankMessageHandlers, DefaultServerOnlineCharacterMessageHandlers>();
}

// ResetGame calls this after the world's reset, so hooks that run while the world is destroyed
// still see the old values.
void ResetHost() {
    SaveFiles::Reset();
    // These two are static members: they outlive the handler objects, and without the assignments
    // a later game in the same process would start from the values the last one left.
    LanRpgServerPartyMessageHandlers::Id = 0;
    LanRpgServerGuildMessageHandlers::Id = 0;
}

} // namespace Orvane
