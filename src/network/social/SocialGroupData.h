#pragma once

#include "engine/base/Containers.h"
#include "network/social/SocialCharacterData.h"

namespace Orvane {

class SocialSystemSetting;
struct UpdateSocialMemberMessage;

/// A leader and members: what parties and guilds have in common. An operation that names a non-member does nothing.
class SocialGroupData {
public:
    int32_t id = 0;
    std::string leaderId;

    SocialGroupData() = default;
    explicit SocialGroupData(int32_t id) : id(id) {}
    /// The leader's entry holds only the id until the leader is added or updated.
    SocialGroupData(int32_t id, const std::string& leaderId);
    virtual ~SocialGroupData() = default;

    static const SocialSystemSetting& SystemSetting();
    static SocialCharacterData CreateMemberData(const BasePlayerCharacterEntity& entity) {
        return SocialCharacterData::Create(entity);
    }

    /// Of somebody who is a member already, only the name, the definition and the level are taken.
    virtual void AddMember(const SocialCharacterData& member);
    void AddMember(const BasePlayerCharacterEntity& entity) { AddMember(CreateMemberData(entity)); }
    virtual void UpdateMember(const SocialCharacterData& member);
    void UpdateMember(const BasePlayerCharacterEntity& entity) { UpdateMember(CreateMemberData(entity)); }
    virtual bool RemoveMember(const std::string& characterId);
    virtual void ClearMembers() { _members.clear(); }
    virtual void SetLeader(const std::string& characterId);
    /// Returns false for a message about another group.
    bool UpdateSocialGroupMember(const UpdateSocialMemberMessage& message);

    bool IsLeader(const std::string& characterId) const { return characterId == leaderId; }
    bool IsMember(const std::string& characterId) const { return _members.contains(characterId); }
    bool ContainsMemberId(const std::string& characterId) const { return IsMember(characterId); }
    int CountMember() const { return Engine::Count(_members); }
    /// These two are in the order of joining.
    std::vector<std::string> GetMemberIds() const;
    std::vector<SocialCharacterData> GetMembers() const;
    std::optional<SocialCharacterData> TryGetMember(const std::string& characterId) const;
    /// An empty record for a non-member.
    SocialCharacterData GetMember(const std::string& characterId) const {
        return Engine::ValueOr(_members, characterId);
    }
    SocialCharacterData GetLeader() const { return GetMember(leaderId); }
    /// For a client's screens: the leader, then those who are online, then the rest.
    std::vector<SocialCharacterData> GetSortedMembers() const;

    virtual void Serialize(Engine::WireWriter& writer) const { const_cast<SocialGroupData*>(this)->Transfer(writer); }
    virtual void Deserialize(Engine::WireReader& reader) { Transfer(reader); }

    /// Its keys in the JSON of web APIs, which a party or a guild writes after its own fields.
    void JsonMembers(auto& json) {
        json.Field("id", id);
        json.Field("leaderId", leaderId);
        json.Field("members", _members);
    }

protected:
    void Transfer(auto& wire) {
        wire.Fixed(id);
        wire.Values(leaderId, _members);
    }

private:
    Engine::OrderedMap<std::string, SocialCharacterData> _members;
};

} // namespace Orvane
