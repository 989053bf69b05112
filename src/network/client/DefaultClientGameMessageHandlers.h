#pragma once

#include "core/Vocabulary.h"
#include "network/handlers/IClientGameMessageHandlers.h"
#include "network/messages/UpdateGuildMessage.h"
#include "network/social/GuildData.h"

namespace Orvane {

/// Keeps the local player's party and guild in step with the server, and passes every notice on to the screens.
class DefaultClientGameMessageHandlers : public Component, public IClientGameMessageHandlers {
public:
    void HandleGameMessage(MessageContext& messageHandler) override;
    void HandleUpdatePartyMember(MessageContext& messageHandler) override;
    void HandleUpdateParty(MessageContext& messageHandler) override;
    void HandleUpdateGuildMember(MessageContext& messageHandler) override;
    void HandleUpdateGuild(MessageContext& messageHandler) override;
    void HandleNotifyRewardExp(MessageContext& messageHandler) override;
    void HandleNotifyRewardGold(MessageContext& messageHandler) override;
    void HandleNotifyRewardItem(MessageContext& messageHandler) override;
    void HandleNotifyRewardCurrency(MessageContext& messageHandler) override;
    void HandleNotifyStorageOpened(MessageContext& messageHandler) override;
    void HandleNotifyStorageClosed(MessageContext& messageHandler) override;
    void HandleNotifyStorageItems(MessageContext& messageHandler) override;
    void HandleNotifyPartyInvitation(MessageContext& messageHandler) override;
    void HandleNotifyGuildInvitation(MessageContext& messageHandler) override;
};

/// Applies a change of any type but creation and end to a guild: what a client does to the guild it is in, and a
/// server to those it keeps.
void ApplyGuildUpdate(GuildData& guild, const UpdateGuildMessage& update);

} // namespace Orvane
