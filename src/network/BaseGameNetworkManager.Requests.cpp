/*
 * Binds the network requests to their handlers, group by group, by expanding request tables
 * through macros. For a group whose handlers exist, requests are forwarded to them; otherwise the
 * same requests get a decline. In both cases the client side is registered too, so sending doesn't
 * depend on what the server offers.
 */
#include "network/BaseGameNetworkManager.h"

#include "network/handlers/IServerBankMessageHandlers.h"
#include "network/handlers/IServerCashShopMessageHandlers.h"
#include "network/handlers/IServerCharacterMessageHandlers.h"
#include "network/handlers/IServerFriendMessageHandlers.h"
#include "network/handlers/IServerGachaMessageHandlers.h"
#include "network/handlers/IServerGuildMessageHandlers.h"
#include "network/handlers/IServerInventoryMessageHandlers.h"
#include "network/handlers/IServerMailMessageHandlers.h"
#include "network/handlers/IServerOnlineCharacterMessageHandlers.h"
#include "network/handlers/IServerPartyMessageHandlers.h"
#include "network/handlers/IServerStorageMessageHandlers.h"
#include "network/requests/GameRequests.h"

namespace Orvane {

// Which branch a group takes is decided once, while this runs, and not when a request arrives. The
// handlers therefore have to be in place beforehand: a group declined here stays declined even if
// its handlers are set later, until registration runs again.
void BaseGameNetworkManager::RegisterRequests() {
    // A client may send every request of the table. A server without the handlers of a group answers its requests
    // as not implemented, which the screens show as a service that is not available.
#define ORVANE_ALLOW_SENDING(id, name, ...) Client().RegisterResponse(GameNetworkingConsts::name);
// The request's name is pasted into the method name, so a table entry called Foo needs a method
// HandleRequestFoo on the group's handlers, or the build fails. The closure keeps its own
// reference to the handlers because it runs long after the local pointer is gone. The trailing
// dots swallow further table columns that aren't needed here.
#define ORVANE_SERVE(id, name, ...)                                                                                    \
    ORVANE_ALLOW_SENDING(id, name)                                                                                     \
    Server().RegisterRequestHandler(GameNetworkingConsts::name, [handlers = Ref(handlers)](auto&&... values) {         \
        handlers->HandleRequest##name(std::move(values)...);                                                           \
    });
// Takes the same columns as ORVANE_SERVE, so one table can be expanded with either. The closure
// ignores the first two arguments and completes the result at once, which leaves no requester
// waiting for an answer.
#define ORVANE_DECLINE(id, name, ...)                                                                                  \
    ORVANE_ALLOW_SENDING(id, name)                                                                                     \
    Server().RegisterRequestHandler(GameNetworkingConsts::name,                                                        \
                                    [](auto&&, auto&&, auto result) { result.Unimplemented(); });
// GROUP is itself a macro that applies its argument to the entries of one table. The variable must
// be called handlers, since ORVANE_SERVE captures it by that name.
#define ORVANE_SERVE_GROUP(handlersOf, GROUP)                                                                          \
    if (auto* handlers = handlersOf()) {                                                                               \
        GROUP(ORVANE_SERVE)                                                                                            \
    } else {                                                                                                           \
        GROUP(ORVANE_DECLINE)                                                                                          \
    }

    // Character and profile requests are separate tables served by the same handlers, so those two
    // groups are served or declined together.
    ORVANE_SERVE_GROUP(ServerCashShopMessageHandlers, ORVANE_CASH_SHOP_REQUESTS)
    ORVANE_SERVE_GROUP(ServerMailMessageHandlers, ORVANE_MAIL_REQUESTS)
    ORVANE_SERVE_GROUP(ServerStorageMessageHandlers, ORVANE_STORAGE_REQUESTS)
    ORVANE_SERVE_GROUP(ServerCharacterMessageHandlers, ORVANE_CHARACTER_REQUESTS)
    ORVANE_SERVE_GROUP(ServerCharacterMessageHandlers, ORVANE_PROFILE_REQUESTS)
    ORVANE_SERVE_GROUP(ServerInventoryMessageHandlers, ORVANE_INVENTORY_REQUESTS)
    ORVANE_SERVE_GROUP(ServerPartyMessageHandlers, ORVANE_PARTY_REQUESTS)
    ORVANE_SERVE_GROUP(ServerGuildMessageHandlers, ORVANE_GUILD_REQUESTS)
    ORVANE_SERVE_GROUP(ServerGachaMessageHandlers, ORVANE_GACHA_REQUESTS)
    ORVANE_SERVE_GROUP(ServerFriendMessageHandlers, ORVANE_FRIEND_REQUESTS)
    ORVANE_SERVE_GROUP(ServerBankMessageHandlers, ORVANE_BANK_REQUESTS)
    ORVANE_SERVE_GROUP(ServerOnlineCharacterMessageHandlers, ORVANE_ONLINE_CHARACTER_REQUESTS)

#undef ORVANE_SERVE_GROUP
#undef ORVANE_DECLINE
#undef ORVANE_SERVE
#undef ORVANE_ALLOW_SENDING
}

} // namespace Orvane
