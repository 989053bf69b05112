/*
 * Empties the client events of their listeners, so that those added by one test don't hear what
 * the next one raises. The request tables that define the response events are expanded a second
 * time here, with a macro that clears instead of defining, so a new table row is covered without a
 * change. The other events are defined outside the tables and listed by hand, so a new one must be
 * added to its block.
 */
#include "network/actions/ResponseEvents.h"

#include "network/actions/ClientBankActions.h"
#include "network/actions/ClientCashShopActions.h"
#include "network/actions/ClientCharacterActions.h"
#include "network/actions/ClientFriendActions.h"
#include "network/actions/ClientGachaActions.h"
#include "network/actions/ClientGenericActions.h"
#include "network/actions/ClientGuildActions.h"
#include "network/actions/ClientInventoryActions.h"
#include "network/actions/ClientMailActions.h"
#include "network/actions/ClientPartyActions.h"
#include "network/actions/ClientStorageActions.h"

namespace Orvane {
namespace {

// Takes references, so that the shared events are emptied and not copies of them; the fold handles
// them from left to right.
void ForgetListeners(auto&... events) {
    (events.RemoveAllListeners(), ...);
}

} // namespace

void ResetClientActions() {
// Needs a using directive for the matching namespace around it: a row named SellItem becomes
// ForgetListeners(onResponseSellItem), with no namespace in front. Each block below has just one
// such directive, so equal row names in two tables would not clash.
#define ORVANE_FORGET_LISTENERS(id, name, ...) ForgetListeners(onResponse##name);
    {
        using namespace ClientCashShopActions;
        ORVANE_CASH_SHOP_REQUESTS(ORVANE_FORGET_LISTENERS)
    }
    {
        using namespace ClientMailActions;
        ORVANE_MAIL_REQUESTS(ORVANE_FORGET_LISTENERS)
    }
    {
        using namespace ClientStorageActions;
        ORVANE_STORAGE_REQUESTS(ORVANE_FORGET_LISTENERS)
        ForgetListeners(onNotifyStorageOpened, onNotifyStorageClosed, onNotifyStorageItemsUpdated);
    }
    {
        using namespace ClientCharacterActions;
        ORVANE_CHARACTER_REQUESTS(ORVANE_FORGET_LISTENERS)
    }
    {
        using namespace ClientInventoryActions;
        ORVANE_INVENTORY_REQUESTS(ORVANE_FORGET_LISTENERS)
    }
    {
        using namespace ClientPartyActions;
        ORVANE_PARTY_REQUESTS(ORVANE_FORGET_LISTENERS)
        ForgetListeners(onNotifyPartyInvitation, onNotifyPartyUpdated, onNotifyPartyMemberUpdated);
    }
    {
        using namespace ClientGuildActions;
        ORVANE_GUILD_REQUESTS(ORVANE_FORGET_LISTENERS)
        ForgetListeners(onNotifyGuildInvitation, onNotifyGuildUpdated, onNotifyGuildMemberUpdated);
    }
    {
        using namespace ClientGachaActions;
        ORVANE_GACHA_REQUESTS(ORVANE_FORGET_LISTENERS)
    }
    {
        using namespace ClientFriendActions;
        ORVANE_FRIEND_REQUESTS(ORVANE_FORGET_LISTENERS)
    }
    {
        using namespace ClientBankActions;
        ORVANE_BANK_REQUESTS(ORVANE_FORGET_LISTENERS)
    }
    {
        using namespace ClientGenericActions;
        // No table row stands behind these events, so each is named.
        ForgetListeners(onClientConnected, onClientDisconnected, onClientStopped, onClientWarp,
                        onClientReceiveChatMessage, onClientReceiveGameMessage, onNotifyRewardExp, onNotifyRewardGold,
                        onNotifyRewardItem, onNotifyRewardCurrency, onNotifyBattlePointsChanged);
    }
#undef ORVANE_FORGET_LISTENERS
}

} // namespace Orvane
