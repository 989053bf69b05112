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

void BaseGameNetworkManager::RegisterRequests() {
#define ORVANE_ALLOW_SENDING(id, name, ...) Client().RegisterResponse(GameNetworkingConsts::name);
#define ORVANE_SERVE(id, name, ...)                                                                                    \
    ORVANE_ALLOW_SENDING(id, name)                                                                                     \
    Server().RegisterRequestHandler(GameNetworkingConsts::name, [handlers = Ref(handlers)](auto&&... values) {         \
        handlers->HandleRequest##name(std::move(values)...);                                                           \
    });

    if (auto* handlers = ServerCashShopMessageHandlers()) {
        ORVANE_CASH_SHOP_REQUESTS(ORVANE_SERVE)
    }
    if (auto* handlers = ServerMailMessageHandlers()) {
        ORVANE_MAIL_REQUESTS(ORVANE_SERVE)
    }
    if (auto* handlers = ServerStorageMessageHandlers()) {
        ORVANE_STORAGE_REQUESTS(ORVANE_SERVE)
    }
    if (auto* handlers = ServerCharacterMessageHandlers()) {
        ORVANE_CHARACTER_REQUESTS(ORVANE_SERVE)
        ORVANE_PROFILE_REQUESTS(ORVANE_SERVE)
    }
    if (auto* handlers = ServerInventoryMessageHandlers()) {
        ORVANE_INVENTORY_REQUESTS(ORVANE_SERVE)
    }
    if (auto* handlers = ServerPartyMessageHandlers()) {
        ORVANE_PARTY_REQUESTS(ORVANE_SERVE)
    }
    if (auto* handlers = ServerGuildMessageHandlers()) {
        ORVANE_GUILD_REQUESTS(ORVANE_SERVE)
    }
    if (auto* handlers = ServerGachaMessageHandlers()) {
        ORVANE_GACHA_REQUESTS(ORVANE_SERVE)
    }
    if (auto* handlers = ServerFriendMessageHandlers()) {
        ORVANE_FRIEND_REQUESTS(ORVANE_SERVE)
    }
    if (auto* handlers = ServerBankMessageHandlers()) {
        ORVANE_BANK_REQUESTS(ORVANE_SERVE)
    }
    if (auto* handlers = ServerOnlineCharacterMessageHandlers()) {
        ORVANE_ONLINE_CHARACTER_REQUESTS(ORVANE_SERVE)
    }
    if (SendsEveryRequest()) {
        ORVANE_ALL_REQUESTS(ORVANE_ALLOW_SENDING)
    }

#undef ORVANE_SERVE
#undef ORVANE_ALLOW_SENDING
}

} // namespace Orvane
