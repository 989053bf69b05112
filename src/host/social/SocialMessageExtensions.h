/*
 * Declares a Make function for each kind of party, guild or member message and generates the
 * matching senders from one macro. A sender takes the transport, a message id and the values,
 * passes the values to its Make function and sends the result on the social route. The server
 * overload also takes the connection to send to, while the client overload needs none. The senders
 * are templates, which is why they can be defined in a header that several sources include.
 */
#pragma once

#include "engine/net/messaging/NetClient.h"
#include "engine/net/messaging/NetServer.h"
#include "network/GameNetworkingConsts.h"
#include "network/messages/UpdateGuildMessage.h"
#include "network/messages/UpdatePartyMessage.h"
#include "network/messages/UpdateSocialMemberMessage.h"

/// Builds and sends the messages that keep a copy of a party or guild in step. Each kind has three operations:
///
///     MakeSetGuildGold(id, gold);
///     SendSetGuildGold(server, connectionId, messageId, id, gold);
///     SendSetGuildGold(client, messageId, id, gold);
namespace Orvane::SocialMessageExtensions {

UpdateSocialMemberMessage MakeAddSocialMember(int32_t id, const SocialCharacterData& character);
UpdateSocialMemberMessage MakeUpdateSocialMember(int32_t id, const SocialCharacterData& character);
// Takes the member's id alone, unlike the add and update kinds, which take the full character
// data.
UpdateSocialMemberMessage MakeRemoveSocialMember(int32_t id, const std::string& characterId);
UpdateSocialMemberMessage MakeClearSocialMember(int32_t id);
// The one kind without an id, so its senders take just the list after the message id.
UpdateSocialMembersMessage MakeSocialMembers(const std::vector<SocialCharacterData>& members);
UpdatePartyMessage MakeCreateParty(int32_t id, bool shareExp, bool shareItem, const std::string& characterId);
UpdatePartyMessage MakeChangePartyLeader(int32_t id, const std::string& characterId);
UpdatePartyMessage MakePartySetting(int32_t id, bool shareExp, bool shareItem);
UpdatePartyMessage MakePartyTerminate(int32_t id);
UpdateGuildMessage MakeCreateGuild(int32_t id, const std::string& guildName, const std::string& characterId);
UpdateGuildMessage MakeChangeGuildLeader(int32_t id, const std::string& characterId);
UpdateGuildMessage MakeSetGuildMessage(int32_t id, const std::string& message);
UpdateGuildMessage MakeSetGuildMessage2(int32_t id, const std::string& message);
UpdateGuildMessage MakeSetGuildRole(int32_t id, uint8_t guildRole, const GuildRoleData& guildRoleData);
// The character comes before the role here, whereas MakeSetGuildRole has the role directly after
// the guild id.
UpdateGuildMessage MakeSetGuildMemberRole(int32_t id, const std::string& characterId, uint8_t guildRole);
UpdateGuildMessage MakeGuildTerminate(int32_t id);
UpdateGuildMessage MakeSetGuildLevelExpSkillPoint(int32_t id, int32_t level, int32_t exp, int32_t skillPoint);
// Both dataId and level are int32_t, so the compiler does not catch them when they are swapped.
UpdateGuildMessage MakeSetGuildSkillLevel(int32_t id, int32_t dataId, int32_t level);
UpdateGuildMessage MakeSetGuildGold(int32_t id, int32_t gold);
UpdateGuildMessage MakeSetGuildScore(int32_t id, int32_t score);
UpdateGuildMessage MakeSetGuildOptions(int32_t id, const std::string& options);
UpdateGuildMessage MakeSetGuildAutoAcceptRequests(int32_t id, bool autoAcceptRequests);
UpdateGuildMessage MakeSetGuildRank(int32_t id, int32_t rank);

// Kind is pasted into both names, so Kind SetGuildGold yields SendSetGuildGold, which calls
// MakeSetGuildGold. The Make functions have to be declared above, since for plain values such as
// int32_t the name is looked up where the template is defined. Wrong values are reported where a
// sender is used, not here. The message id comes from the caller and is not checked against the
// kind, so the two have to be matched by hand.
#define ORVANE_DEFINE_SOCIAL_SENDERS(Kind)                                                                             \
    void Send##Kind(Engine::NetServer& transport, Engine::ConnectionId connectionId, Engine::MessageId msgType,        \
                    const auto&... values) {                                                                           \
        transport.Send(connectionId, GameNetworkingConsts::SOCIAL_ROUTE, msgType, Make##Kind(values...));              \
    }                                                                                                                  \
    void Send##Kind(Engine::NetClient& transport, Engine::MessageId msgType, const auto&... values) {                  \
        transport.Send(GameNetworkingConsts::SOCIAL_ROUTE, msgType, Make##Kind(values...));                            \
    }

// Each line generates a server and a client overload. A new kind needs its Make function declared
// above, a body in the source file and a line here. The macro is undefined after the last one, so
// it does not leak into files that include this header.
ORVANE_DEFINE_SOCIAL_SENDERS(AddSocialMember)
ORVANE_DEFINE_SOCIAL_SENDERS(UpdateSocialMember)
ORVANE_DEFINE_SOCIAL_SENDERS(RemoveSocialMember)
ORVANE_DEFINE_SOCIAL_SENDERS(ClearSocialMember)
ORVANE_DEFINE_SOCIAL_SENDERS(SocialMembers)
ORVANE_DEFINE_SOCIAL_SENDERS(CreateParty)
ORVANE_DEFINE_SOCIAL_SENDERS(ChangePartyLeader)
ORVANE_DEFINE_SOCIAL_SENDERS(PartySetting)
ORVANE_DEFINE_SOCIAL_SENDERS(PartyTerminate)
ORVANE_DEFINE_SOCIAL_SENDERS(CreateGuild)
ORVANE_DEFINE_SOCIAL_SENDERS(ChangeGuildLeader)
ORVANE_DEFINE_SOCIAL_SENDERS(SetGuildMessage)
ORVANE_DEFINE_SOCIAL_SENDERS(SetGuildMessage2)
ORVANE_DEFINE_SOCIAL_SENDERS(SetGuildRole)
ORVANE_DEFINE_SOCIAL_SENDERS(SetGuildMemberRole)
ORVANE_DEFINE_SOCIAL_SENDERS(GuildTerminate)
ORVANE_DEFINE_SOCIAL_SENDERS(SetGuildLevelExpSkillPoint)
ORVANE_DEFINE_SOCIAL_SENDERS(SetGuildSkillLevel)
ORVANE_DEFINE_SOCIAL_SENDERS(SetGuildGold)
ORVANE_DEFINE_SOCIAL_SENDERS(SetGuildScore)
ORVANE_DEFINE_SOCIAL_SENDERS(SetGuildOptions)
ORVANE_DEFINE_SOCIAL_SENDERS(SetGuildAutoAcceptRequests)
ORVANE_DEFINE_SOCIAL_SENDERS(SetGuildRank)

#undef ORVANE_DEFINE_SOCIAL_SENDERS

} // namespace Orvane::SocialMessageExtensions
