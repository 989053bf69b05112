/*
 * Declares the checks that are run before a guild is changed, together with the one result type
 * that they share. A check takes the acting character, in most cases the guild registry as well,
 * and hands back either a refusal with a message for the player or an approval that carries the
 * guild. The caller tests isSuccess first and then works on the returned record, with no second
 * lookup. The inner namespace is inline, so code in Orvane calls these functions without a
 * qualifier.
 */
#pragma once

#include "core/localization/UITextKeys.h"
#include "network/handlers/IServerGuildHandlers.h"

namespace Orvane {

/// Whether a change to a guild is allowed and, if so, which guild it concerns.
struct ValidateGuildRequestResult {
    // A result that nobody filled in counts as a refusal without a message: false, NONE, 0 and a
    // null guild. Designated initialisers have to name the members in the order declared here, so
    // moving one breaks code that builds results that way.
    bool isSuccess = false;
    UITextKeys gameMessage = UITextKeys::NONE;
    int32_t guildId = 0;
    /// The registry's own record; null for a refusal, and for a guild that is yet to be founded.
    GuildDataPtr guild;
};

/// The rules of guilds. They change nothing, and a refusal names the first condition that is not met.
inline namespace ServerGuildHandlersExtensions {

// Takes no registry, as there is no guild to look up yet, and takes the character by non-const
// reference, so a const character cannot be passed.
ValidateGuildRequestResult CanCreateGuild(IPlayerCharacterData& playerCharacter, const std::string& guildName);
ValidateGuildRequestResult CanChangeGuildLeader(const IServerGuildHandlers& handlers,
                                                const IPlayerCharacterData& playerCharacter,
                                                const std::string& memberId);
ValidateGuildRequestResult CanChangeGuildMessage(const IServerGuildHandlers& handlers,
                                                 const IPlayerCharacterData& playerCharacter,
                                                 const std::string& guildMessage);
// Has the same parameters as CanChangeGuildMessage, so the compiler will not notice when one is
// called in place of the other.
ValidateGuildRequestResult CanChangeGuildMessage2(const IServerGuildHandlers& handlers,
                                                  const IPlayerCharacterData& playerCharacter,
                                                  const std::string& guildMessage);
ValidateGuildRequestResult CanChangeGuildOptions(const IServerGuildHandlers& handlers,
                                                 const IPlayerCharacterData& playerCharacter);
// The role number is a uint8_t, so it ranges from 0 to 255; a wider integer is narrowed before the
// check sees it, and 256 would arrive as 0.
ValidateGuildRequestResult CanChangeGuildRole(const IServerGuildHandlers& handlers,
                                              const IPlayerCharacterData& playerCharacter, uint8_t guildRole,
                                              const std::string& roleName);
ValidateGuildRequestResult CanChangeGuildMemberRole(const IServerGuildHandlers& handlers,
                                                    const IPlayerCharacterData& playerCharacter,
                                                    const std::string& memberId);
ValidateGuildRequestResult CanSendGuildRequest(const IServerGuildHandlers& handlers,
                                               const IPlayerCharacterData& requester, int32_t guildId);
// No requester is passed, so an approval concerns the manager and the guild, not the request of a
// particular character.
ValidateGuildRequestResult CanAcceptGuildRequest(const IServerGuildHandlers& handlers,
                                                 const IPlayerCharacterData& manager);
ValidateGuildRequestResult CanDeclineGuildRequest(const IServerGuildHandlers& handlers,
                                                  const IPlayerCharacterData& manager);
ValidateGuildRequestResult CanSendGuildInvitation(const IServerGuildHandlers& handlers,
                                                  const IPlayerCharacterData& playerCharacter,
                                                  const IPlayerCharacterData& invitee);
// The guild is named by the caller through guildId, while the character passed is the one who was
// invited.
ValidateGuildRequestResult CanAcceptGuildInvitation(const IServerGuildHandlers& handlers, int32_t guildId,
                                                    const IPlayerCharacterData& invitee);
ValidateGuildRequestResult CanDeclineGuildInvitation(const IServerGuildHandlers& handlers, int32_t guildId,
                                                     const IPlayerCharacterData& invitee);
ValidateGuildRequestResult CanKickMemberFromGuild(const IServerGuildHandlers& handlers,
                                                  const IPlayerCharacterData& playerCharacter,
                                                  const std::string& memberId);
ValidateGuildRequestResult CanLeaveGuild(const IServerGuildHandlers& handlers,
                                         const IPlayerCharacterData& playerCharacter);
ValidateGuildRequestResult CanIncreaseGuildSkillLevel(const IServerGuildHandlers& handlers,
                                                      const IPlayerCharacterData& playerCharacter, int32_t dataId);
ValidateGuildRequestResult CanIncreaseGuildExp(const IServerGuildHandlers& handlers,
                                               const IPlayerCharacterData& playerCharacter, int32_t exp);

} // namespace ServerGuildHandlersExtensions
} // namespace Orvane
