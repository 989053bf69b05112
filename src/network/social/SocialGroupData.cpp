/*
 * Holds the members of a party or guild, keyed by character id, together with the id of the
 * leader. Changes arrive through direct calls or as messages, which UpdateSocialGroupMember hands
 * on to the same methods, so a derived class's overrides take part. The getters return copies.
 */
#include "network/social/SocialGroupData.h"

#include "gamedata/GameInstance.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "network/handlers/IClientOnlineCharacterHandlers.h"
#include "network/messages/UpdateSocialMemberMessage.h"

namespace Orvane {

SocialGroupData::SocialGroupData(int32_t id, const std::string& leaderId) : id(id), leaderId(leaderId) {
    // The leader is a member from the start, with only the id known until AddMember supplies the
    // rest.
    _members.emplace(leaderId, SocialCharacterData{.id = leaderId});
}

const SocialSystemSetting& SocialGroupData::SystemSetting() {
    return *GameInstance::Singleton()->GetSocialSystemSetting();
}

void SocialGroupData::AddMember(const SocialCharacterData& member) {
    // For a known member just these three fields are refreshed; the others, such as health and
    // guild role, stay as they were. UpdateMember replaces the whole record instead.
    if (SocialCharacterData* known = Find(_members, member.id)) {
        known->characterName = member.characterName;
        known->dataId = member.dataId;
        known->level = member.level;
    } else {
        _members.emplace(member.id, member);
    }
}

void SocialGroupData::UpdateMember(const SocialCharacterData& member) {
    // An update for somebody who is not a member is dropped and does not add them.
    if (SocialCharacterData* known = Find(_members, member.id)) {
        *known = member;
    }
}

bool SocialGroupData::RemoveMember(const std::string& characterId) {
    return _members.erase(characterId) > 0;
}

void SocialGroupData::SetLeader(const std::string& characterId) {
    if (IsMember(characterId)) {
        leaderId = characterId;
    }
}

bool SocialGroupData::UpdateSocialGroupMember(const UpdateSocialMemberMessage& message) {
    // False tells the caller that the message is for another group, and nothing has changed.
    if (message.socialId != id) {
        return false;
    }
    switch (message.type) {
    case UpdateSocialMemberMessage::UpdateType::Add:
        // In a guild this reaches the override that also gives a role, so an Add for a known
        // member other than the leader sets the role back to the lowest. An Update leaves the
        // stored role alone.
        AddMember(message.character);
        break;
    case UpdateSocialMemberMessage::UpdateType::Update:
        UpdateMember(message.character);
        break;
    case UpdateSocialMemberMessage::UpdateType::Remove:
        RemoveMember(message.character.id);
        break;
    case UpdateSocialMemberMessage::UpdateType::Clear:
        ClearMembers();
        break;
    }
    return true;
}

std::vector<std::string> SocialGroupData::GetMemberIds() const {
    std::vector<std::string> ids;
    for (const auto& [memberId, member] : _members) {
        ids.push_back(memberId);
    }
    return ids;
}

std::vector<SocialCharacterData> SocialGroupData::GetMembers() const {
    std::vector<SocialCharacterData> members;
    for (const auto& [memberId, member] : _members) {
        members.push_back(member);
    }
    return members;
}

std::optional<SocialCharacterData> SocialGroupData::TryGetMember(const std::string& characterId) const {
    return IsMember(characterId) ? std::optional(GetMember(characterId)) : std::nullopt;
}

std::vector<SocialCharacterData> SocialGroupData::GetSortedMembers() const {
    const IClientOnlineCharacterHandlers* status = GameInstance::ClientOnlineCharacterHandlers;
    std::vector<SocialCharacterData> members = GetMembers();
    // The pairs compare leadership first, then presence, and std::greater puts true ahead of
    // false. A leader who is offline (true, false) thus still precedes a member who is online
    // (false, true). The stable sort keeps equals in the order of the member map, and without a
    // handler everybody counts as offline.
    std::ranges::stable_sort(members, std::greater(), [&](const SocialCharacterData& member) {
        return std::pair(IsLeader(member.id), status && status->IsCharacterOnline(member.id));
    });
    return members;
}

} // namespace Orvane
