/*
 * Sets up the default client handlers, publishes the manager's handlers as static members of
 * GameInstance, and empties those that keep state. Publishing copies what the accessors return at
 * that moment, so it has to come after the handlers are in place, and has to be repeated if one is
 * exchanged.
 */
#include "network/BaseGameNetworkManager.h"

#include "gamedata/GameInstance.h"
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
#include "network/handlers/IServerBuildingHandlers.h"
#include "network/handlers/IServerCharacterHandlers.h"
#include "network/handlers/IServerChatHandlers.h"
#include "network/handlers/IServerGameMessageHandlers.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/IServerMailHandlers.h"
#include "network/handlers/IServerPartyHandlers.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "network/handlers/IServerUserHandlers.h"

namespace Orvane {

// Has to run before RegisterMessages, because RouteMessages skips a slot that is empty when the
// routes are made. Each line pairs the interface that the rest of the game asks for with the class
// that serves it, so another implementation can take its place without a change to the callers.
void BaseGameNetworkManager::AddDefaultClientHandlers() {
    AddHandlers<IClientCashShopHandlers, DefaultClientCashShopHandlers>();
    AddHandlers<IClientMailHandlers, DefaultClientMailHandlers>();
    AddHandlers<IClientStorageHandlers, DefaultClientStorageHandlers>();
    AddHandlers<IClientCharacterHandlers, DefaultClientCharacterHandlers>();
    AddHandlers<IClientInventoryHandlers, DefaultClientInventoryHandlers>();
    AddHandlers<IClientPartyHandlers, DefaultClientPartyHandlers>();
    AddHandlers<IClientGuildHandlers, DefaultClientGuildHandlers>();
    AddHandlers<IClientGachaHandlers, DefaultClientGachaHandlers>();
    AddHandlers<IClientFriendHandlers, DefaultClientFriendHandlers>();
    AddHandlers<IClientBankHandlers, DefaultClientBankHandlers>();
    AddHandlers<IClientOnlineCharacterHandlers, DefaultClientOnlineCharacterHandlers>();
    AddHandlers<IClientChatHandlers, DefaultClientChatHandlers>();
    AddHandlers<IClientGameMessageHandlers, DefaultClientGameMessageHandlers>();
}

// The targets are static, so one set serves the whole process and the last manager to publish
// wins. An empty slot is published as well, and so replaces a handler that was published earlier.
// The method can be const because nothing in the manager itself changes.
void BaseGameNetworkManager::PublishServerHandlers() const {
    GameInstance::ServerMailHandlers = ServerMailHandlers();
    GameInstance::ServerUserHandlers = ServerUserHandlers();
    GameInstance::ServerBuildingHandlers = ServerBuildingHandlers();
    GameInstance::ServerCharacterHandlers = ServerCharacterHandlers();
    GameInstance::ServerGameMessageHandlers = ServerGameMessageHandlers();
    GameInstance::ServerStorageHandlers = ServerStorageHandlers();
    GameInstance::ServerPartyHandlers = ServerPartyHandlers();
    GameInstance::ServerGuildHandlers = ServerGuildHandlers();
    GameInstance::ServerChatHandlers = ServerChatHandlers();
}

// Works like PublishServerHandlers, for the client's slots. The game message handlers are not
// among them; RegisterPlainMessages takes those from the manager itself when it routes the
// server's notices.
void BaseGameNetworkManager::PublishClientHandlers() const {
    GameInstance::ClientCashShopHandlers = ClientCashShopHandlers();
    GameInstance::ClientMailHandlers = ClientMailHandlers();
    GameInstance::ClientStorageHandlers = ClientStorageHandlers();
    GameInstance::ClientCharacterHandlers = ClientCharacterHandlers();
    GameInstance::ClientInventoryHandlers = ClientInventoryHandlers();
    GameInstance::ClientPartyHandlers = ClientPartyHandlers();
    GameInstance::ClientGuildHandlers = ClientGuildHandlers();
    GameInstance::ClientGachaHandlers = ClientGachaHandlers();
    GameInstance::ClientFriendHandlers = ClientFriendHandlers();
    GameInstance::ClientBankHandlers = ClientBankHandlers();
    GameInstance::ClientOnlineCharacterHandlers = ClientOnlineCharacterHandlers();
    GameInstance::ClientChatHandlers = ClientChatHandlers();
}

// Empties what the handlers hold but leaves the handlers in their slots, so the pointers that were
// published and the message routes still lead to the same objects afterwards.
void BaseGameNetworkManager::ClearHandlers() const {
    // Taking the method as a member pointer lets one null check serve handler interfaces that
    // differ in type and in the name of their clearing method. An empty slot is skipped, so a
    // process that fills only the server's or only the client's slots can call this too.
    const auto clear = [](auto* handlers, auto operation) {
        if (handlers) {
            (handlers->*operation)();
        }
    };
    clear(ServerUserHandlers(), &IServerUserHandlers::ClearUsersAndPlayerCharacters);
    clear(ServerBuildingHandlers(), &IServerBuildingHandlers::ClearBuildings);
    clear(ServerCharacterHandlers(), &IServerCharacterHandlers::ClearOnlineCharacters);
    clear(ServerStorageHandlers(), &IServerStorageHandlers::ClearStorage);
    clear(ServerPartyHandlers(), &IServerPartyHandlers::ClearParty);
    clear(ServerGuildHandlers(), &IServerGuildHandlers::ClearGuild);
    // The client's lists are emptied in the same call, so a process that is both server and client
    // keeps neither side's characters.
    clear(ClientCharacterHandlers(), &IClientCharacterHandlers::ClearSubscribedPlayerCharacters);
    clear(ClientOnlineCharacterHandlers(), &IClientOnlineCharacterHandlers::ClearOnlineCharacters);
}

} // namespace Orvane
