#pragma once

#include "engine/net/wire/WireRecord.h"

namespace Orvane {

/// Who invites a player to which party.
struct PartyInvitationData : Engine::WireRecord<PartyInvitationData> {
    std::string inviterId;
    std::string inviterName;
    int32_t inviterLevel = 0;
    int32_t partyId = 0;
    bool shareExp = false;
    bool shareItem = false;

    void Transfer(auto& wire) { wire.Values(inviterId, inviterName, inviterLevel, partyId, shareExp, shareItem); }
};

/// Who invites a player to which guild.
struct GuildInvitationData : Engine::WireRecord<GuildInvitationData> {
    std::string inviterId;
    std::string inviterName;
    int32_t inviterLevel = 0;
    int32_t guildId = 0;
    std::string guildName;
    int32_t guildLevel = 0;

    void Transfer(auto& wire) { wire.Values(inviterId, inviterName, inviterLevel, guildId, guildName, guildLevel); }
};

} // namespace Orvane
