/*
 * Makes the default client handler components known to the engine's type registry, and passes the
 * reset of the client side on to the client actions.
 */
#include "network/NetworkTypes.h"

#include "network/actions/ResponseEvents.h"
#include "network/client/DefaultClientBankHandlers.h"
#include "network/client/DefaultClientCashShopHandlers.h"
#include "network/client/DefaultClientCharacterHandlers.h"
#include "network/client/DefaultClientChatHandlers.h"
#include "network/client/DefaultClientFriendHandlers.h"
#include "network/client/DefaultClientGachaHandlers.h"
#include "network/client/DefaultClientGameMessageHandlers.h"
#include "network/client/DefaultClientGuildHandlers.h"
#include "network/client/DefaultClientInventoryHandlers.h"
#include "network/client/DefaultClientMailHandlers.h"
#include "network/client/DefaultClientOnlineCharacterHandlers.h"
#include "network/client/DefaultClientPartyHandlers.h"
#include "network/client/DefaultClientStorageHandlers.h"

namespace Orvane {

// The list has one default class for each of the thirteen client slots in HandlerSlots, and no
// server handler. A new default needs both its include above and an entry here.
void RegisterNetworkTypes() {
    Engine::Types::Register<DefaultClientBankHandlers, DefaultClientCashShopHandlers, DefaultClientCharacterHandlers,
                            DefaultClientChatHandlers, DefaultClientFriendHandlers, DefaultClientGachaHandlers,
                            DefaultClientGameMessageHandlers, DefaultClientGuildHandlers,
                            DefaultClientInventoryHandlers, DefaultClientMailHandlers,
                            DefaultClientOnlineCharacterHandlers, DefaultClientPartyHandlers,
                            DefaultClientStorageHandlers>();
}

// Does nothing beyond this call, so a client event whose listeners are to go has to be covered by
// ResetClientActions.
void ResetNetwork() {
    ResetClientActions();
}

} // namespace Orvane
