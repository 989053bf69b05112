/*
 * Decides whether a character may carry out a guild action and reports the answer as a
 * ValidateGuildRequestResult. Each check runs its tests in order and returns at the first that
 * fails, with the text key to show, so the order settles which reason the player sees. An approval
 * hands back the guild that was found, and the caller can go on without a second lookup. The
 * common tests for leadership, room and message length sit in small helpers whose refusals are
 * passed on unchanged. The checks give verdicts only; making the change is left to the caller.
 */
#include "host/social/ServerGuildHandlersExtensions.h"

#include "engine/base/Text.h"
#include "gamedata/GameInstance.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane {
inline namespace ServerGuildHandlersExtensions {
namespace {

// Sets just the message; isSuccess, guildId and guild keep their defaults, so callers must test
// isSuccess before touching guild.
ValidateGuildRequestResult GuildRefusal(UITextKeys code) {
    return {.gameMessage = code};
}

// A null guild is allowed and yields guildId 0 with a null guild, which is what an approved
// CanCreateGuild returns.
ValidateGuildRequestResult GuildApproval(const GuildDataPtr& guild) {
    return {.isSuccess = true, .guildId = guild ? guild->id : 0, .guild = guild};
}

// Ids of 0 or below stand for no guild and are not looked up. A positive id that the lookup does
// not find gives null as well, so callers treat both cases alike.
GuildDataPtr FindGuild(const IServerGuildHandlers& handlers, int32_t guildId) {
    return guildId > 0 ? handlers.TryGetGuild(guildId) : nullptr;
}

ValidateGuildRequestResult LeadsGuild(const IServerGuildHandlers& handlers,
                                      const IPlayerCharacterData& playerCharacter) {
    const GuildDataPtr guild = FindGuild(handlers, playerCharacter.GuildId());
    if (!guild) {
        return GuildRefusal(UITextKeys::UI_ERROR_NOT_JOINED_GUILD);
    }
    // Needs the guild found above, and so a character without one is told that it has not joined
    // rather than that it does not lead.
    if (!guild->IsLeader(playerCharacter.Id())) {
        return GuildRefusal(UITextKeys::UI_ERROR_NOT_GUILD_LEADER);
    }
    return GuildApproval(guild);
}

// Reads the guild without a null test, so callers must have ruled null out. With a limit of 50, 49
// members pass and 50 are refused, since the question is whether one more would fit.
ValidateGuildRequestResult HasRoom(const GuildDataPtr& guild) {
    if (guild->CountMember() >= guild->MaxMember()) {
        return GuildRefusal(UITextKeys::UI_ERROR_GUILD_MEMBER_REACHED_LIMIT);
    }
    return GuildApproval(guild);
}

ValidateGuildRequestResult MayPost(const IServerGuildHandlers& handlers, const IPlayerCharacterData& playerCharacter,
                                   const std::string& message, int maxLength) {
    const ValidateGuildRequestResult asLeader = LeadsGuild(handlers, playerCharacter);
    if (!asLeader.isSuccess) {
        return asLeader;
    }
    const GuildDataPtr& guild = asLeader.guild;
    // Length is counted in UTF-16 units, so a character outside the basic plane, such as most
    // emoji, counts as two. A text of exactly maxLength passes.
    if (Text::Utf16Length(message) > maxLength) {
        return GuildRefusal(UITextKeys::UI_ERROR_GUILD_MESSAGE_TOO_LONG);
    }
    return GuildApproval(guild);
}

// withoutTheRight is the text key for a manager who may not invite; the right to invite is also
// the right to decide requests here.
ValidateGuildRequestResult MayDecideRequests(const IServerGuildHandlers& handlers, const IPlayerCharacterData& manager,
                                             UITextKeys withoutTheRight) {
    const GuildDataPtr guild = FindGuild(handlers, manager.GuildId());
    if (!guild) {
        return GuildRefusal(UITextKeys::UI_ERROR_GUILD_NOT_FOUND);
    }
    return guild->CanInvite(manager.Id()) ? HasRoom(guild) : GuildRefusal(withoutTheRight);
}

} // namespace

ValidateGuildRequestResult CanCreateGuild(IPlayerCharacterData& playerCharacter, const std::string& guildName) {
    const SocialSystemSetting& setting = GuildData::SystemSetting();
    // The floor of 1 refuses an empty name even if the setting is 0: length 0 is less than max(0,
    // 1).
    if (Text::Utf16Length(guildName) < std::max(setting.MinGuildNameLength(), 1)) {
        return GuildRefusal(UITextKeys::UI_ERROR_GUILD_NAME_TOO_SHORT);
    }
    if (Text::Utf16Length(guildName) > setting.MaxGuildNameLength()) {
        return GuildRefusal(UITextKeys::UI_ERROR_GUILD_NAME_TOO_LONG);
    }
    if (playerCharacter.GuildId() > 0) {
        return GuildRefusal(UITextKeys::UI_ERROR_JOINED_ANOTHER_GUILD);
    }
    // The setting's check is given shortage to hold its own reason, which is then passed on, so
    // this refusal can carry whatever key the setting chooses.
    if (UITextKeys shortage{}; !setting.CanCreateGuild(playerCharacter, shortage)) {
        return GuildRefusal(shortage);
    }
    return GuildApproval(nullptr);
}

ValidateGuildRequestResult CanChangeGuildLeader(const IServerGuildHandlers& handlers,
                                                const IPlayerCharacterData& playerCharacter,
                                                const std::string& memberId) {
    const ValidateGuildRequestResult asLeader = LeadsGuild(handlers, playerCharacter);
    if (!asLeader.isSuccess) {
        return asLeader;
    }
    const GuildDataPtr& guild = asLeader.guild;
    // A leader who names their own character ends here, since the caller is known to lead by this
    // point.
    if (guild->IsLeader(memberId)) {
        return GuildRefusal(UITextKeys::UI_ERROR_ALREADY_IS_GUILD_LEADER);
    }
    if (!guild->IsMember(memberId)) {
        return GuildRefusal(UITextKeys::UI_ERROR_CHARACTER_NOT_JOINED_GUILD);
    }
    return GuildApproval(guild);
}

ValidateGuildRequestResult CanChangeGuildMessage(const IServerGuildHandlers& handlers,
                                                 const IPlayerCharacterData& playerCharacter,
                                                 const std::string& guildMessage) {
    return MayPost(handlers, playerCharacter, guildMessage, GuildData::SystemSetting().MaxGuildMessageLength());
}

ValidateGuildRequestResult CanChangeGuildMessage2(const IServerGuildHandlers& handlers,
                                                  const IPlayerCharacterData& playerCharacter,
                                                  const std::string& guildMessage) {
    return MayPost(handlers, playerCharacter, guildMessage, GuildData::SystemSetting().MaxGuildMessage2Length());
}

ValidateGuildRequestResult CanChangeGuildOptions(const IServerGuildHandlers& handlers,
                                                 const IPlayerCharacterData& playerCharacter) {
    return LeadsGuild(handlers, playerCharacter);
}

ValidateGuildRequestResult CanChangeGuildRole(const IServerGuildHandlers& handlers,
                                              const IPlayerCharacterData& playerCharacter, uint8_t guildRole,
                                              const std::string& roleName) {
    const ValidateGuildRequestResult asLeader = LeadsGuild(handlers, playerCharacter);
    if (!asLeader.isSuccess) {
        return asLeader;
    }
    const GuildDataPtr& guild = asLeader.guild;
    const SocialSystemSetting& setting = GuildData::SystemSetting();
    if (!guild->IsRoleAvailable(guildRole)) {
        return GuildRefusal(UITextKeys::UI_ERROR_GUILD_ROLE_NOT_AVAILABLE);
    }
    // As with guild names, at least one unit is required. With limits of 2 and 16, length 1 is too
    // short, 2 to 16 pass and 17 is too long.
    if (Text::Utf16Length(roleName) < std::max(setting.MinGuildRoleNameLength(), 1)) {
        return GuildRefusal(UITextKeys::UI_ERROR_GUILD_ROLE_NAME_TOO_SHORT);
    }
    if (Text::Utf16Length(roleName) > setting.MaxGuildRoleNameLength()) {
        return GuildRefusal(UITextKeys::UI_ERROR_GUILD_ROLE_NAME_TOO_LONG);
    }
    return GuildApproval(guild);
}

ValidateGuildRequestResult CanChangeGuildMemberRole(const IServerGuildHandlers& handlers,
                                                    const IPlayerCharacterData& playerCharacter,
                                                    const std::string& memberId) {
    const ValidateGuildRequestResult asLeader = LeadsGuild(handlers, playerCharacter);
    if (!asLeader.isSuccess) {
        return asLeader;
    }
    const GuildDataPtr& guild = asLeader.guild;
    // The leader's role cannot be changed this way; passing on leadership has its own check in
    // CanChangeGuildLeader.
    if (guild->IsLeader(memberId)) {
        return GuildRefusal(UITextKeys::UI_ERROR_CANNOT_CHANGE_GUILD_LEADER_ROLE);
    }
    if (!guild->IsMember(memberId)) {
        return GuildRefusal(UITextKeys::UI_ERROR_CHARACTER_NOT_JOINED_GUILD);
    }
    return GuildApproval(guild);
}

// Room is not tested at this stage; CanAcceptGuildRequest does so when the request is answered, as
// the member count may have changed by then.
ValidateGuildRequestResult CanSendGuildRequest(const IServerGuildHandlers& handlers,
                                               const IPlayerCharacterData& requester, int32_t guildId) {
    if (requester.GuildId() > 0) {
        return GuildRefusal(UITextKeys::UI_ERROR_JOINED_ANOTHER_GUILD);
    }
    const GuildDataPtr guild = FindGuild(handlers, guildId);
    if (!guild) {
        return GuildRefusal(UITextKeys::UI_ERROR_GUILD_NOT_FOUND);
    }
    return GuildApproval(guild);
}

ValidateGuildRequestResult CanAcceptGuildRequest(const IServerGuildHandlers& handlers,
                                                 const IPlayerCharacterData& manager) {
    // The guild must still have room, so a manager with the right is refused while the guild is
    // full.
    return MayDecideRequests(handlers, manager, UITextKeys::UI_ERROR_CANNOT_ACCEPT_GUILD_REQUEST);
}

ValidateGuildRequestResult CanDeclineGuildRequest(const IServerGuildHandlers& handlers,
                                                  const IPlayerCharacterData& manager) {
    return MayDecideRequests(handlers, manager, UITextKeys::UI_ERROR_CANNOT_DECLINE_GUILD_REQUEST);
}

ValidateGuildRequestResult CanSendGuildInvitation(const IServerGuildHandlers& handlers,
                                                  const IPlayerCharacterData& playerCharacter,
                                                  const IPlayerCharacterData& invitee) {
    const GuildDataPtr guild = FindGuild(handlers, playerCharacter.GuildId());
    if (!guild) {
        return GuildRefusal(UITextKeys::UI_ERROR_NOT_JOINED_GUILD);
    }
    if (!guild->CanInvite(playerCharacter.Id())) {
        return GuildRefusal(UITextKeys::UI_ERROR_CANNOT_SEND_GUILD_INVITATION);
    }
    if (invitee.GuildId() > 0) {
        return GuildRefusal(UITextKeys::UI_ERROR_CHARACTER_JOINED_ANOTHER_GUILD);
    }
    return GuildApproval(guild);
}

ValidateGuildRequestResult CanAcceptGuildInvitation(const IServerGuildHandlers& handlers, int32_t guildId,
                                                    const IPlayerCharacterData& invitee) {
    // The invitation is looked up by guild and invitee together, so one for another guild does not
    // count.
    if (!handlers.HasGuildInvitation(guildId, invitee.Id())) {
        return GuildRefusal(UITextKeys::UI_ERROR_GUILD_INVITATION_NOT_FOUND);
    }
    // The invitee may have joined a guild since the invitation was sent, so the test made then is
    // repeated.
    if (invitee.GuildId() > 0) {
        return GuildRefusal(UITextKeys::UI_ERROR_JOINED_ANOTHER_GUILD);
    }
    const GuildDataPtr guild = FindGuild(handlers, guildId);
    if (!guild) {
        return GuildRefusal(UITextKeys::UI_ERROR_GUILD_NOT_FOUND);
    }
    return HasRoom(guild);
}

// Declining adds no member, so neither the invitee's present guild nor the room left is tested.
ValidateGuildRequestResult CanDeclineGuildInvitation(const IServerGuildHandlers& handlers, int32_t guildId,
                                                     const IPlayerCharacterData& invitee) {
    if (!handlers.HasGuildInvitation(guildId, invitee.Id())) {
        return GuildRefusal(UITextKeys::UI_ERROR_GUILD_INVITATION_NOT_FOUND);
    }
    const GuildDataPtr guild = FindGuild(handlers, guildId);
    if (!guild) {
        return GuildRefusal(UITextKeys::UI_ERROR_GUILD_NOT_FOUND);
    }
    return GuildApproval(guild);
}

ValidateGuildRequestResult CanKickMemberFromGuild(const IServerGuildHandlers& handlers,
                                                  const IPlayerCharacterData& playerCharacter,
                                                  const std::string& memberId) {
    const GuildDataPtr guild = FindGuild(handlers, playerCharacter.GuildId());
    if (!guild) {
        return GuildRefusal(UITextKeys::UI_ERROR_NOT_JOINED_GUILD);
    }
    // Standing ahead of the right to kick, this also answers a leader who names their own
    // character, so the later test for oneself is met only by members who do not lead.
    if (guild->IsLeader(memberId)) {
        return GuildRefusal(UITextKeys::UI_ERROR_CANNOT_KICK_GUILD_LEADER);
    }
    if (!guild->CanKick(playerCharacter.Id())) {
        return GuildRefusal(UITextKeys::UI_ERROR_CANNOT_KICK_GUILD_MEMBER);
    }
    if (memberId == playerCharacter.Id()) {
        return GuildRefusal(UITextKeys::UI_ERROR_CANNOT_KICK_YOURSELF_FROM_GUILD);
    }
    // Roles rank downward from 0.
    if (guild->GetMemberRole(memberId) < guild->GetMemberRole(playerCharacter.Id())) {
        // A kicker in role 1 is refused for a target in role 0, as 0 is less than 1, while a
        // target in role 1 or 2 gets past this test.
        return GuildRefusal(UITextKeys::UI_ERROR_CANNOT_KICK_HIGHER_GUILD_MEMBER);
    }
    if (!guild->IsMember(memberId)) {
        return GuildRefusal(UITextKeys::UI_ERROR_CHARACTER_NOT_JOINED_GUILD);
    }
    return GuildApproval(guild);
}

ValidateGuildRequestResult CanLeaveGuild(const IServerGuildHandlers& handlers,
                                         const IPlayerCharacterData& playerCharacter) {
    const GuildDataPtr guild = FindGuild(handlers, playerCharacter.GuildId());
    if (!guild) {
        return GuildRefusal(UITextKeys::UI_ERROR_NOT_JOINED_GUILD);
    }
    return GuildApproval(guild);
}

ValidateGuildRequestResult CanIncreaseGuildSkillLevel(const IServerGuildHandlers& handlers,
                                                      const IPlayerCharacterData& playerCharacter, int32_t dataId) {
    // Tests the skill id before a guild is looked up, so an unknown id gets the same answer
    // whoever asks.
    if (!GameInstance::GuildSkills.contains(dataId)) {
        return GuildRefusal(UITextKeys::UI_ERROR_INVALID_GUILD_SKILL_DATA);
    }
    const ValidateGuildRequestResult asLeader = LeadsGuild(handlers, playerCharacter);
    if (!asLeader.isSuccess) {
        return asLeader;
    }
    const GuildDataPtr& guild = asLeader.guild;
    if (guild->IsSkillReachedMaxLevel(dataId)) {
        return GuildRefusal(UITextKeys::UI_ERROR_GUILD_SKILL_REACHED_MAX_LEVEL);
    }
    // Reached only for a skill that can still rise, so a skill at its maximum is not blamed on
    // missing points.
    if (guild->skillPoint <= 0) {
        return GuildRefusal(UITextKeys::UI_ERROR_NOT_ENOUGH_GUILD_SKILL_POINT);
    }
    return GuildApproval(guild);
}

ValidateGuildRequestResult CanIncreaseGuildExp(const IServerGuildHandlers& handlers,
                                               const IPlayerCharacterData& playerCharacter, int32_t exp) {
    return CanLeaveGuild(handlers, playerCharacter);
}

} // namespace ServerGuildHandlersExtensions
} // namespace Orvane
