/*
 * Declares the server's sending side for notices about rewards, storages, parties and guilds. Each
 * call names a single connection, so telling a party of four takes four calls, and choosing the
 * receivers is the caller's work. Nothing is returned, so a caller cannot learn here whether a
 * notice arrived. Party and guild state is split into a base record and narrower updates, which
 * lets a change go out without the whole record.
 */
#pragma once

#include "core/localization/UITextKeys.h"
#include "gamedata/Reward.h"
#include "gamedata/Storage.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

// Declaring these is enough, since they appear below only as references; code that builds or reads
// one needs its full definition.
struct GuildInvitationData;
struct GuildRoleData;
struct PartyInvitationData;
struct SocialCharacterData;

/// Sends the server's notices, each to one connection. Sending to one that has ended does nothing.
class IServerGameMessageHandlers {
public:
    virtual ~IServerGameMessageHandlers() = default;

    // Takes a text key and not a finished text, so there is no parameter for values to be put into
    // the message.
    virtual void SendGameMessage(ConnectionId connectionId, UITextKeys message) = 0;
    virtual void NotifyRewardExp(ConnectionId connectionId, RewardGivenType givenType, int32_t exp) = 0;
    virtual void NotifyRewardGold(ConnectionId connectionId, RewardGivenType givenType, int32_t gold) = 0;
    // Items and currencies need a `dataId` to tell which one was given; experience and gold need
    // just the amount.
    virtual void NotifyRewardItem(ConnectionId connectionId, RewardGivenType givenType, int32_t dataId,
                                  int32_t amount) = 0;
    virtual void NotifyRewardCurrency(ConnectionId connectionId, RewardGivenType givenType, int32_t dataId,
                                      int32_t amount) = 0;
    // The list comes without a storage id, so it does not say which storage it belongs to. That is
    // named by NotifyStorageOpened.
    virtual void NotifyStorageItems(ConnectionId connectionId, const std::vector<CharacterItemPtr>& storageItems) = 0;
    virtual void NotifyStorageOpened(ConnectionId connectionId, StorageType storageType,
                                     const std::string& storageOwnerId, uint32_t objectId, int32_t weightLimit,
                                     int32_t slotLimit) = 0;
    // Names no storage, so it can only mean the one that this connection has open.
    virtual void NotifyStorageClosed(ConnectionId connectionId) = 0;

    // Carries no members; those go one at a time through SendAddPartyMember.
    virtual void SendSetPartyData(ConnectionId connectionId, int32_t id, bool shareExp, bool shareItem,
                                  const std::string& leaderId) = 0;
    virtual void SendSetPartyLeader(ConnectionId connectionId, int32_t id, const std::string& leaderId) = 0;
    virtual void SendSetPartySetting(ConnectionId connectionId, int32_t id, bool shareExp, bool shareItem) = 0;
    virtual void SendClearPartyData(ConnectionId connectionId, int32_t id) = 0;
    virtual void SendAddPartyMember(ConnectionId connectionId, int32_t id, const SocialCharacterData& member) = 0;
    virtual void SendUpdatePartyMember(ConnectionId connectionId, int32_t id, const SocialCharacterData& member) = 0;
    // The character id is enough to remove a member, while adding or updating one takes the whole
    // social record.
    virtual void SendRemovePartyMember(ConnectionId connectionId, int32_t id, const std::string& characterId) = 0;
    virtual void SendNotifyPartyInvitation(ConnectionId connectionId, const PartyInvitationData& invitation) = 0;

    // Holds just the name and the leader. Messages, options, score, rank, roles, skills, gold and
    // level have senders of their own, so giving a client the full guild takes several calls.
    virtual void SendSetGuildData(ConnectionId connectionId, int32_t id, const std::string& guildName,
                                  const std::string& leaderId) = 0;
    virtual void SendSetGuildLeader(ConnectionId connectionId, int32_t id, const std::string& leaderId) = 0;
    virtual void SendSetGuildMessage(ConnectionId connectionId, int32_t id, const std::string& message) = 0;
    virtual void SendSetGuildMessage2(ConnectionId connectionId, int32_t id, const std::string& message) = 0;
    virtual void SendSetGuildOptions(ConnectionId connectionId, int32_t id, const std::string& options) = 0;
    virtual void SendSetGuildAutoAcceptRequests(ConnectionId connectionId, int32_t id, bool autoAcceptRequests) = 0;
    virtual void SendSetGuildScore(ConnectionId connectionId, int32_t id, int32_t score) = 0;
    virtual void SendSetGuildRank(ConnectionId connectionId, int32_t id, int32_t rank) = 0;
    // Describes the role with this number itself; SendSetGuildMemberRole is what gives a role
    // number to a member.
    virtual void SendSetGuildRole(ConnectionId connectionId, int32_t id, uint8_t guildRole,
                                  const GuildRoleData& guildRoleData) = 0;
    virtual void SendSetGuildMemberRole(ConnectionId connectionId, int32_t id, const std::string& characterId,
                                        uint8_t guildRole) = 0;
    virtual void SendClearGuildData(ConnectionId connectionId, int32_t id) = 0;
    virtual void SendAddGuildMember(ConnectionId connectionId, int32_t id, const SocialCharacterData& member) = 0;
    virtual void SendUpdateGuildMember(ConnectionId connectionId, int32_t id, const SocialCharacterData& member) = 0;
    virtual void SendRemoveGuildMember(ConnectionId connectionId, int32_t id, const std::string& characterId) = 0;
    virtual void SendSetGuildSkillLevel(ConnectionId connectionId, int32_t id, int32_t dataId, int32_t level) = 0;
    virtual void SendSetGuildGold(ConnectionId connectionId, int32_t id, int32_t gold) = 0;
    // Level, experience and skill points travel together, so a receiver need not see a new level
    // beside the old experience.
    virtual void SendSetGuildLevelExpSkillPoint(ConnectionId connectionId, int32_t id, int32_t level, int32_t exp,
                                                int32_t skillPoint) = 0;
    // Unlike the other guild notices, this has no separate guild id: all it has to tell must be in
    // the invitation.
    virtual void SendNotifyGuildInvitation(ConnectionId connectionId, const GuildInvitationData& invitation) = 0;
};

} // namespace Orvane
