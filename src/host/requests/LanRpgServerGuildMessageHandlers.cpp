/*
 * Runs guilds on the host: founding, settings, roles, invitations, leaving and skills. A handler
 * typically asks a Can... rule for a check result that carries the guild and its id, changes that
 * guild, stores it through Guilds() and then tells the members through Notices(). Guild membership
 * is also mirrored on the characters that are online, so changes to it or to roles must update
 * both sides; StoreGuildRoles, ReleaseFromGuild and RemoveFromGuild do this. The free functions
 * reach the shared services through ServerComponent. Join requests and the guild search are
 * answered with Unimplemented.
 */
#include "host/requests/LanRpgServerGuildMessageHandlers.h"

#include "gamedata/settings/SocialSystemSetting.h"
#include "host/social/ServerGuildHandlersExtensions.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"
#include "network/handlers/ServerUserHandlersExtensions.h"
#include "network/social/Invitations.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {

// Clears only the member's side: the online character's guild fields and its client's guild data.
// The guild's member list is left alone, so callers must remove the member or the whole guild
// themselves. A member without a connection is skipped.
void ReleaseFromGuild(const GuildData& guild, const std::string& memberId) {
    if (const auto connectionId = ServerComponent::Users().TryGetConnectionId(memberId)) {
        ClearGuild(*ServerComponent::Users().TryGetPlayerCharacter(*connectionId));
        ServerComponent::Notices().SendClearGuildData(*connectionId, guild.id);
    }
}

// Takes one member out of a guild that lives on. The member is released first, with a message of
// its own; the guild is then stored and announced with the member already off the list. Disbanding
// does not come through here.
void RemoveFromGuild(const GuildDataPtr& guild, const std::string& memberId) {
    ReleaseFromGuild(*guild, memberId);
    guild->RemoveMember(memberId);
    ServerComponent::Guilds().SetGuild(guild->id, guild);
    SendRemoveGuildMemberToMembers(ServerComponent::Notices(), *guild, memberId);
}

// Stores the guild and copies each member's role from it to the characters that are online. It
// goes over the whole list because a single change can alter several members, as when the
// leadership passes on. Call it after the guild itself has been changed, since the guild is the
// source of the roles.
void StoreGuildRoles(const GuildDataPtr& guild) {
    ServerComponent::Guilds().SetGuild(guild->id, guild);
    for (const std::string& memberId : guild->GetMemberIds()) {
        if (IPlayerCharacterData* member = ServerComponent::Users().TryGetPlayerCharacterById(memberId)) {
            member->SetGuildRole(guild->GetMemberRole(memberId));
        }
    }
}

// Only a connected character can be invited, because the rule needs its live record and the notice
// needs its connection.
CodeAnswer SendGuildInvitation(IPlayerCharacterData& character, const std::string& inviteeId) {
    const std::optional<ConnectionId> invitee = ServerComponent::Users().TryGetConnectionId(inviteeId);
    if (!invitee) {
        return UITextKeys::UI_ERROR_CHARACTER_NOT_FOUND;
    }
    const auto check = CanSendGuildInvitation(ServerComponent::Guilds(), character,
                                              *ServerComponent::Users().TryGetPlayerCharacter(*invitee));
    if (!check.isSuccess) {
        return check.gameMessage;
    }
    // Recorded before the invitee hears of it, so the invitation already exists when an answer
    // arrives.
    ServerComponent::Guilds().AppendGuildInvitation(check.guildId, inviteeId);
    ServerComponent::Notices().SendNotifyGuildInvitation(*invitee, {.inviterId = character.Id(),
                                                                    .inviterName = character.CharacterName(),
                                                                    .inviterLevel = character.Level(),
                                                                    .guildId = check.guildId,
                                                                    .guildName = check.guild->guildName,
                                                                    .guildLevel = check.guild->level});
    return Done();
}

namespace {

// Shared path for settings that are a single field of GuildData. The caller supplies the finished
// rule check, the member pointer to write, the new value and the function that announces it. A
// failed check returns its message before the guild is touched.
template <class Value>
CodeAnswer ChangeGuildSetting(const ValidateGuildRequestResult& check, Value GuildData::* setting, const Value& value,
                              void (*tellMembers)(IServerGameMessageHandlers&, const GuildData&)) {
    if (!check.isSuccess) {
        return check.gameMessage;
    }
    (*check.guild).*setting = value;
    // Stored before the announcement, which reads the new value from the same guild object.
    ServerComponent::Guilds().SetGuild(check.guildId, check.guild);
    tellMembers(ServerComponent::Notices(), *check.guild);
    return Done();
}

} // namespace

Task<> LanRpgServerGuildMessageHandlers::HandleRequestCreateGuild(RequestContext requestHandler,
                                                                  RequestCreateGuildMessage request,
                                                                  RequestResult<ResponseCreateGuildMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanCreateGuild(character, request.guildName);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        const SocialSystemSetting& setting = GuildData::SystemSetting();
        // The founder's record goes in as the guild is built, so StoreGuildRoles below finds the
        // founder in the member list and copies the role back to the character.
        const auto guild = std::make_shared<GuildData>(++Id, request.guildName, SocialCharacterData::Create(character),
                                                       setting.GuildMemberRoles());
        // The cost is taken only after the rule has passed, so a refused name costs nothing.
        setting.DecreaseCreateGuildResource(character);
        character.SetGuildId(guild->id);
        // The founder starts with no shared experience, whatever figure the character carried
        // before.
        character.SetSharedGuildExp(0);
        StoreGuildRoles(guild);
        SendSetFullGuildData(Notices(), requestHandler.connectionId, *guild);
        return Done();
    });
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestChangeGuildLeader(
    RequestContext requestHandler, RequestChangeGuildLeaderMessage request,
    RequestResult<ResponseChangeGuildLeaderMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanChangeGuildLeader(Guilds(), character, request.memberId);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        // Changing the leader touches the former leader's standing as well as the new one's, so
        // the roles of all online members are copied again rather than just one.
        check.guild->SetLeader(request.memberId);
        StoreGuildRoles(check.guild);
        SendSetGuildLeaderToMembers(Notices(), *check.guild);
        // The members get a second message for the new leader's role, besides the one that names
        // the leader.
        SendSetGuildMemberRoleToMembers(Notices(), *check.guild, request.memberId, GuildData::LeaderRole);
        return Done();
    });
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestChangeGuildMessage(
    RequestContext requestHandler, RequestChangeGuildMessageMessage request,
    RequestResult<ResponseChangeGuildMessageMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) {
        return ChangeGuildSetting(CanChangeGuildMessage(Guilds(), character, request.message), &GuildData::guildMessage,
                                  request.message, SendSetGuildMessageToMembers);
    });
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestChangeGuildMessage2(
    RequestContext requestHandler, RequestChangeGuildMessageMessage request,
    RequestResult<ResponseChangeGuildMessageMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) {
        // Uses the same request type as the first guild message, but has its own rule, field and
        // announcement.
        return ChangeGuildSetting(CanChangeGuildMessage2(Guilds(), character, request.message),
                                  &GuildData::guildMessage2, request.message, SendSetGuildMessage2ToMembers);
    });
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestChangeGuildOptions(
    RequestContext requestHandler, RequestChangeGuildOptionsMessage request,
    RequestResult<ResponseChangeGuildOptionsMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) {
        return ChangeGuildSetting(CanChangeGuildOptions(Guilds(), character), &GuildData::options, request.options,
                                  SendSetGuildOptionsToMembers);
    });
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestChangeGuildAutoAcceptRequests(
    RequestContext requestHandler, RequestChangeGuildAutoAcceptRequestsMessage request,
    RequestResult<ResponseChangeGuildAutoAcceptRequestsMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) {
        // Governed by the same rule as the guild options, so whoever may change those may change
        // this too.
        return ChangeGuildSetting(CanChangeGuildOptions(Guilds(), character), &GuildData::autoAcceptRequests,
                                  request.autoAcceptRequests, SendSetGuildAutoAcceptRequestsToMembers);
    });
}

Task<>
LanRpgServerGuildMessageHandlers::HandleRequestChangeGuildRole(RequestContext requestHandler,
                                                               RequestChangeGuildRoleMessage request,
                                                               RequestResult<ResponseChangeGuildRoleMessage> result) {
    GuildRoleData& role = request.guildRoleData;
    // Capped before the rule runs, so the stored role and the announced one agree: with a maximum
    // of 20, a request for 35 becomes 20. A share that is too high is lowered, not refused.
    role.shareExpPercentage = std::min(role.shareExpPercentage, GuildData::SystemSetting().MaxShareExpPercentage());
    // The role is a reference into the request, but capturing by value copies the object it refers
    // to, with the cap applied. The cap must therefore stay above this line.
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanChangeGuildRole(Guilds(), character, request.guildRole, role.roleName);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        check.guild->SetRole(request.guildRole, role);
        // Redefining a role does not move anyone to another one; this call stores the guild and
        // refreshes the online members.
        StoreGuildRoles(check.guild);
        SendSetGuildRoleToMembers(Notices(), *check.guild, request.guildRole, role);
        return Done();
    });
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestChangeMemberGuildRole(
    RequestContext requestHandler, RequestChangeMemberGuildRoleMessage request,
    RequestResult<ResponseChangeMemberGuildRoleMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanChangeGuildMemberRole(Guilds(), character, request.memberId);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        check.guild->SetMemberRole(request.memberId, request.guildRole);
        StoreGuildRoles(check.guild);
        // Announces the role read back from the guild, not the one requested, so members see what
        // was actually stored.
        SendSetGuildMemberRoleToMembers(Notices(), *check.guild, request.memberId,
                                        check.guild->GetMemberRole(request.memberId));
        return Done();
    });
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestSendGuildInvitation(
    RequestContext requestHandler, RequestSendGuildInvitationMessage request,
    RequestResult<ResponseSendGuildInvitationMessage> result) {
    return Serve(requestHandler, result,
                 [=](IPlayerCharacterData& character) { return SendGuildInvitation(character, request.inviteeId); });
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestAcceptGuildInvitation(
    RequestContext requestHandler, RequestAcceptGuildInvitationMessage request,
    RequestResult<ResponseAcceptGuildInvitationMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanAcceptGuildInvitation(Guilds(), request.guildId, character);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        // The character gets its guild and role before MemberRecordOf builds the guild's record
        // from it, so that the record is taken from a character already in the guild.
        character.SetGuildId(check.guildId);
        character.SetGuildRole(check.guild->LowestMemberRole());
        const SocialCharacterData member = MemberRecordOf(character);
        check.guild->AddMember(member);
        Guilds().SetGuild(check.guildId, check.guild);
        // The invitation is used up once the member is in, so the same one cannot be accepted
        // twice.
        Guilds().RemoveGuildInvitation(check.guildId, member.id);
        // The newcomer has no guild data yet and gets all of it, while the members are sent only
        // the new record.
        SendSetFullGuildData(Notices(), requestHandler.connectionId, *check.guild);
        SendAddGuildMemberToMembers(Notices(), *check.guild, member);
        SendGameMessageByCharacterId(Notices(), request.inviterId, UITextKeys::UI_GUILD_INVITATION_ACCEPTED);
        // The accepting player gets this text with the reply, and the inviter gets the same text
        // as a separate game message.
        return Done(UITextKeys::UI_GUILD_INVITATION_ACCEPTED);
    });
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestDeclineGuildInvitation(
    RequestContext requestHandler, RequestDeclineGuildInvitationMessage request,
    RequestResult<ResponseDeclineGuildInvitationMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanDeclineGuildInvitation(Guilds(), request.guildId, character);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        // Declining only drops the invitation; neither the guild nor the character changes.
        Guilds().RemoveGuildInvitation(check.guildId, character.Id());
        SendGameMessageByCharacterId(Notices(), request.inviterId, UITextKeys::UI_GUILD_INVITATION_DECLINED);
        return Done(UITextKeys::UI_GUILD_INVITATION_DECLINED);
    });
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestKickMemberFromGuild(
    RequestContext requestHandler, RequestKickMemberFromGuildMessage request,
    RequestResult<ResponseKickMemberFromGuildMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanKickMemberFromGuild(Guilds(), character, request.memberId);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        RemoveFromGuild(check.guild, request.memberId);
        return Done();
    });
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestLeaveGuild(RequestContext requestHandler, EmptyMessage request,
                                                                 RequestResult<ResponseLeaveGuildMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanLeaveGuild(Guilds(), character);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        // An ordinary member simply leaves. When the leader leaves, the guild is disbanded, which
        // is what the rest of this callback does.
        if (!check.guild->IsLeader(character.Id())) {
            RemoveFromGuild(check.guild, character.Id());
            return Done();
        }
        // Disbanding would leave the bank's gold and the storage's items to nobody.
        const StorageId storage{StorageType::Guild, std::to_string(check.guildId)};
        const std::vector<CharacterItemPtr> stored = Storages().GetStorageItems(storage);
        // The storage list may consist of empty slots, so its length says nothing: thirty slots
        // that are all empty do not stop the disbanding, but one item does, and so does a single
        // piece of gold.
        if (check.guild->gold > 0 || std::ranges::any_of(stored, [](const auto& item) { return !IsEmptySlot(item); })) {
            return UITextKeys::UI_ERROR_GUILD_NOT_EMPTY;
        }
        // Drops any empty slots still stored under the guild's id before the guild goes.
        Storages().SetStorageItems(storage, {});
        // The member list is read but not reduced, since the whole guild is removed next. The
        // leader is on that list too and is released in the same loop.
        for (const std::string& memberId : check.guild->GetMemberIds()) {
            ReleaseFromGuild(*check.guild, memberId);
        }
        // Comes last, when no online character belongs to the guild any more.
        Guilds().RemoveGuild(check.guildId);
        return Done();
    });
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestIncreaseGuildSkillLevel(
    RequestContext requestHandler, RequestIncreaseGuildSkillLevelMessage request,
    RequestResult<ResponseIncreaseGuildSkillLevelMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanIncreaseGuildSkillLevel(Guilds(), character, request.dataId);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        check.guild->AddSkillLevel(request.dataId);
        Guilds().SetGuild(check.guildId, check.guild);
        // Two announcements follow one increase: the skill's new level, then the guild's level,
        // experience and skill points.
        SendSetGuildSkillLevelToMembers(Notices(), *check.guild, request.dataId);
        SendSetGuildLevelExpSkillPointToMembers(Notices(), *check.guild);
        return Done();
    });
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestGetGuildInfo(RequestContext requestHandler,
                                                                   RequestGetGuildInfoMessage request,
                                                                   RequestResult<ResponseGetGuildInfoMessage> result) {
    // Skips Serve because the character's state does not matter here: the sender only needs to
    // have one. The guild is chosen by the request's id and need not be the sender's own.
    if (!Users().TryGetPlayerCharacter(requestHandler.connectionId)) {
        result.Error({.message = UITextKeys::UI_ERROR_NOT_LOGGED_IN});
    } else if (const GuildDataPtr guild = Guilds().TryGetGuild(request.guildId)) {
        GuildListEntry summary = guild->ToListEntry();
        // Tells the receiver which optional fields of the entry to read; here just the options.
        summary.fieldOptions = GuildListFieldOptions::Options;
        result.Success({.guild = summary});
    } else {
        result.Error({.message = UITextKeys::UI_ERROR_GUILD_NOT_FOUND});
    }
    // The result has been completed in one of the branches above, so there is nothing left to wait
    // for and an empty task is returned.
    return {};
}

Task<>
LanRpgServerGuildMessageHandlers::HandleRequestSendGuildRequest(RequestContext requestHandler,
                                                                RequestSendGuildRequestMessage request,
                                                                RequestResult<ResponseSendGuildRequestMessage> result) {
    result.Unimplemented();
    return {};
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestAcceptGuildRequest(
    RequestContext requestHandler, RequestAcceptGuildRequestMessage request,
    RequestResult<ResponseAcceptGuildRequestMessage> result) {
    result.Unimplemented();
    return {};
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestDeclineGuildRequest(
    RequestContext requestHandler, RequestDeclineGuildRequestMessage request,
    RequestResult<ResponseDeclineGuildRequestMessage> result) {
    result.Unimplemented();
    return {};
}

Task<>
LanRpgServerGuildMessageHandlers::HandleRequestGetGuildRequests(RequestContext requestHandler, EmptyMessage request,
                                                                RequestResult<ResponseGetGuildRequestsMessage> result) {
    result.Unimplemented();
    return {};
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestFindGuilds(RequestContext requestHandler,
                                                                 RequestFindGuildsMessage request,
                                                                 RequestResult<ResponseFindGuildsMessage> result) {
    result.Unimplemented();
    return {};
}

Task<> LanRpgServerGuildMessageHandlers::HandleRequestGuildRequestNotification(
    RequestContext requestHandler, EmptyMessage request,
    RequestResult<ResponseGuildRequestNotificationMessage> result) {
    result.Unimplemented();
    return {};
}

} // namespace Orvane
