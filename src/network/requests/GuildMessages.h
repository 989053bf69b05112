#pragma once

#include "network/requests/CommonMessages.h"
#include "network/social/GuildData.h"
#include "network/social/GuildListEntry.h"

namespace Orvane {

/// Founds a guild.
struct RequestCreateGuildMessage : Engine::WireRecord<RequestCreateGuildMessage> {
    std::string guildName;

    void Transfer(auto& wire) { wire.Value(guildName); }
};

/// Sets either of the guild's two messages; the request's id says which.
struct RequestChangeGuildMessageMessage : Engine::WireRecord<RequestChangeGuildMessageMessage> {
    std::string message;

    void Transfer(auto& wire) { wire.Value(message); }
};

/// Rewrites one entry of the guild's role table.
struct RequestChangeGuildRoleMessage : Engine::WireRecord<RequestChangeGuildRoleMessage> {
    uint8_t guildRole = 0;
    GuildRoleData guildRoleData;

    void Transfer(auto& wire) { wire.Values(guildRole, guildRoleData); }
};

/// Gives a member another role.
struct RequestChangeMemberGuildRoleMessage : Engine::WireRecord<RequestChangeMemberGuildRoleMessage> {
    std::string memberId;
    uint8_t guildRole = 0;

    void Transfer(auto& wire) { wire.Values(memberId, guildRole); }
};

/// Names the invitation that is accepted or declined.
struct GuildInvitationDecision : Engine::WireRecord<GuildInvitationDecision> {
    int32_t guildId = 0;
    std::string inviterId;

    void Transfer(auto& wire) { wire.Values(guildId, inviterId); }
};

/// A request about one guild.
struct GuildIdRequest : Engine::WireRecord<GuildIdRequest> {
    int32_t guildId = 0;

    void Transfer(auto& wire) { wire.Value(guildId); }
};

/// The characters who have asked to join.
struct ResponseGetGuildRequestsMessage : Engine::WireRecord<ResponseGetGuildRequestsMessage> {
    UITextKeys message = UITextKeys::NONE;
    std::vector<SocialCharacterData> guildRequests;

    void Transfer(auto& wire) {
        if (TransferCode(wire, message)) {
            wire.Value(guildRequests);
        }
    }
};

/// Searches for guilds by name, a page at a time.
struct RequestFindGuildsMessage : Engine::WireRecord<RequestFindGuildsMessage> {
    std::string guildName;
    int32_t skip = 0;
    int32_t take = 0;
    GuildListFieldOptions fieldOptions = GuildListFieldOptions::None;

    void Transfer(auto& wire) { wire.Values(guildName, skip, take, fieldOptions); }
};

/// One page of a search.
struct ResponseFindGuildsMessage : Engine::WireRecord<ResponseFindGuildsMessage> {
    UITextKeys message = UITextKeys::NONE;
    std::vector<GuildListEntry> guilds;

    void Transfer(auto& wire) {
        if (TransferCode(wire, message)) {
            wire.Value(guilds);
        }
    }
};

/// Replaces the JSON text of the guild's options.
struct RequestChangeGuildOptionsMessage : Engine::WireRecord<RequestChangeGuildOptionsMessage> {
    std::string options;

    void Transfer(auto& wire) { wire.Value(options); }
};

/// Says whether anybody who asks may join.
struct RequestChangeGuildAutoAcceptRequestsMessage : Engine::WireRecord<RequestChangeGuildAutoAcceptRequestsMessage> {
    bool autoAcceptRequests = false;

    void Transfer(auto& wire) { wire.Value(autoAcceptRequests); }
};

/// The summary of one guild.
struct ResponseGetGuildInfoMessage : Engine::WireRecord<ResponseGetGuildInfoMessage> {
    UITextKeys message = UITextKeys::NONE;
    GuildListEntry guild;

    void Transfer(auto& wire) {
        if (TransferCode(wire, message)) {
            wire.Value(guild);
        }
    }
};

/// A whole guild, or the word that there is none.
struct ResponseGetGuildMessage : Engine::WireRecord<ResponseGetGuildMessage> {
    GuildDataPtr guild;

    void Transfer(auto& wire) { TransferOptional(wire, guild); }
};

using RequestChangeGuildLeaderMessage = MemberRequest;
using RequestKickMemberFromGuildMessage = MemberRequest;
using RequestSendGuildInvitationMessage = InviteeRequest;
using RequestAcceptGuildInvitationMessage = GuildInvitationDecision;
using RequestDeclineGuildInvitationMessage = GuildInvitationDecision;
using RequestIncreaseGuildSkillLevelMessage = DataIdRequest;
using RequestSendGuildRequestMessage = GuildIdRequest;
using RequestGetGuildInfoMessage = GuildIdRequest;
using RequestAcceptGuildRequestMessage = RequesterRequest;
using RequestDeclineGuildRequestMessage = RequesterRequest;

using ResponseGuildRequestNotificationMessage = NotificationCountResponse;
using ResponseCreateGuildMessage = CodeResponse;
using ResponseChangeGuildLeaderMessage = CodeResponse;
using ResponseChangeGuildMessageMessage = CodeResponse;
using ResponseChangeGuildRoleMessage = CodeResponse;
using ResponseChangeMemberGuildRoleMessage = CodeResponse;
using ResponseSendGuildInvitationMessage = CodeResponse;
using ResponseAcceptGuildInvitationMessage = CodeResponse;
using ResponseDeclineGuildInvitationMessage = CodeResponse;
using ResponseKickMemberFromGuildMessage = CodeResponse;
using ResponseLeaveGuildMessage = CodeResponse;
using ResponseIncreaseGuildSkillLevelMessage = CodeResponse;
using ResponseSendGuildRequestMessage = CodeResponse;
using ResponseAcceptGuildRequestMessage = CodeResponse;
using ResponseDeclineGuildRequestMessage = CodeResponse;
using ResponseChangeGuildOptionsMessage = CodeResponse;
using ResponseChangeGuildAutoAcceptRequestsMessage = CodeResponse;

} // namespace Orvane
