/*
 * Declares the client's receiving end for server notices, as pure virtual handlers for game
 * messages, party and guild updates, rewards, storage and invitations. Each gets the message
 * context and returns nothing, so the caller learns of no failure through a result. The context is
 * not const, because reading takes the values from it in turn.
 */
#pragma once

#include "network/requests/RequestRows.h"

namespace Orvane {

/// Receives what the server sends without being asked, one operation for each message id.
class IClientGameMessageHandlers {
public:
    virtual ~IClientGameMessageHandlers() = default;

    virtual void HandleGameMessage(MessageContext& messageHandler) = 0;
    virtual void HandleUpdatePartyMember(MessageContext& messageHandler) = 0;
    virtual void HandleUpdateParty(MessageContext& messageHandler) = 0;
    virtual void HandleUpdateGuildMember(MessageContext& messageHandler) = 0;
    virtual void HandleUpdateGuild(MessageContext& messageHandler) = 0;
    virtual void HandleNotifyRewardExp(MessageContext& messageHandler) = 0;
    virtual void HandleNotifyRewardGold(MessageContext& messageHandler) = 0;
    virtual void HandleNotifyRewardItem(MessageContext& messageHandler) = 0;
    virtual void HandleNotifyRewardCurrency(MessageContext& messageHandler) = 0;
    virtual void HandleNotifyStorageOpened(MessageContext& messageHandler) = 0;
    virtual void HandleNotifyStorageClosed(MessageContext& messageHandler) = 0;
    virtual void HandleNotifyStorageItems(MessageContext& messageHandler) = 0;
    virtual void HandleNotifyPartyInvitation(MessageContext& messageHandler) = 0;
    // A new handler added to this list must be defined by every concrete implementer, or that
    // class becomes abstract.
    virtual void HandleNotifyGuildInvitation(MessageContext& messageHandler) = 0;
};

} // namespace Orvane
