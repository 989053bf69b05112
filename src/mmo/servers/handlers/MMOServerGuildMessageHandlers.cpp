/*
 * Answers the guild requests of the players on a map server: founding, settings, roles,
 * membership, skills and requests to join. A handler that changes a guild follows one path: a rule
 * check, a write to the database service, then the guild's record on this server, notices to the
 * members here and word to the other map servers. The record changes only after the write is done,
 * so a failed write leaves it as it was. A character reference can turn null during an await, so
 * handlers copy what they need beforehand or test the reference afterwards.
 */
#include "mmo/servers/handlers/MMOServerGuildMessageHandlers.h"

#include "core/logging/LoggedNames.h"
#include "engine/base/Log.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "host/requests/LanRpgServerGuildMessageHandlers.h"
#include "host/social/ServerGuildHandlersExtensions.h"
#include "host/social/SocialMessageExtensions.h"
#include "mmo/database/records/IGuildRequestDatabaseClient.h"
#include "mmo/servers/handlers/ClusterNotices.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"
#include "network/handlers/ServerUserHandlersExtensions.h"
#include "network/social/Invitations.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane::MMO {
namespace {

using namespace ClusterNotices;
namespace Updates = SocialMessageExtensions;

/// Tells the other map servers of a new member and of its role.
void ShareNewMember(const GuildData& guild, const SocialCharacterData& member) {
    // The role is read back from `guild`, so the member must already be in it when this is called.
    // The member's record and its role travel as two separate messages.
    ShareGuildMember(Updates::MakeAddSocialMember(guild.id, member));
    ShareGuild(Updates::MakeSetGuildMemberRole(guild.id, member.id, guild.GetMemberRole(member.id)));
}

// Awaits a database write and keeps only whether it was done, so that writes with different
// response types fit the one `store` signature. The task is taken by value and so lives in this
// coroutine until the await ends.
template <class Result>
Task<bool> Succeeded(Task<Result> operation) {
    co_return (co_await std::move(operation)).IsDone();
}

/// One of a guild's settings as a request changes it: its field, its write to the database service, the notice to the
/// members on this map server and the word to the others.
template <class Value>
struct GuildSetting {
    // A pointer to member lets ChangeGuildSetting assign whichever field the setting names:
    // `guildMessage` for GuildMessage, the bool `autoAcceptRequests` for GuildAutoAcceptRequests.
    Value GuildData::* field;
    // Gives true only when the write was done; on false, ChangeGuildSetting leaves the guild
    // untouched.
    std::function<Task<bool>(int32_t guildId, const Value& value)> store;
    // Gets the guild and not the value, so it must be called after the field has been set.
    void (*tellMembers)(IServerGameMessageHandlers&, const GuildData&);
    // Builds the message for the other map servers from the id and the value alone, without the
    // guild's record.
    std::function<UpdateGuildMessage(int32_t guildId, const Value& value)> update;
};

/// The write of either of the guild's two messages.
auto StoreMessage(std::string what,
                  Task<DatabaseApiResultOf<GuildResp>> (IDatabaseClient::*write)(UpdateGuildMessageReq)) {
    // The label and the write are captured by copy, because the lambda lives on in a constant
    // after this function returns. The OpId is made when the lambda runs, not when it is built, so
    // each change of a message has an id of its own.
    return [what, write](int32_t guildId, const std::string& message) {
        return Succeeded(MMOServerRequestHandlers::WriteUntilAnswered(
            what, UpdateGuildMessageReq{.GuildId = guildId, .GuildMessage = message, .OpId = OperationId::Make()},
            write));
    };
}

// This constant and the three after it last as long as the program. ChangeGuildSetting depends on
// that: it is a coroutine that holds only a reference to its setting, and a temporary would be
// gone after the first await.
const GuildSetting<std::string> GuildMessage{
    &GuildData::guildMessage, StoreMessage("update guild message", &IDatabaseClient::UpdateGuildMessageAsync),
    SendSetGuildMessageToMembers, Updates::MakeSetGuildMessage};
// The field, the write, the notice and the update must all belong to the same message. Both
// messages are strings with the same signatures, so the compiler would accept a mixture that
// stores one and shows the other.
const GuildSetting<std::string> GuildMessage2{
    &GuildData::guildMessage2, StoreMessage("update guild message 2", &IDatabaseClient::UpdateGuildMessage2Async),
    SendSetGuildMessage2ToMembers, Updates::MakeSetGuildMessage2};
// The options are a plain string here: stored, kept and passed on without being parsed.
const GuildSetting<std::string> GuildOptions{
    &GuildData::options,
    [](int32_t guildId, const std::string& options) {
        return Succeeded(MMOServerRequestHandlers::WriteUntilAnswered(
            "update guild options",
            UpdateGuildOptionsReq{.GuildId = guildId, .Options = options, .OpId = OperationId::Make()},
            &IDatabaseClient::UpdateGuildOptionsAsync));
    },
    SendSetGuildOptionsToMembers, Updates::MakeSetGuildOptions};
// HandleRequestSendGuildRequest reads this flag from the stored guild, not from the registry, to
// choose between a waiting request and joining at once. It is the write, then, that makes a change
// count there.
const GuildSetting<bool> GuildAutoAcceptRequests{
    &GuildData::autoAcceptRequests,
    [](int32_t guildId, const bool& value) {
        return Succeeded(MMOServerRequestHandlers::WriteUntilAnswered(
            "update guild auto accept requests",
            UpdateGuildAutoAcceptRequestsReq{
                .GuildId = guildId, .AutoAcceptRequests = value, .OpId = OperationId::Make()},
            &IDatabaseClient::UpdateGuildAutoAcceptRequestsAsync));
    },
    SendSetGuildAutoAcceptRequestsToMembers, Updates::MakeSetGuildAutoAcceptRequests};

/// A change of one of the guild's settings: the rule, the write, then the registry, the members here and the other
/// map servers.
template <class Value>
Task<CodeAnswer> ChangeGuildSetting(ValidateGuildRequestResult check, Value value, const GuildSetting<Value>& setting) {
    // The caller has already judged the rule, and its result comes in by value, as does the new
    // value, so both outlive the awaits. A refusal passes on the rule's own text and writes
    // nothing.
    if (!check.isSuccess) {
        co_return check.gameMessage;
    }
    if (!co_await setting.store(check.guildId, value)) {
        co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
    }
    (*check.guild).*setting.field = value;
    // The record that came with the check has just been changed in place. The assignment has to
    // come first, since the notice to the members reads the new value from that record.
    ServerComponent::Guilds().SetGuild(check.guildId, check.guild);
    setting.tellMembers(ServerComponent::Notices(), *check.guild);
    ShareGuild(setting.update(check.guildId, value));
    co_return Done();
}

} // namespace

void MMOServerGuildMessageHandlers::Describe(TypeBuilder<MMOServerGuildMessageHandlers>& type) {
    // Publishes the limit under this name in the type's description; the string is separate from
    // the member's name, and renaming one does not rename the other.
    type.Field("listLimit", &MMOServerGuildMessageHandlers::listLimit);
}

// Guild requests have a database interface of their own, which a client need not implement. The
// cast gives null when it does not, and also when there is no client at all, so callers must test
// the result before they use it.
IGuildRequestDatabaseClient* MMOServerGuildMessageHandlers::GuildRequests() {
    return dynamic_cast<IGuildRequestDatabaseClient*>(Database().Get());
}

// Decides whether the character may deal with requests to join its guild, and gives either the
// guild or the refusal. `notAllowed` lets accepting, declining and listing each name the same
// missing right in their own words. A guild that this server does not know counts as not joined,
// even if the character carries its id.
std::variant<GuildDataPtr, UITextKeys>
MMOServerGuildMessageHandlers::GuildToAnswerFor(const IPlayerCharacterData& character, UITextKeys notAllowed) {
    GuildDataPtr guild = Guilds().TryGetGuild(character.GuildId());
    if (!guild) {
        return UITextKeys::UI_ERROR_NOT_JOINED_GUILD;
    }
    if (!guild->CanInvite(character.Id())) {
        return notAllowed;
    }
    return guild;
}

// Brings this server up to date with a membership that the database already holds. It serves both
// ways in by request: the guild that accepts everyone, and the request accepted by a member. It
// must run after the write, because `stored` is the guild as the write returned it.
void MMOServerGuildMessageHandlers::Join(const GuildDataPtr& stored, const SocialCharacterData& member) {
    const GuildDataPtr guild = Guilds().TryGetGuild(stored->id);
    // A guild already known here keeps its own record and only gains the member, so pointers to
    // that record stay current. Otherwise the stored guild is used as it came.
    const GuildDataPtr kept = guild ? guild : stored;
    if (guild) {
        // The role comes from the stored guild, since the local record has yet to learn of this
        // member.
        guild->AddMember(member, stored->GetMemberRole(member.id));
    }
    StoreGuildRoles(kept);
    // The newcomer may be offline or on another map server. Then there is no live character to
    // change here, and only the notices below go out.
    if (const auto connectionId = Users().TryGetConnectionId(member.id)) {
        IPlayerCharacterData& character = *Users().TryGetPlayerCharacter(*connectionId);
        character.SetGuildId(kept->id);
        character.SetGuildRole(kept->GetMemberRole(member.id));
        // The newcomer needs the whole guild, having had none of it, while the other members need
        // just the one new entry sent below.
        SendSetFullGuildData(Notices(), *connectionId, *kept);
    }
    SendAddGuildMemberToMembers(Notices(), *kept, member);
    ShareNewMember(*kept, member);
}

Task<> MMOServerGuildMessageHandlers::HandleRequestCreateGuild(RequestContext requestHandler,
                                                               RequestCreateGuildMessage request,
                                                               RequestResult<ResponseCreateGuildMessage> result) {
    // Copied out for the notice at the end, which is sent after several awaits.
    const ConnectionId connectionId = requestHandler.connectionId;
    return ServeStored(
        requestHandler, result, [request, connectionId](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
            if (!co_await TradeSettled(character)) {
                co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
            }
            // Judged before the database is asked, so a plain refusal costs no query.
            const auto check = CanCreateGuild(*character, request.guildName);
            if (!check.isSuccess) {
                co_return check.gameMessage;
            }
            const DatabaseClientRef database = Database();
            // The lookup allows an early refusal but reserves nothing: another founder can still
            // take the name before the write below, and that case is answered after it.
            const auto found = co_await database.FindGuildNameAsync({.GuildName = request.guildName});
            if (!found.IsDone()) {
                co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
            }
            if (found.Response.FoundAmount > 0) {
                co_return UITextKeys::UI_ERROR_GUILD_NAME_EXISTED;
            }
            // The player may have left during the lookup; the reference must be tested before the
            // next line follows it.
            if (!character) {
                co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
            }
            // The character went on living during the lookup, so what was true at the first check
            // may no longer hold.
            if (const auto again = CanCreateGuild(*character, request.guildName); !again.isSuccess) {
                co_return again.gameMessage;
            }
            // The guild and its founder without the price are stored in one write; the founder pays once it is done.
            const std::string guildName = request.guildName;
            // Copied because the callbacks below use the id at a time when this reference may
            // already be null.
            const std::string characterId = character->Id();
            // Used on the copy that goes into the write. With a price of 1000 and a founder who
            // owns 1500, the copy is stored with 500 while the live founder keeps 1500 until the
            // answer comes.
            const auto pay = [](IPlayerCharacterData& founder) {
                GuildData::SystemSetting().DecreaseCreateGuildResource(founder);
                founder.SetSharedGuildExp(0);
            };
            const auto created = co_await Store<CreateGuildReq, GuildResp>(
                SessionOf(*character),
                fmt::format("found guild \"{}\" for character {}", guildName,
                            LoggedCharacter(character->CharacterName(), characterId)),
                [guildName, characterId, pay](const IPlayerCharacterData& now,
                                              CharacterFence fence) -> std::variant<CreateGuildReq, UITextKeys> {
                    // The price is taken from a copy, so a write that is refused or fails costs
                    // the live founder nothing. The rule is judged a last time on that same copy,
                    // before it pays, so the check and the stored state agree.
                    PlayerCharacterDataPtr copy = CopyOf(now);
                    if (const auto again = CanCreateGuild(*copy, guildName); !again.isSuccess) {
                        return again.gameMessage;
                    }
                    pay(*copy);
                    return CreateGuildReq{.GuildName = guildName,
                                          .LeaderCharacterId = characterId,
                                          .OpId = OperationId::Make(),
                                          .Snapshot = {.CharacterData = copy, .Fence = fence}};
                },
                &IDatabaseClient::CreateGuildAsync,
                [](IPlayerCharacterData& founder, const GuildResp& response, const HoldingsChange& change) {
                    // Without a guild in the answer the founder pays nothing and joins nothing;
                    // the handler then answers that the name exists.
                    if (!response.GuildData) {
                        return;
                    }
                    // The live founder takes on the change instead of being replaced by the paid
                    // copy.
                    change.ApplyTo(founder);
                    // `pay` reset this on the copy alone, so the live founder needs the same
                    // reset.
                    founder.SetSharedGuildExp(0);
                    founder.SetGuildId(response.GuildData->id);
                    founder.SetGuildRole(GuildData::LeaderRole);
                });
            // Tested before IsDone, so that a refusal from the request builder, such as a rule
            // that no longer holds, keeps its own text and is not taken for a name conflict.
            if (created.refusal != UITextKeys::NONE) {
                co_return created.refusal;
            }
            if (!created.IsDone()) {
                // Unless it never reached the store, the store's rule refused it: another guild took the name first.
                co_return co_await RefusalOf(character ? SessionOf(*character) : nullptr,
                                             UITextKeys::UI_ERROR_GUILD_NAME_EXISTED);
            }
            const GuildDataPtr guild = created.response.GuildData;
            if (!guild) {
                co_return UITextKeys::UI_ERROR_GUILD_NAME_EXISTED;
            }
            // The guild exists in the store by now, so it is registered here even if the founder
            // has left; only the full guild data needs the founder present.
            StoreGuildRoles(guild);
            if (character) {
                SendSetFullGuildData(Notices(), connectionId, *guild);
            }
            co_return Done();
        });
}

Task<>
MMOServerGuildMessageHandlers::HandleRequestChangeGuildLeader(RequestContext requestHandler,
                                                              RequestChangeGuildLeaderMessage request,
                                                              RequestResult<ResponseChangeGuildLeaderMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        // The result carries the guild's id and record as well as the verdict, and the steps after
        // the write work on that same record.
        const auto check = CanChangeGuildLeader(Guilds(), *character, request.memberId);
        if (!check.isSuccess) {
            co_return check.gameMessage;
        }
        const auto stored = co_await WriteUntilAnswered("update guild leader",
                                                        UpdateGuildLeaderReq{.GuildId = check.guildId,
                                                                             .LeaderCharacterId = request.memberId,
                                                                             .OpId = OperationId::Make()},
                                                        &IDatabaseClient::UpdateGuildLeaderAsync);
        if (!stored.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        // Set on the record before the notices, since the leader notice takes the new leader from
        // the guild and not from the request.
        check.guild->SetLeader(request.memberId);
        StoreGuildRoles(check.guild);
        SendSetGuildLeaderToMembers(Notices(), *check.guild);
        // The members here get two notices, one for who leads and one for that member's role; the
        // other map servers get the single leader update below.
        SendSetGuildMemberRoleToMembers(Notices(), *check.guild, request.memberId, GuildData::LeaderRole);
        ShareGuild(Updates::MakeChangeGuildLeader(check.guildId, request.memberId));
        co_return Done();
    });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestChangeGuildMessage(
    RequestContext requestHandler, RequestChangeGuildMessageMessage request,
    RequestResult<ResponseChangeGuildMessageMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) {
        // The message is passed twice, first to the rule and then as the value to store. This
        // lambda is no coroutine: it judges the rule at once and returns a task that holds its own
        // copies.
        return ChangeGuildSetting(CanChangeGuildMessage(Guilds(), *character, request.message), request.message,
                                  GuildMessage);
    });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestChangeGuildMessage2(
    RequestContext requestHandler, RequestChangeGuildMessageMessage request,
    RequestResult<ResponseChangeGuildMessageMessage> result) {
    // Shares its request and response types with the first message, so only the rule and the
    // setting named here tell the two apart.
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) {
        return ChangeGuildSetting(CanChangeGuildMessage2(Guilds(), *character, request.message), request.message,
                                  GuildMessage2);
    });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestChangeGuildOptions(
    RequestContext requestHandler, RequestChangeGuildOptionsMessage request,
    RequestResult<ResponseChangeGuildOptionsMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) {
        // The rule is given the guilds and the character but not the options, so it judges who
        // asks and not what the string holds.
        return ChangeGuildSetting(CanChangeGuildOptions(Guilds(), *character), request.options, GuildOptions);
    });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestChangeGuildAutoAcceptRequests(
    RequestContext requestHandler, RequestChangeGuildAutoAcceptRequestsMessage request,
    RequestResult<ResponseChangeGuildAutoAcceptRequestsMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) {
        // Whoever may change the guild's options may also change this flag, as both go through the
        // same rule.
        return ChangeGuildSetting(CanChangeGuildOptions(Guilds(), *character), request.autoAcceptRequests,
                                  GuildAutoAcceptRequests);
    });
}

Task<>
MMOServerGuildMessageHandlers::HandleRequestChangeGuildRole(RequestContext requestHandler,
                                                            RequestChangeGuildRoleMessage request,
                                                            RequestResult<ResponseChangeGuildRoleMessage> result) {
    GuildRoleData& role = request.guildRoleData;
    // Cut down to the limit, not refused: with a limit of 20, a request for 35 becomes 20 and one
    // for 5 stays 5. This must happen before the lambda below copies the request, or the uncut
    // share would be stored and announced.
    role.shareExpPercentage = std::min(role.shareExpPercentage, GuildData::SystemSetting().MaxShareExpPercentage());
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        // Refers to the lambda's own copy of the request, in which the share is already capped.
        const GuildRoleData& role = request.guildRoleData;
        const auto check = CanChangeGuildRole(Guilds(), *character, request.guildRole, role.roleName);
        if (!check.isSuccess) {
            co_return check.gameMessage;
        }
        const auto stored = co_await WriteUntilAnswered("update guild role",
                                                        UpdateGuildRoleReq{.GuildId = check.guildId,
                                                                           .GuildRole = request.guildRole,
                                                                           .GuildRoleData = role,
                                                                           .OpId = OperationId::Make()},
                                                        &IDatabaseClient::UpdateGuildRoleAsync);
        if (!stored.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        // The record, the members and the other servers all get the same role data that was
        // written, so none of them shows a share above the limit.
        check.guild->SetRole(request.guildRole, role);
        StoreGuildRoles(check.guild);
        SendSetGuildRoleToMembers(Notices(), *check.guild, request.guildRole, role);
        ShareGuild(Updates::MakeSetGuildRole(check.guildId, request.guildRole, role));
        co_return Done();
    });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestChangeMemberGuildRole(
    RequestContext requestHandler, RequestChangeMemberGuildRoleMessage request,
    RequestResult<ResponseChangeMemberGuildRoleMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        // The rule is given the member but not the role asked for, so the new role takes no part
        // in this check.
        const auto check = CanChangeGuildMemberRole(Guilds(), *character, request.memberId);
        if (!check.isSuccess) {
            co_return check.gameMessage;
        }
        const auto stored = co_await WriteUntilAnswered("update guild member role",
                                                        UpdateGuildMemberRoleReq{.GuildId = check.guildId,
                                                                                 .GuildRole = request.guildRole,
                                                                                 .MemberCharacterId = request.memberId,
                                                                                 .OpId = OperationId::Make()},
                                                        &IDatabaseClient::UpdateGuildMemberRoleAsync);
        if (!stored.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        check.guild->SetMemberRole(request.memberId, request.guildRole);
        StoreGuildRoles(check.guild);
        // The role is read back from the guild and not taken from the request, here and in the
        // update below, so that everyone is told what the record now holds.
        SendSetGuildMemberRoleToMembers(Notices(), *check.guild, request.memberId,
                                        check.guild->GetMemberRole(request.memberId));
        ShareGuild(Updates::MakeSetGuildMemberRole(check.guildId, request.memberId,
                                                   check.guild->GetMemberRole(request.memberId)));
        co_return Done();
    });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestSendGuildInvitation(
    RequestContext requestHandler, RequestSendGuildInvitationMessage request,
    RequestResult<ResponseSendGuildInvitationMessage> result) {
    // Only a character on this map server can be invited.
    return Serve(requestHandler, result, [request](IPlayerCharacterData& character) {
        // Runs in one go without an await, so the character comes as a plain reference and cannot
        // vanish midway as it can in the stored handlers.
        return SendGuildInvitation(character, request.inviteeId);
    });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestAcceptGuildInvitation(
    RequestContext requestHandler, RequestAcceptGuildInvitationMessage request,
    RequestResult<ResponseAcceptGuildInvitationMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        const auto check = CanAcceptGuildInvitation(Guilds(), request.guildId, *character);
        if (!check.isSuccess) {
            co_return check.gameMessage;
        }
        // The invitation is used up at once, so that accepting it twice joins once.
        Guilds().RemoveGuildInvitation(check.guildId, character->Id());
        // A newcomer starts in the lowest role, whoever sent the invitation. The value is fixed
        // here once, so the stored member, the local record and the live character agree.
        const uint8_t role = check.guild->LowestMemberRole();
        // Built before the write, because the character may leave during it. Everything after the
        // await that concerns the member works from this record.
        const SocialCharacterData member = MemberRecordOf(*character);
        const auto stored = co_await WriteUntilAnswered("update character guild",
                                                        UpdateCharacterGuildReq{.GuildId = check.guildId,
                                                                                .GuildRole = role,
                                                                                .SocialCharacterData = member,
                                                                                .OpId = OperationId::Make()},
                                                        &IDatabaseClient::UpdateCharacterGuildAsync);
        // The invitation is already gone at this point, so after a failed write the player needs a
        // new one to try again.
        if (!stored.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        // The member is added before ShareNewMember runs below, which reads the role from this
        // record.
        check.guild->AddMember(member, role);
        Guilds().SetGuild(check.guildId, check.guild);
        // If the player has left, the membership stands in the store and in the guild's record,
        // and only the live character is skipped.
        if (character) {
            character->SetGuildId(check.guildId);
            character->SetGuildRole(role);
        }
        // The connection is looked up anew by id, since the player may have gone since the request
        // came in.
        if (const auto connectionId = Users().TryGetConnectionId(member.id)) {
            SendSetFullGuildData(Notices(), *connectionId, *check.guild);
        }
        SendAddGuildMemberToMembers(Notices(), *check.guild, member);
        ShareNewMember(*check.guild, member);
        SendGameMessageByCharacterId(Notices(), request.inviterId, UITextKeys::UI_GUILD_INVITATION_ACCEPTED);
        co_return Done(UITextKeys::UI_GUILD_INVITATION_ACCEPTED);
    });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestDeclineGuildInvitation(
    RequestContext requestHandler, RequestDeclineGuildInvitationMessage request,
    RequestResult<ResponseDeclineGuildInvitationMessage> result) {
    return Serve(requestHandler, result, [request](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanDeclineGuildInvitation(Guilds(), request.guildId, character);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        // This ends the matter: the invitation waits on this server only, so there is nothing to
        // store and no other map server to tell.
        Guilds().RemoveGuildInvitation(check.guildId, character.Id());
        SendGameMessageByCharacterId(Notices(), request.inviterId, UITextKeys::UI_GUILD_INVITATION_DECLINED);
        return Done(UITextKeys::UI_GUILD_INVITATION_DECLINED);
    });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestKickMemberFromGuild(
    RequestContext requestHandler, RequestKickMemberFromGuildMessage request,
    RequestResult<ResponseKickMemberFromGuildMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        // The rule sees both the one who kicks and the one to be kicked, and its result names the
        // guild that the write below clears.
        const auto check = CanKickMemberFromGuild(Guilds(), *character, request.memberId);
        if (!check.isSuccess) {
            co_return check.gameMessage;
        }
        const auto stored = co_await WriteUntilAnswered("clear character guild",
                                                        ClearCharacterGuildReq{.CharacterId = request.memberId,
                                                                               .GuildId = check.guildId,
                                                                               .OpId = OperationId::Make()},
                                                        &IDatabaseClient::ClearCharacterGuildAsync);
        if (!stored.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        // Done only after the write, so a kick that fails leaves the member in place. The member
        // is known here by id alone and need not be playing on this server.
        RemoveFromGuild(check.guild, request.memberId);
        ShareGuildMember(Updates::MakeRemoveSocialMember(check.guildId, request.memberId));
        co_return Done();
    });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestLeaveGuild(RequestContext requestHandler, EmptyMessage request,
                                                              RequestResult<ResponseLeaveGuildMessage> result) {
    return ServeStored(requestHandler, result, [](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        const auto check = CanLeaveGuild(Guilds(), *character);
        if (!check.isSuccess) {
            co_return check.gameMessage;
        }
        // Copied before the writes, during which the character may leave; the later steps need
        // only the id.
        const std::string id = character->Id();
        // An ordinary member leaves much as a kicked one does: the same write, the same local
        // removal and the same word to the other servers. Only the leader passes on to the
        // deletion below.
        if (!check.guild->IsLeader(id)) {
            const auto stored = co_await WriteUntilAnswered(
                "clear character guild",
                ClearCharacterGuildReq{.CharacterId = id, .GuildId = check.guildId, .OpId = OperationId::Make()},
                &IDatabaseClient::ClearCharacterGuildAsync);
            if (!stored.IsDone()) {
                co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
            }
            RemoveFromGuild(check.guild, id);
            ShareGuildMember(Updates::MakeRemoveSocialMember(check.guildId, id));
            co_return Done();
        }
        // The leader's leaving ends the guild.
        const auto deleted = co_await WriteUntilAnswered(
            "delete guild", DeleteGuildReq{.GuildId = check.guildId, .OpId = OperationId::Make()},
            &IDatabaseClient::DeleteGuildAsync);
        if (!deleted.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        // Each member is released while the guild is still registered and its member list whole;
        // the registry entry goes last. A guild of three gives three releases and then one
        // removal.
        for (const std::string& memberId : check.guild->GetMemberIds()) {
            ReleaseFromGuild(*check.guild, memberId);
        }
        Guilds().RemoveGuild(check.guildId);
        // One message ends the guild for the other map servers; no word goes out for the single
        // members.
        ShareGuild(Updates::MakeGuildTerminate(check.guildId));
        co_return Done();
    });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestIncreaseGuildSkillLevel(
    RequestContext requestHandler, RequestIncreaseGuildSkillLevelMessage request,
    RequestResult<ResponseIncreaseGuildSkillLevelMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        // Judges whether this skill can be raised by this character; the request carries only the
        // skill's id, and no level, so it cannot ask for more than one step.
        const auto check = CanIncreaseGuildSkillLevel(Guilds(), *character, request.dataId);
        if (!check.isSuccess) {
            co_return check.gameMessage;
        }
        const auto stored = co_await WriteUntilAnswered(
            "add guild skill",
            AddGuildSkillReq{.GuildId = check.guildId, .SkillId = request.dataId, .OpId = OperationId::Make()},
            &IDatabaseClient::AddGuildSkillAsync);
        // An answer without a guild counts as a failure too, even if the call itself was done, so
        // the local level is raised only when the store returned a guild.
        if (!stored.IsDone() || !stored.Response.GuildData) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        // The local record makes the step itself and does not copy the stored guild. A skill at
        // level 2 is told to the others as whatever GetSkillLevel gives after this call, so it
        // must come before the notices.
        check.guild->AddSkillLevel(request.dataId);
        Guilds().SetGuild(check.guildId, check.guild);
        SendSetGuildSkillLevelToMembers(Notices(), *check.guild, request.dataId);
        // Level, experience and skill points go out along with the skill, so that members see the
        // points as they stand after the raise. The other map servers get the same pair of
        // messages.
        SendSetGuildLevelExpSkillPointToMembers(Notices(), *check.guild);
        ShareGuild(
            Updates::MakeSetGuildSkillLevel(check.guildId, request.dataId, check.guild->GetSkillLevel(request.dataId)));
        ShareGuild(Updates::MakeSetGuildLevelExpSkillPoint(check.guildId, check.guild->level, check.guild->exp,
                                                           check.guild->skillPoint));
        co_return Done();
    });
}

Task<>
MMOServerGuildMessageHandlers::HandleRequestSendGuildRequest(RequestContext requestHandler,
                                                             RequestSendGuildRequestMessage request,
                                                             RequestResult<ResponseSendGuildRequestMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        // Asked first, so that without the request service even a guild that accepts everyone at
        // once cannot be joined this way.
        if (!GuildRequests()) {
            co_return UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE;
        }
        // An id of zero or less means no guild; any positive id refuses the request, even when it
        // is the guild asked for.
        if (character->GuildId() > 0) {
            co_return UITextKeys::UI_ERROR_JOINED_ANOTHER_GUILD;
        }
        // Read from the database and not from the registry, so a guild that this map server does
        // not know can be asked as well.
        const auto read = co_await Database().ReadGuildAsync({.GuildId = request.guildId});
        if (!read.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        const GuildDataPtr guild = read.Response.GuildData;
        if (!guild) {
            co_return UITextKeys::UI_ERROR_GUILD_NOT_FOUND;
        }
        // The read may have outlasted the player's stay, and both ways below need the character.
        if (!character) {
            co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
        }
        const std::string id = character->Id();
        if (!guild->autoAcceptRequests) {
            // Looked up again after the read, which the client may not have outlived.
            IGuildRequestDatabaseClient* requests = GuildRequests();
            if (!requests) {
                co_return UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE;
            }
            const auto sent = co_await WriteUntilAnswered(
                "create guild request",
                CreateGuildRequestReq{.GuildId = guild->id, .RequesterId = id, .OpId = OperationId::Make()},
                &IGuildRequestDatabaseClient::CreateGuildRequestAsync);
            // Both arms are turned into CodeAnswer because a refusal and a success have different
            // types, which the conditional operator could not join by itself.
            co_return !sent.IsDone() ? CodeAnswer(UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR)
                                     : CodeAnswer(Done(UITextKeys::UI_GUILD_REQUESTED));
        }
        // With 50 members and a limit of 50 the request is refused; with 49 it goes on. The limit
        // is tested only here, since a request that merely waits takes no place.
        if (guild->CountMember() >= guild->MaxMember()) {
            co_return UITextKeys::UI_ERROR_GUILD_MEMBER_REACHED_LIMIT;
        }
        // A guild that takes every request takes this one at once.
        const uint8_t role = guild->LowestMemberRole();
        // Taken before the write, as with an invitation, so that Join does not need the character
        // to be still there.
        const SocialCharacterData member = MemberRecordOf(*character);
        const auto stored = co_await WriteUntilAnswered(
            "update character guild",
            UpdateCharacterGuildReq{
                .GuildId = guild->id, .GuildRole = role, .SocialCharacterData = member, .OpId = OperationId::Make()},
            &IDatabaseClient::UpdateCharacterGuildAsync);
        // Join follows the stored guild's pointer, so an answer without a guild must end here.
        if (!stored.IsDone() || !stored.Response.GuildData) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        Join(stored.Response.GuildData, member);
        co_return Done(UITextKeys::UI_GUILD_REQUEST_ACCEPTED);
    });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestAcceptGuildRequest(
    RequestContext requestHandler, RequestAcceptGuildRequestMessage request,
    RequestResult<ResponseAcceptGuildRequestMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        IGuildRequestDatabaseClient* requests = GuildRequests();
        // The pointer serves only as a test that the service is there; the write below names the
        // method and does not use this pointer.
        if (!requests) {
            co_return UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE;
        }
        // Holds either the guild or a reason to refuse. The get_if below must rule out the refusal
        // first, because std::get throws when the variant holds the other type.
        const auto answering = GuildToAnswerFor(*character, UITextKeys::UI_ERROR_CANNOT_ACCEPT_GUILD_REQUEST);
        if (const UITextKeys* refusal = std::get_if<UITextKeys>(&answering)) {
            co_return *refusal;
        }
        const GuildDataPtr guild = std::get<GuildDataPtr>(answering);
        // Counted on this server's record of the guild, where a full guild is refused before any
        // write.
        if (guild->CountMember() >= guild->MaxMember()) {
            co_return UITextKeys::UI_ERROR_GUILD_MEMBER_REACHED_LIMIT;
        }
        const auto accepted = co_await WriteUntilAnswered("accept guild request",
                                                          AcceptGuildRequestReq{.GuildId = guild->id,
                                                                                .RequesterId = request.requesterId,
                                                                                .OpId = OperationId::Make()},
                                                          &IGuildRequestDatabaseClient::AcceptGuildRequestAsync);
        // A write that was not done and an answer without a guild get the same text, so the player
        // cannot tell a lost request from a failed store.
        if (!accepted.IsDone() || !accepted.Response.GuildData) {
            co_return UITextKeys::UI_ERROR_CANNOT_ACCEPT_GUILD_REQUEST;
        }
        const GuildDataPtr stored = accepted.Response.GuildData;
        // The new member's record comes from the stored guild, because the requester may not be on
        // this server and the request holds only an id.
        Join(stored, stored->GetMember(request.requesterId));
        co_return Done(UITextKeys::UI_GUILD_REQUEST_ACCEPTED);
    });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestDeclineGuildRequest(
    RequestContext requestHandler, RequestDeclineGuildRequestMessage request,
    RequestResult<ResponseDeclineGuildRequestMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        IGuildRequestDatabaseClient* requests = GuildRequests();
        if (!requests) {
            co_return UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE;
        }
        // The same right is needed to decline as to accept; only the text of the refusal differs.
        const auto answering = GuildToAnswerFor(*character, UITextKeys::UI_ERROR_CANNOT_DECLINE_GUILD_REQUEST);
        if (const UITextKeys* refusal = std::get_if<UITextKeys>(&answering)) {
            co_return *refusal;
        }
        const GuildDataPtr guild = std::get<GuildDataPtr>(answering);
        const auto declined = co_await WriteUntilAnswered("delete guild request",
                                                          DeleteGuildRequestReq{.GuildId = guild->id,
                                                                                .RequesterId = request.requesterId,
                                                                                .OpId = OperationId::Make()},
                                                          &IGuildRequestDatabaseClient::DeleteGuildRequestAsync);
        // A waiting request is no part of the guild's record, so a decline changes nothing in the
        // registry and sends no notices to the members or the other servers.
        if (!declined.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        co_return Done(UITextKeys::UI_GUILD_REQUEST_DECLINED);
    });
}

Task<>
MMOServerGuildMessageHandlers::HandleRequestGetGuildRequests(RequestContext requestHandler, EmptyMessage request,
                                                             RequestResult<ResponseGetGuildRequestsMessage> result) {
    return ServeRead(requestHandler, result,
                     [this](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseGetGuildRequestsMessage>> {
                         // Fetched and used with no await in between, so the pointer is fresh when
                         // the read below starts from it.
                         IGuildRequestDatabaseClient* requests = GuildRequests();
                         if (!requests) {
                             co_return UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE;
                         }
                         // Listing needs the right to invite, so an ordinary member is refused and
                         // not shown an empty list.
                         const auto answering = GuildToAnswerFor(*character, UITextKeys::UI_ERROR_NOT_ALLOWED);
                         if (const UITextKeys* refusal = std::get_if<UITextKeys>(&answering)) {
                             co_return *refusal;
                         }
                         const GuildDataPtr guild = std::get<GuildDataPtr>(answering);
                         // Asks for listLimit requests at most and sends no position to start
                         // from, so a longer queue shows only in part until some are answered.
                         const auto list =
                             co_await requests->ReadGuildRequestsAsync({.GuildId = guild->id, .Limit = listLimit});
                         if (!list.IsDone()) {
                             co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
                         }
                         co_return ResponseGetGuildRequestsMessage{.guildRequests = list.Response.List};
                     });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestFindGuilds(RequestContext requestHandler,
                                                              RequestFindGuildsMessage request,
                                                              RequestResult<ResponseFindGuildsMessage> result) {
    return ServeRead(requestHandler, result,
                     [this, request](Ref<IPlayerCharacterData>) -> Task<Answer<ResponseFindGuildsMessage>> {
                         IGuildRequestDatabaseClient* requests = GuildRequests();
                         if (!requests) {
                             co_return UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE;
                         }
                         // The client may ask for fewer guilds but never for more. With a
                         // listLimit of 50, a take of 20 gives 20, one of 200 gives 50, and zero
                         // or a negative take gives 50.
                         const int32_t take = request.take > 0 ? std::min(request.take, listLimit) : listLimit;
                         // A negative skip is raised to zero, so the search starts at the first
                         // match.
                         const auto found = co_await requests->FindGuildsAsync(
                             {.GuildName = request.guildName, .Skip = std::max(request.skip, 0), .Limit = take});
                         if (!found.IsDone()) {
                             co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
                         }
                         std::vector<GuildListEntry> guilds = found.Response.List;
                         for (GuildListEntry& guild : guilds) {
                             // Each entry carries the options that the client asked with,
                             // replacing whatever the entry held before.
                             guild.fieldOptions = request.fieldOptions;
                         }
                         co_return ResponseFindGuildsMessage{.guilds = std::move(guilds)};
                     });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestGetGuildInfo(RequestContext requestHandler,
                                                                RequestGetGuildInfoMessage request,
                                                                RequestResult<ResponseGetGuildInfoMessage> result) {
    return ServeRead(requestHandler, result,
                     [request](Ref<IPlayerCharacterData>) -> Task<Answer<ResponseGetGuildInfoMessage>> {
                         // The registry is asked first, which spares a database read for a guild
                         // known here. A guild unknown to this server is read from the store but
                         // not registered, so looking at it leaves the registry unchanged.
                         GuildDataPtr guild = Guilds().TryGetGuild(request.guildId);
                         if (!guild) {
                             const auto read = co_await Database().ReadGuildAsync({.GuildId = request.guildId});
                             if (!read.IsDone()) {
                                 co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
                             }
                             guild = read.Response.GuildData;
                         }
                         // Reached by both ways: null here means that neither this server nor the
                         // store has the guild, which is told apart from a read that failed.
                         if (!guild) {
                             co_return UITextKeys::UI_ERROR_GUILD_NOT_FOUND;
                         }
                         GuildListEntry summary = guild->ToListEntry();
                         // The kind of fields is fixed for this answer, unlike in the search,
                         // where the client chooses it.
                         summary.fieldOptions = GuildListFieldOptions::Options;
                         co_return ResponseGetGuildInfoMessage{.guild = summary};
                     });
}

Task<> MMOServerGuildMessageHandlers::HandleRequestGuildRequestNotification(
    RequestContext requestHandler, EmptyMessage request,
    RequestResult<ResponseGuildRequestNotificationMessage> result) {
    return ServeRead(requestHandler, result,
                     [](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseGuildRequestNotificationMessage>> {
                         IGuildRequestDatabaseClient* requests = GuildRequests();
                         const GuildDataPtr guild = Guilds().TryGetGuild(character->GuildId());
                         // Only those who may let others in hear of the requests.
                         if (!requests || !guild || !guild->CanInvite(character->Id())) {
                             // Gives an empty answer and no error, even when the request service
                             // is missing, so a client can ask without first knowing its rights.
                             co_return ResponseGuildRequestNotificationMessage{};
                         }
                         // Asks for the count alone and not the list, so listLimit plays no part
                         // in the number shown.
                         const auto count = co_await requests->GetGuildRequestNotificationAsync({.GuildId = guild->id});
                         if (!count.IsDone()) {
                             co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
                         }
                         co_return ResponseGuildRequestNotificationMessage{.notificationCount =
                                                                               count.Response.NotificationCount};
                     });
}

} // namespace Orvane::MMO
