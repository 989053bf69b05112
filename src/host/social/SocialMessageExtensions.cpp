/*
 * Builds the messages that tell a receiver how a party, a guild or their members have changed.
 * Each function returns a fresh message by value, and apart from the member list each message has
 * a type that says which change it carries. Only the fields that belong to that change are filled;
 * the others keep the defaults of the message, so their values mean nothing for that type. Nothing
 * is validated or sent here.
 */
#include "host/social/SocialMessageExtensions.h"

namespace Orvane::SocialMessageExtensions {

// Carries the same data as MakeUpdateSocialMember; the type alone tells a new member from a
// changed one.
UpdateSocialMemberMessage MakeAddSocialMember(int32_t id, const SocialCharacterData& character) {
    return {.type = UpdateSocialMemberMessage::UpdateType::Add, .socialId = id, .character = character};
}

UpdateSocialMemberMessage MakeUpdateSocialMember(int32_t id, const SocialCharacterData& character) {
    return {.type = UpdateSocialMemberMessage::UpdateType::Update, .socialId = id, .character = character};
}

// Only the id within character is filled, which is all that is needed to find the member; the rest
// of the character data holds defaults.
UpdateSocialMemberMessage MakeRemoveSocialMember(int32_t id, const std::string& characterId) {
    return {.type = UpdateSocialMemberMessage::UpdateType::Remove, .socialId = id, .character = {.id = characterId}};
}

// Names no member, since the change concerns the whole list of the given socialId.
UpdateSocialMemberMessage MakeClearSocialMember(int32_t id) {
    return {.type = UpdateSocialMemberMessage::UpdateType::Clear, .socialId = id};
}

// Copies the whole list and carries neither a type nor an id, so the message itself does not say
// which party or guild the members belong to.
UpdateSocialMembersMessage MakeSocialMembers(const std::vector<SocialCharacterData>& members) {
    return {.members = members};
}

UpdatePartyMessage MakeCreateParty(int32_t id, bool shareExp, bool shareItem, const std::string& characterId) {
    return {.type = UpdatePartyMessage::UpdateType::Create,
            .id = id,
            .shareExp = shareExp,
            .shareItem = shareItem,
            .characterId = characterId};
}

UpdatePartyMessage MakeChangePartyLeader(int32_t id, const std::string& characterId) {
    return {.type = UpdatePartyMessage::UpdateType::ChangeLeader, .id = id, .characterId = characterId};
}

// Both flags always travel. To switch shareExp on while shareItem stays on, pass true for both; a
// false for the second would be sent as a change.
UpdatePartyMessage MakePartySetting(int32_t id, bool shareExp, bool shareItem) {
    return {.type = UpdatePartyMessage::UpdateType::Setting, .id = id, .shareExp = shareExp, .shareItem = shareItem};
}

UpdatePartyMessage MakePartyTerminate(int32_t id) {
    return {.type = UpdatePartyMessage::UpdateType::Terminate, .id = id};
}

UpdateGuildMessage MakeCreateGuild(int32_t id, const std::string& guildName, const std::string& characterId) {
    return {
        .type = UpdateGuildMessage::UpdateType::Create, .id = id, .guildName = guildName, .characterId = characterId};
}

UpdateGuildMessage MakeChangeGuildLeader(int32_t id, const std::string& characterId) {
    return {.type = UpdateGuildMessage::UpdateType::ChangeLeader, .id = id, .characterId = characterId};
}

UpdateGuildMessage MakeSetGuildMessage(int32_t id, const std::string& message) {
    return {.type = UpdateGuildMessage::UpdateType::SetGuildMessage, .id = id, .guildMessage = message};
}

// Uses the same guildMessage field as MakeSetGuildMessage, so a receiver must go by the type to
// know which of the two texts is meant.
UpdateGuildMessage MakeSetGuildMessage2(int32_t id, const std::string& message) {
    return {.type = UpdateGuildMessage::UpdateType::SetGuildMessage2, .id = id, .guildMessage = message};
}

// Describes the role itself, while MakeSetGuildMemberRole assigns a role number to one character.
UpdateGuildMessage MakeSetGuildRole(int32_t id, uint8_t guildRole, const GuildRoleData& guildRoleData) {
    return {.type = UpdateGuildMessage::UpdateType::SetGuildRole,
            .id = id,
            .guildRole = guildRole,
            .guildRoleData = guildRoleData};
}

UpdateGuildMessage MakeSetGuildMemberRole(int32_t id, const std::string& characterId, uint8_t guildRole) {
    return {.type = UpdateGuildMessage::UpdateType::SetGuildMemberRole,
            .id = id,
            .characterId = characterId,
            .guildRole = guildRole};
}

UpdateGuildMessage MakeGuildTerminate(int32_t id) {
    return {.type = UpdateGuildMessage::UpdateType::Terminate, .id = id};
}

// All four parameters are int32_t, so swapped arguments compile: (7, 3, 250, 1) means guild 7 at
// level 3 with 250 exp and 1 skill point.
UpdateGuildMessage MakeSetGuildLevelExpSkillPoint(int32_t id, int32_t level, int32_t exp, int32_t skillPoint) {
    return {.type = UpdateGuildMessage::UpdateType::LevelExpSkillPoint,
            .id = id,
            .level = level,
            .exp = exp,
            .skillPoint = skillPoint};
}

// The level shares its field with the guild's own level, and the type tells them apart. The
// initialisers put level before dataId, the reverse of the parameters, because they must follow
// the order of the message's members.
UpdateGuildMessage MakeSetGuildSkillLevel(int32_t id, int32_t dataId, int32_t level) {
    return {.type = UpdateGuildMessage::UpdateType::SetSkillLevel, .id = id, .level = level, .dataId = dataId};
}

// The amount goes out exactly as passed; no difference to an earlier amount is worked out.
UpdateGuildMessage MakeSetGuildGold(int32_t id, int32_t gold) {
    return {.type = UpdateGuildMessage::UpdateType::SetGold, .id = id, .gold = gold};
}

UpdateGuildMessage MakeSetGuildScore(int32_t id, int32_t score) {
    return {.type = UpdateGuildMessage::UpdateType::SetScore, .id = id, .score = score};
}

// The options text is passed on as it is, without being parsed.
UpdateGuildMessage MakeSetGuildOptions(int32_t id, const std::string& options) {
    return {.type = UpdateGuildMessage::UpdateType::SetOptions, .id = id, .options = options};
}

UpdateGuildMessage MakeSetGuildAutoAcceptRequests(int32_t id, bool autoAcceptRequests) {
    return {.type = UpdateGuildMessage::UpdateType::SetAutoAcceptRequests,
            .id = id,
            .autoAcceptRequests = autoAcceptRequests};
}

UpdateGuildMessage MakeSetGuildRank(int32_t id, int32_t rank) {
    return {.type = UpdateGuildMessage::UpdateType::SetRank, .id = id, .rank = rank};
}

} // namespace Orvane::SocialMessageExtensions
