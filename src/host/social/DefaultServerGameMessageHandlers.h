/*
 * Declares the server's sender of notices, whose methods each address one connection and return
 * nothing, so a caller gets no word of whether a message went out. The reward notices skip amounts
 * that are not positive; the other methods have no such test. Party and guild updates come in
 * families that set the whole group, change one part of it or clear it, and each takes the group's
 * id after the connection.
 */
#pragma once

#include "host/ServerComponent.h"
#include "network/handlers/IServerGameMessageHandlers.h"

namespace Orvane {

/// Puts the server's notices on the network. A reward of nothing is not announced.
class DefaultServerGameMessageHandlers : public ServerComponent, public IServerGameMessageHandlers {
public:
    // The text is named by a UITextKeys value, so no wording passes through this call.
    void SendGameMessage(ConnectionId connectionId, UITextKeys message) override;
    // exp is the amount gained, and anything below 1 is dropped without a sign to the caller.
    void NotifyRewardExp(ConnectionId connectionId, RewardGivenType givenType, int32_t exp) override;
    void NotifyRewardGold(ConnectionId connectionId, RewardGivenType givenType, int32_t gold) override;
    // dataId comes before amount, and since both are int32_t a swap goes unnoticed by the
    // compiler.
    void NotifyRewardItem(ConnectionId connectionId, RewardGivenType givenType, int32_t dataId,
                          int32_t amount) override;
    void NotifyRewardCurrency(ConnectionId connectionId, RewardGivenType givenType, int32_t dataId,
                              int32_t amount) override;
    void NotifyStorageItems(ConnectionId connectionId, const std::vector<CharacterItemPtr>& storageItems) override;
    // weightLimit and slotLimit share a type and are told apart by order alone.
    void NotifyStorageOpened(ConnectionId connectionId, StorageType storageType, const std::string& storageOwnerId,
                             uint32_t objectId, int32_t weightLimit, int32_t slotLimit) override;
    void NotifyStorageClosed(ConnectionId connectionId) override;
    void SendSetPartyData(ConnectionId connectionId, int32_t id, bool shareExp, bool shareItem,
                          const std::string& leaderId) override;
    void SendSetPartyLeader(ConnectionId connectionId, int32_t id, const std::string& leaderId) override;
    // Both flags are sent at every call, so a caller changing one must pass the other's current
    // value.
    void SendSetPartySetting(ConnectionId connectionId, int32_t id, bool shareExp, bool shareItem) override;
    void SendClearPartyData(ConnectionId connectionId, int32_t id) override;
    void SendAddPartyMember(ConnectionId connectionId, int32_t id, const SocialCharacterData& member) override;
    // Passes the member's whole data rather than a single changed field.
    void SendUpdatePartyMember(ConnectionId connectionId, int32_t id, const SocialCharacterData& member) override;
    void SendRemovePartyMember(ConnectionId connectionId, int32_t id, const std::string& characterId) override;
    void SendNotifyPartyInvitation(ConnectionId connectionId, const PartyInvitationData& invitation) override;
    void SendSetGuildData(ConnectionId connectionId, int32_t id, const std::string& guildName,
                          const std::string& leaderId) override;
    void SendSetGuildLeader(ConnectionId connectionId, int32_t id, const std::string& leaderId) override;
    void SendSetGuildMessage(ConnectionId connectionId, int32_t id, const std::string& message) override;
    void SendSetGuildMessage2(ConnectionId connectionId, int32_t id, const std::string& message) override;
    // The options travel as one string that nothing here reads or checks.
    void SendSetGuildOptions(ConnectionId connectionId, int32_t id, const std::string& options) override;
    void SendSetGuildAutoAcceptRequests(ConnectionId connectionId, int32_t id, bool autoAcceptRequests) override;
    void SendSetGuildScore(ConnectionId connectionId, int32_t id, int32_t score) override;
    void SendSetGuildRank(ConnectionId connectionId, int32_t id, int32_t rank) override;
    void SendSetGuildRole(ConnectionId connectionId, int32_t id, uint8_t guildRole,
                          const GuildRoleData& guildRoleData) override;
    // Concerns one member, whereas SendSetGuildRole describes a role itself.
    void SendSetGuildMemberRole(ConnectionId connectionId, int32_t id, const std::string& characterId,
                                uint8_t guildRole) override;
    void SendClearGuildData(ConnectionId connectionId, int32_t id) override;
    void SendAddGuildMember(ConnectionId connectionId, int32_t id, const SocialCharacterData& member) override;
    void SendUpdateGuildMember(ConnectionId connectionId, int32_t id, const SocialCharacterData& member) override;
    void SendRemoveGuildMember(ConnectionId connectionId, int32_t id, const std::string& characterId) override;
    void SendSetGuildSkillLevel(ConnectionId connectionId, int32_t id, int32_t dataId, int32_t level) override;
    void SendSetGuildGold(ConnectionId connectionId, int32_t id, int32_t gold) override;
    // All three values are needed even if just one has changed.
    void SendSetGuildLevelExpSkillPoint(ConnectionId connectionId, int32_t id, int32_t level, int32_t exp,
                                        int32_t skillPoint) override;
    void SendNotifyGuildInvitation(ConnectionId connectionId, const GuildInvitationData& invitation) override;
};

} // namespace Orvane
