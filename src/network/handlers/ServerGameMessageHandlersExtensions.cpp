/*
 * Turns a party's or guild's record into messages for single connections. A function that takes
 * one connection id sends to that connection alone; one ending in "ToMembers" asks OnlineMembers
 * who has a connection and repeats the message for each. Functions with the GuildNotice signature
 * can do both jobs, because SendToMembers accepts them as a parameter. The records are taken as
 * const and read at the moment of sending, so a caller changes the record first and notifies
 * afterwards. Look-ups go through GameInstance::ServerUserHandlers, which must be set by then.
 */
#include "network/handlers/ServerGameMessageHandlersExtensions.h"

#include "gamedata/GameInstance.h"
#include "network/handlers/IServerUserHandlers.h"
#include "network/social/GuildData.h"
#include "network/social/PartyData.h"

namespace Orvane {
inline namespace ServerGameMessageHandlersExtensions {
namespace {

using GuildNotice = void (*)(IServerGameMessageHandlers&, ConnectionId, const GuildData&);

// Looks up each member id in the user registry and keeps the connections found, in member order.
// With members a, b and c, where b is offline and exceptId is c, the result holds only a's
// connection. The list is a separate vector, so the callers' send loops do not walk the group's
// own member list.
std::vector<ConnectionId> OnlineMembers(const SocialGroupData& group, std::string_view exceptId = {}) {
    std::vector<ConnectionId> connections;
    for (const std::string& memberId : group.GetMemberIds()) {
        const auto connectionId = GameInstance::ServerUserHandlers->TryGetConnectionId(memberId);
        // The optional is tested before it is dereferenced below; an offline member is simply
        // skipped. The exclusion compares character ids, not connections.
        if (connectionId && memberId != exceptId) {
            connections.push_back(*connectionId);
        }
    }
    return connections;
}

// Broadcasts a single-connection notice. The recipients are fixed before the first send, while the
// guild goes by reference, so each send reads the values it holds at that moment.
void SendToMembers(GuildNotice send, IServerGameMessageHandlers& handlers, const GuildData& guild) {
    for (const ConnectionId member : OnlineMembers(guild)) {
        send(handlers, member, guild);
    }
}

} // namespace

// A character without a connection gets nothing: the message is neither kept for later nor
// reported as undelivered.
void SendGameMessageByCharacterId(IServerGameMessageHandlers& handlers, const std::string& id, UITextKeys message) {
    if (const auto connectionId = GameInstance::ServerUserHandlers->TryGetConnectionId(id)) {
        handlers.SendGameMessage(*connectionId, message);
    }
}

// The caller chooses the recipients, so no membership or access is checked here. A connection
// listed twice is notified twice, and an empty span sends nothing.
void NotifyStorageItemsToClients(IServerGameMessageHandlers& handlers, std::span<const ConnectionId> connectionIds,
                                 const std::vector<CharacterItemPtr>& storageItems) {
    for (const ConnectionId connectionId : connectionIds) {
        handlers.NotifyStorageItems(connectionId, storageItems);
    }
}

// The call inside is to the handlers' member function of the same name, which takes separate
// fields, so this does not recurse. The members are not part of this message.
void SendSetPartyData(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const PartyData& party) {
    handlers.SendSetPartyData(connectionId, party.id, party.shareExp, party.shareItem, party.leaderId);
}

void SendSetFullPartyData(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const PartyData& party) {
    // The party itself goes first, because the member messages that follow refer to it by
    // party.id.
    SendSetPartyData(handlers, connectionId, party);
    SendAddPartyMembersToOne(handlers, connectionId, party);
}

// Sends one message per member in the record, whether online or not, since the receiver needs the
// whole list and not just those who can be reached.
void SendAddPartyMembersToOne(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const PartyData& party) {
    for (const SocialCharacterData& member : party.GetMembers()) {
        handlers.SendAddPartyMember(connectionId, party.id, member);
    }
}

// Walks the same list as SendAddPartyMembersToOne but sends updates instead of additions, so it
// introduces nobody to a receiver that lacks the list.
void SendUpdatePartyMembersToOne(IServerGameMessageHandlers& handlers, ConnectionId connectionId,
                                 const PartyData& party) {
    for (const SocialCharacterData& member : party.GetMembers()) {
        handlers.SendUpdatePartyMember(connectionId, party.id, member);
    }
}

// Leaving out newMember.id makes the result the same whether the newcomer is already in the record
// or not. The newcomer needs the full list instead, which SendSetFullPartyData sends.
void SendAddPartyMemberToMembers(IServerGameMessageHandlers& handlers, const PartyData& party,
                                 const SocialCharacterData& newMember) {
    for (const ConnectionId member : OnlineMembers(party, newMember.id)) {
        handlers.SendAddPartyMember(member, party.id, newMember);
    }
}

// Works before or after the record drops the member: the id is either filtered out or no longer
// listed. Removing 2 from members 1, 2 and 3 tells 1 and 3, so the one who leaves must be told
// separately.
void SendRemovePartyMemberToMembers(IServerGameMessageHandlers& handlers, const PartyData& party,
                                    const std::string& characterId) {
    for (const ConnectionId member : OnlineMembers(party, characterId)) {
        handlers.SendRemovePartyMember(member, party.id, characterId);
    }
}

// The new leader is read from the record, so leaderId must already be changed. Nobody is left out,
// not even the leader.
void SendSetPartyLeaderToMembers(IServerGameMessageHandlers& handlers, const PartyData& party) {
    for (const ConnectionId member : OnlineMembers(party)) {
        handlers.SendSetPartyLeader(member, party.id, party.leaderId);
    }
}

void SendSetPartySettingToMembers(IServerGameMessageHandlers& handlers, const PartyData& party) {
    for (const ConnectionId member : OnlineMembers(party)) {
        handlers.SendSetPartySetting(member, party.id, party.shareExp, party.shareItem);
    }
}

void SendSetGuildData(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild) {
    handlers.SendSetGuildData(connectionId, guild.id, guild.guildName, guild.leaderId);
}

// Brings one connection up to date on the whole guild by running each notice in turn. A new kind
// of guild state has to be added to this list, or a client that gets its data this way will not
// receive it.
void SendSetFullGuildData(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild) {
    // The array order is the sending order: the guild's identity comes first, and both roles and
    // members precede the notice that links members to roles.
    for (const GuildNotice send : std::initializer_list<GuildNotice>{
             SendSetGuildData, SendSetGuildMessage, SendSetGuildMessage2, SendSetGuildRank, SendSetGuildScore,
             SendSetGuildOptions, SendSetGuildRolesToOne, SendAddGuildMembersToOne, SendSetGuildMemberRolesToOne,
             SendSetGuildSkillLevelsToOne, SendSetGuildGold, SendSetGuildLevelExpSkillPoint,
             SendSetGuildAutoAcceptRequests}) {
        send(handlers, connectionId, guild);
    }
}

void SendSetGuildMessage(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild) {
    handlers.SendSetGuildMessage(connectionId, guild.id, guild.guildMessage);
}

void SendSetGuildMessage2(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild) {
    handlers.SendSetGuildMessage2(connectionId, guild.id, guild.guildMessage2);
}

void SendSetGuildRank(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild) {
    handlers.SendSetGuildRank(connectionId, guild.id, guild.rank);
}

void SendSetGuildScore(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild) {
    handlers.SendSetGuildScore(connectionId, guild.id, guild.score);
}

void SendSetGuildOptions(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild) {
    handlers.SendSetGuildOptions(connectionId, guild.id, guild.options);
}

void SendSetGuildGold(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild) {
    handlers.SendSetGuildGold(connectionId, guild.id, guild.gold);
}

// Level, experience and skill points share one message, so the receiver gets the three from the
// same state of the guild.
void SendSetGuildLevelExpSkillPoint(IServerGameMessageHandlers& handlers, ConnectionId connectionId,
                                    const GuildData& guild) {
    handlers.SendSetGuildLevelExpSkillPoint(connectionId, guild.id, guild.level, guild.exp, guild.skillPoint);
}

void SendSetGuildAutoAcceptRequests(IServerGameMessageHandlers& handlers, ConnectionId connectionId,
                                    const GuildData& guild) {
    handlers.SendSetGuildAutoAcceptRequests(connectionId, guild.id, guild.autoAcceptRequests);
}

void SendSetGuildRolesToOne(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild) {
    // A role is identified by its index, sent as a uint8_t, so the loop stops after index 255: of
    // 300 roles the first 256 are sent. The counter is an int because a uint8_t would wrap from
    // 255 to 0 and never reach 256.
    for (int role = 0; role < std::min(Count(guild.GetRoles()), UINT8_MAX + 1); ++role) {
        handlers.SendSetGuildRole(connectionId, guild.id, static_cast<uint8_t>(role), guild.GetRoles()[role]);
    }
}

void SendSetGuildMemberRolesToOne(IServerGameMessageHandlers& handlers, ConnectionId connectionId,
                                  const GuildData& guild) {
    for (const std::string& memberId : guild.GetMemberIds()) {
        // The optional separates "no role" from role 0: a member with role 0 passes this test and
        // is sent, while one without a role is skipped.
        if (const auto role = guild.TryGetMemberRole(memberId)) {
            handlers.SendSetGuildMemberRole(connectionId, guild.id, memberId, *role);
        }
    }
}

// Sends one message per entry of the skill table; a guild with no entries causes no message.
void SendSetGuildSkillLevelsToOne(IServerGameMessageHandlers& handlers, ConnectionId connectionId,
                                  const GuildData& guild) {
    for (const auto& [dataId, level] : guild.GetSkillLevels()) {
        handlers.SendSetGuildSkillLevel(connectionId, guild.id, dataId, level);
    }
}

// Includes offline members and, if listed, the receiver's own character.
void SendAddGuildMembersToOne(IServerGameMessageHandlers& handlers, ConnectionId connectionId, const GuildData& guild) {
    for (const SocialCharacterData& member : guild.GetMembers()) {
        handlers.SendAddGuildMember(connectionId, guild.id, member);
    }
}

void SendUpdateGuildMembersToOne(IServerGameMessageHandlers& handlers, ConnectionId connectionId,
                                 const GuildData& guild) {
    for (const SocialCharacterData& member : guild.GetMembers()) {
        handlers.SendUpdateGuildMember(connectionId, guild.id, member);
    }
}

// The newcomer is left out by id, as in SendAddPartyMemberToMembers; SendSetFullGuildData is what
// gives it the guild.
void SendAddGuildMemberToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild,
                                 const SocialCharacterData& newMember) {
    for (const ConnectionId member : OnlineMembers(guild, newMember.id)) {
        handlers.SendAddGuildMember(member, guild.id, newMember);
    }
}

// Only the id is needed, so the member's data may already be gone from the record.
void SendRemoveGuildMemberToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild,
                                    const std::string& characterId) {
    for (const ConnectionId member : OnlineMembers(guild, characterId)) {
        handlers.SendRemoveGuildMember(member, guild.id, characterId);
    }
}

void SendSetGuildLeaderToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild) {
    for (const ConnectionId member : OnlineMembers(guild)) {
        handlers.SendSetGuildLeader(member, guild.id, guild.leaderId);
    }
}

// Here and in the similar functions below, the single-connection function is passed as a pointer,
// so both forms send the same fields.
void SendSetGuildMessageToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild) {
    SendToMembers(SendSetGuildMessage, handlers, guild);
}

void SendSetGuildMessage2ToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild) {
    SendToMembers(SendSetGuildMessage2, handlers, guild);
}

void SendSetGuildRankToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild) {
    SendToMembers(SendSetGuildRank, handlers, guild);
}

void SendSetGuildScoreToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild) {
    SendToMembers(SendSetGuildScore, handlers, guild);
}

void SendSetGuildOptionsToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild) {
    SendToMembers(SendSetGuildOptions, handlers, guild);
}

void SendSetGuildGoldToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild) {
    SendToMembers(SendSetGuildGold, handlers, guild);
}

void SendSetGuildLevelExpSkillPointToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild) {
    SendToMembers(SendSetGuildLevelExpSkillPoint, handlers, guild);
}

void SendSetGuildAutoAcceptRequestsToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild) {
    SendToMembers(SendSetGuildAutoAcceptRequests, handlers, guild);
}

// The role's content comes from the arguments and not from the guild, so the caller must pass what
// it stored, or online members will differ from those who later get SendSetGuildRolesToOne.
void SendSetGuildRoleToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild, uint8_t guildRole,
                               const GuildRoleData& guildRoleData) {
    for (const ConnectionId member : OnlineMembers(guild)) {
        handlers.SendSetGuildRole(member, guild.id, guildRole, guildRoleData);
    }
}

// The member whose role changes is told too, since nobody is excluded.
void SendSetGuildMemberRoleToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild,
                                     const std::string& characterId, uint8_t guildRole) {
    for (const ConnectionId member : OnlineMembers(guild)) {
        handlers.SendSetGuildMemberRole(member, guild.id, characterId, guildRole);
    }
}

void SendSetGuildSkillLevelToMembers(IServerGameMessageHandlers& handlers, const GuildData& guild, int32_t dataId) {
    for (const ConnectionId member : OnlineMembers(guild)) {
        // The level is read from the guild, unlike the role data above, so it must be raised
        // before this call.
        handlers.SendSetGuildSkillLevel(member, guild.id, dataId, guild.GetSkillLevel(dataId));
    }
}

} // namespace ServerGameMessageHandlersExtensions
} // namespace Orvane
