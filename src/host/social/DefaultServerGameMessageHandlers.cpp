/*
 * Turns the server's notices into network messages, each addressed to one connection. Simple
 * notices are filled in here and sent straight through Server(), while changes to a party or guild
 * go through the SocialMessageExtensions helpers, which are given the server, the connection and
 * the message id to use. Several kinds of change share one id, UpdateParty or UpdateGuild, and
 * changes to a member list use a separate id for each kind of group. Nothing is remembered here
 * between calls, so a caller with several recipients calls once for each connection.
 */
#include "host/social/DefaultServerGameMessageHandlers.h"

#include "host/social/SocialMessageExtensions.h"
#include "network/messages/Notices.h"
#include "network/social/Invitations.h"
#include "records/entries/CharacterItem.h"

namespace Orvane {

namespace MessageIds = GameNetworkingConsts;
namespace Updates = SocialMessageExtensions;

void DefaultServerGameMessageHandlers::SendGameMessage(ConnectionId connectionId, UITextKeys message) {
    // MessageIds::GameMessage is the id and the unqualified GameMessage is the payload type, so
    // the qualifier has to stay.
    Server().Send(connectionId, {}, MessageIds::GameMessage, GameMessage{.message = message});
}

void DefaultServerGameMessageHandlers::NotifyRewardExp(ConnectionId connectionId, RewardGivenType givenType,
                                                       int32_t exp) {
    // Zero and negative amounts end here without a message: 25 is sent as amount 25, while 0 or -5
    // sends nothing.
    if (exp > 0) {
        Server().Send(connectionId, {}, MessageIds::NotifyRewardExp,
                      RewardNotice{.givenType = givenType, .amount = exp});
    }
}

void DefaultServerGameMessageHandlers::NotifyRewardGold(ConnectionId connectionId, RewardGivenType givenType,
                                                        int32_t gold) {
    if (gold > 0) {
        Server().Send(connectionId, {}, MessageIds::NotifyRewardGold,
                      RewardNotice{.givenType = givenType, .amount = gold});
    }
}

void DefaultServerGameMessageHandlers::NotifyRewardItem(ConnectionId connectionId, RewardGivenType givenType,
                                                        int32_t dataId, int32_t amount) {
    if (amount > 0) {
        Server().Send(connectionId, {}, MessageIds::NotifyRewardItem,
                      DataRewardNotice{.givenType = givenType, .dataId = dataId, .amount = amount});
    }
}

void DefaultServerGameMessageHandlers::NotifyRewardCurrency(ConnectionId connectionId, RewardGivenType givenType,
                                                            int32_t dataId, int32_t amount) {
    if (amount > 0) {
        // Item and currency rewards use the same DataRewardNotice, so a swapped message id would
        // compile and pass dataId off as the wrong kind of reward.
        Server().Send(connectionId, {}, MessageIds::NotifyRewardCurrency,
                      DataRewardNotice{.givenType = givenType, .dataId = dataId, .amount = amount});
    }
}

void DefaultServerGameMessageHandlers::NotifyStorageItems(ConnectionId connectionId,
                                                          const std::vector<CharacterItemPtr>& storageItems) {
    // The list is the whole payload and goes out even when empty, unlike a reward of nothing, so a
    // storage with no items is still reported.
    Server().Send(connectionId, {}, MessageIds::NotifyStorageItemsUpdated, storageItems);
}

void DefaultServerGameMessageHandlers::NotifyStorageOpened(ConnectionId connectionId, StorageType storageType,
                                                           const std::string& storageOwnerId, uint32_t objectId,
                                                           int32_t weightLimit, int32_t slotLimit) {
    // The empty braces initialise the first part of StorageOpenedNotice, and the other values
    // follow by position. Reordering its fields could mix up weightLimit and slotLimit without a
    // compile error, as both are int32_t.
    Server().Send(connectionId, {}, MessageIds::NotifyStorageOpened,
                  StorageOpenedNotice{{}, storageType, storageOwnerId, objectId, weightLimit, slotLimit});
}

void DefaultServerGameMessageHandlers::NotifyStorageClosed(ConnectionId connectionId) {
    // Sends the id with no payload, so the message says that a storage closed but not which one.
    Server().Send(connectionId, {}, MessageIds::NotifyStorageClosed);
}

void DefaultServerGameMessageHandlers::SendSetPartyData(ConnectionId connectionId, int32_t id, bool shareExp,
                                                        bool shareItem, const std::string& leaderId) {
    Updates::SendCreateParty(Server(), connectionId, MessageIds::UpdateParty, id, shareExp, shareItem, leaderId);
}

void DefaultServerGameMessageHandlers::SendSetPartyLeader(ConnectionId connectionId, int32_t id,
                                                          const std::string& leaderId) {
    Updates::SendChangePartyLeader(Server(), connectionId, MessageIds::UpdateParty, id, leaderId);
}

void DefaultServerGameMessageHandlers::SendSetPartySetting(ConnectionId connectionId, int32_t id, bool shareExp,
                                                           bool shareItem) {
    // Travels under the same UpdateParty id as the creation and the leader change, so the id alone
    // does not tell the client which of them has arrived.
    Updates::SendPartySetting(Server(), connectionId, MessageIds::UpdateParty, id, shareExp, shareItem);
}

void DefaultServerGameMessageHandlers::SendClearPartyData(ConnectionId connectionId, int32_t id) {
    // Reaches this one connection only; the clients of the other members need calls of their own.
    Updates::SendPartyTerminate(Server(), connectionId, MessageIds::UpdateParty, id);
}

void DefaultServerGameMessageHandlers::SendAddPartyMember(ConnectionId connectionId, int32_t id,
                                                          const SocialCharacterData& member) {
    // The add, update and remove helpers are shared with guilds, so the UpdatePartyMember id is
    // what marks this member as belonging to a party's list.
    Updates::SendAddSocialMember(Server(), connectionId, MessageIds::UpdatePartyMember, id, member);
}

void DefaultServerGameMessageHandlers::SendUpdatePartyMember(ConnectionId connectionId, int32_t id,
                                                             const SocialCharacterData& member) {
    Updates::SendUpdateSocialMember(Server(), connectionId, MessageIds::UpdatePartyMember, id, member);
}

void DefaultServerGameMessageHandlers::SendRemovePartyMember(ConnectionId connectionId, int32_t id,
                                                             const std::string& characterId) {
    // A removal needs just the character's id, where adding and updating pass the whole
    // SocialCharacterData.
    Updates::SendRemoveSocialMember(Server(), connectionId, MessageIds::UpdatePartyMember, id, characterId);
}

void DefaultServerGameMessageHandlers::SendNotifyPartyInvitation(ConnectionId connectionId,
                                                                 const PartyInvitationData& invitation) {
    Server().Send(connectionId, {}, MessageIds::NotifyPartyInvitation, invitation);
}

void DefaultServerGameMessageHandlers::SendSetGuildData(ConnectionId connectionId, int32_t id,
                                                        const std::string& guildName, const std::string& leaderId) {
    // Unlike the party's counterpart this passes a name and no sharing flags. Both strings have
    // the same type, so guildName must stay ahead of leaderId.
    Updates::SendCreateGuild(Server(), connectionId, MessageIds::UpdateGuild, id, guildName, leaderId);
}

void DefaultServerGameMessageHandlers::SendSetGuildLeader(ConnectionId connectionId, int32_t id,
                                                          const std::string& leaderId) {
    Updates::SendChangeGuildLeader(Server(), connectionId, MessageIds::UpdateGuild, id, leaderId);
}

void DefaultServerGameMessageHandlers::SendSetGuildMessage(ConnectionId connectionId, int32_t id,
                                                           const std::string& message) {
    Updates::SendSetGuildMessage(Server(), connectionId, MessageIds::UpdateGuild, id, message);
}

void DefaultServerGameMessageHandlers::SendSetGuildMessage2(ConnectionId connectionId, int32_t id,
                                                            const std::string& message) {
    // Both guild messages use the UpdateGuild id, so the helper called is what keeps the second
    // text apart from the first.
    Updates::SendSetGuildMessage2(Server(), connectionId, MessageIds::UpdateGuild, id, message);
}

void DefaultServerGameMessageHandlers::SendSetGuildOptions(ConnectionId connectionId, int32_t id,
                                                           const std::string& options) {
    Updates::SendSetGuildOptions(Server(), connectionId, MessageIds::UpdateGuild, id, options);
}

void DefaultServerGameMessageHandlers::SendSetGuildAutoAcceptRequests(ConnectionId connectionId, int32_t id,
                                                                      bool autoAcceptRequests) {
    Updates::SendSetGuildAutoAcceptRequests(Server(), connectionId, MessageIds::UpdateGuild, id, autoAcceptRequests);
}

void DefaultServerGameMessageHandlers::SendSetGuildScore(ConnectionId connectionId, int32_t id, int32_t score) {
    Updates::SendSetGuildScore(Server(), connectionId, MessageIds::UpdateGuild, id, score);
}

void DefaultServerGameMessageHandlers::SendSetGuildRank(ConnectionId connectionId, int32_t id, int32_t rank) {
    Updates::SendSetGuildRank(Server(), connectionId, MessageIds::UpdateGuild, id, rank);
}

void DefaultServerGameMessageHandlers::SendSetGuildRole(ConnectionId connectionId, int32_t id, uint8_t guildRole,
                                                        const GuildRoleData& guildRoleData) {
    // guildRole tells which role the accompanying GuildRoleData describes; it gives that role to
    // nobody, which is the job of SendSetGuildMemberRole.
    Updates::SendSetGuildRole(Server(), connectionId, MessageIds::UpdateGuild, id, guildRole, guildRoleData);
}

void DefaultServerGameMessageHandlers::SendSetGuildMemberRole(ConnectionId connectionId, int32_t id,
                                                              const std::string& characterId, uint8_t guildRole) {
    // A member's role goes under UpdateGuild, not UpdateGuildMember, although it concerns a single
    // member; moving it to the other id would put it among the add, update and remove messages.
    Updates::SendSetGuildMemberRole(Server(), connectionId, MessageIds::UpdateGuild, id, characterId, guildRole);
}

void DefaultServerGameMessageHandlers::SendClearGuildData(ConnectionId connectionId, int32_t id) {
    Updates::SendGuildTerminate(Server(), connectionId, MessageIds::UpdateGuild, id);
}

void DefaultServerGameMessageHandlers::SendAddGuildMember(ConnectionId connectionId, int32_t id,
                                                          const SocialCharacterData& member) {
    Updates::SendAddSocialMember(Server(), connectionId, MessageIds::UpdateGuildMember, id, member);
}

void DefaultServerGameMessageHandlers::SendUpdateGuildMember(ConnectionId connectionId, int32_t id,
                                                             const SocialCharacterData& member) {
    Updates::SendUpdateSocialMember(Server(), connectionId, MessageIds::UpdateGuildMember, id, member);
}

void DefaultServerGameMessageHandlers::SendRemoveGuildMember(ConnectionId connectionId, int32_t id,
                                                             const std::string& characterId) {
    Updates::SendRemoveSocialMember(Server(), connectionId, MessageIds::UpdateGuildMember, id, characterId);
}

void DefaultServerGameMessageHandlers::SendSetGuildSkillLevel(ConnectionId connectionId, int32_t id, int32_t dataId,
                                                              int32_t level) {
    // dataId and level are both int32_t, so a swap compiles and names the wrong skill.
    Updates::SendSetGuildSkillLevel(Server(), connectionId, MessageIds::UpdateGuild, id, dataId, level);
}

void DefaultServerGameMessageHandlers::SendSetGuildGold(ConnectionId connectionId, int32_t id, int32_t gold) {
    // Has no positive-only test as NotifyRewardGold does, so a guild whose gold falls to 0 is
    // still reported.
    Updates::SendSetGuildGold(Server(), connectionId, MessageIds::UpdateGuild, id, gold);
}

void DefaultServerGameMessageHandlers::SendSetGuildLevelExpSkillPoint(ConnectionId connectionId, int32_t id,
                                                                      int32_t level, int32_t exp, int32_t skillPoint) {
    // Level, experience and skill points are handed over in a single call, so one cannot be
    // reported without the others.
    Updates::SendSetGuildLevelExpSkillPoint(Server(), connectionId, MessageIds::UpdateGuild, id, level, exp,
                                            skillPoint);
}

void DefaultServerGameMessageHandlers::SendNotifyGuildInvitation(ConnectionId connectionId,
                                                                 const GuildInvitationData& invitation) {
    // An invitation changes no guild data, so it bypasses the Updates helpers and goes out under
    // an id of its own.
    Server().Send(connectionId, {}, MessageIds::NotifyGuildInvitation, invitation);
}

} // namespace Orvane
