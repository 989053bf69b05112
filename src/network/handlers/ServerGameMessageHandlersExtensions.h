/*
 * Declares free functions that break party and guild records into the separate messages of
 * IServerGameMessageHandlers. "ToOne" sends a whole list to one connection, "ToMembers" sends one
 * change to many, and the "Full" functions combine the smaller notices in a set order. They return
 * nothing, so a caller does not learn who was reached.
 */
#pragma once

#include "network/handlers/IServerGameMessageHandlers.h"

namespace Orvane {

// A forward declaration is enough while only references are used; code that reads the record's
// fields must include its header.
class GuildData;
class PartyData;

/// Notices made from a party's or guild's record. Those "to members" reach everybody who is online, except that the
/// news of a member coming or going leaves that member out.
inline namespace ServerGameMessageHandlersExtensions {

// Does nothing if the character has no connection.
void SendGameMessageByCharacterId(IServerGameMessageHandlers& handlers, const std::string& id, UITextKeys message);
// Sends the same items to exactly the connections given, without looking up who they belong to.
void NotifyStorageItemsToClients(IServerGameMessageHandlers& handlers, std::span<const ConnectionId> connectionIds,
                                 const std::vector<CharacterItemPtr>& storageItems);

// Covers the sharing settings and the leader, but not the members.
void SendSetPartyData(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const PartyData& party);
// For a connection that does not have the party yet: the settings, then each member.
void SendSetFullPartyData(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const PartyData& party);
void SendAddPartyMembersToOne(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const PartyData& party);
// Sends updates for members the receiver should already have; use the "Add" form to introduce
// them.
void SendUpdatePartyMembersToOne(IServerGameMessageHandlers& handlers, ConnectionId connectionId,
                                 const PartyData& party);
// Can be called before or after the newcomer is put into the party, with the same recipients.
void SendAddPartyMemberToMembers(IServerGameMessageHandlers& handlers, const PartyData& party,
                                 const SocialCharacterData& newMember);
// Takes an id rather than member data, so it also works once the record has dropped the member.
void SendRemovePartyMemberToMembers(IServerGameMessageHandlers& handlers, const PartyData& party,
                                    const std::string& characterId);
// The leader is taken from the party, so store the change before calling.
void SendSetPartyLeaderToMembers(IServerGameMessageHandlers& handlers, const PartyData& party);
void SendSetPartySettingToMembers(IServerGameMessageHandlers& handlers, const PartyData& party);

void SendSetGuildData(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild);
// Sends everything the single-connection guild notices cover, one message after another, so its
// cost grows with the numbers of members, roles and skills.
void SendSetFullGuildData(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild);
void SendSetGuildMessage(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild);
void SendSetGuildMessage2(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild);
void SendSetGuildRank(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild);
void SendSetGuildScore(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild);
void SendSetGuildOptions(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild);
void SendSetGuildGold(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild);
void SendSetGuildLevelExpSkillPoint(IServerGameMessageHandlers& handlers, ConnectionId connectionId,
                                    const GuildData& guild);
void SendSetGuildAutoAcceptRequests(IServerGameMessageHandlers& handlers, ConnectionId connectionId,
                                    const GuildData& guild);
// A role's number is its position in the guild's list; at most 256 are sent.
void SendSetGuildRolesToOne(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild);
// Members without a role are passed over.
void SendSetGuildMemberRolesToOne(IServerGameMessageHandlers& handlers, ConnectionId connectionId,
                                  const GuildData& guild);
void SendSetGuildSkillLevelsToOne(IServerGameMessageHandlers& handlers, ConnectionId connectionId,
                                  const GuildData& guild);
void SendAddGuildMembersToOne(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild);
void SendUpdateGuildMembersToOne(IServerGameMessageHandlers& handlers, ConnectionId connectionId,
                                 const GuildData& guild);
void SendAddGuildMemberToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild,
                                 const SocialCharacterData& newMember);
// The removed member is not told by this call, even if still online.
void SendRemoveGuildMemberToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild,
                                    const std::string& characterId);
void SendSetGuildLeaderToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild);
void SendSetGuildMessageToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild);
void SendSetGuildMessage2ToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild);
void SendSetGuildRankToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild);
void SendSetGuildScoreToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild);
void SendSetGuildOptionsToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild);
void SendSetGuildGoldToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild);
void SendSetGuildLevelExpSkillPointToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild);
void SendSetGuildAutoAcceptRequestsToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild);
// Sends the role data as passed, without comparing it with the guild's own.
void SendSetGuildRoleToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild, uint8_t guildRole,
                               const GuildRoleData& guildRoleData);
// Sends the role as passed and does not store it in the guild.
void SendSetGuildMemberRoleToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild,
                                     const std::string& characterId, uint8_t guildRole);
// Only the skill's id is passed; its level is looked up in the guild, so store the new level
// first.
void SendSetGuildSkillLevelToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild, int32_t dataId);

} // namespace ServerGameMessageHandlersExtensions
} // namespace Orvane
