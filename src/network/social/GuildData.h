#pragma once

#include "gamedata/settings/GuildRoleData.h"
#include "network/social/SocialGroupData.h"

namespace Orvane {

class GuildData;
struct GuildListEntry;
using GuildDataPtr = std::shared_ptr<GuildData>;

/// A guild: members with roles, a level, a bank and skills that benefit them all.
class GuildData : public SocialGroupData {
public:
    /// Nobody but the leader can hold this role.
    static constexpr uint8_t LeaderRole = 0;

    std::string guildName;
    int32_t level = 1;
    /// Gathered within the current level.
    int32_t exp = 0;
    int32_t skillPoint = 0;
    std::string guildMessage;
    std::string guildMessage2;
    int32_t gold = 0;
    int32_t score = 0;
    /// GuildOptions as JSON.
    std::string options;
    bool autoAcceptRequests = false;
    int32_t rank = 0;

    GuildData() = default;
    GuildData(int32_t id, std::string guildName, const std::string& leaderId, std::vector<GuildRoleData> roles);
    GuildData(int32_t id, std::string guildName, const SocialCharacterData& leader, std::vector<GuildRoleData> roles);

    using SocialGroupData::AddMember, SocialGroupData::UpdateMember;
    /// Anybody but the leader gets the lowest role, even if a member already.
    void AddMember(const SocialCharacterData& member) override;
    void AddMember(const SocialCharacterData& member, uint8_t guildRole);
    void AddMember(const BasePlayerCharacterEntity& entity, uint8_t guildRole);
    void UpdateMember(const SocialCharacterData& member, uint8_t guildRole);
    bool RemoveMember(const std::string& characterId) override;
    void ClearMembers() override;
    /// The old leader gets the lowest role.
    void SetLeader(const std::string& characterId) override;
    int MaxMember() const;
    /// The role of each entry of a list from GetSortedMembers.
    std::vector<uint8_t> GetSortedMemberRoles(std::span<const SocialCharacterData> sortedMembers) const;
    /// With every optional field.
    GuildListEntry ToListEntry() const;

    uint8_t LowestMemberRole() const;
    bool IsRoleAvailable(uint8_t guildRole) const { return guildRole < _roles.size(); }
    /// Outside the table there is a built-in master with every right, and members with none.
    GuildRoleData GetRole(uint8_t guildRole) const;
    void SetRole(uint8_t guildRole, const GuildRoleData& data);
    const std::vector<GuildRoleData>& GetRoles() const { return _roles; }
    uint8_t GetMemberRole(const std::string& characterId) const;
    /// The role as it is stored, without the rules.
    std::optional<uint8_t> TryGetMemberRole(const std::string& characterId) const;
    /// A role that the member cannot hold becomes the lowest or, for the leader, the leader's.
    void SetMemberRole(const std::string& characterId, uint8_t guildRole);
    bool CanInvite(const std::string& characterId) const { return RoleOf(characterId).canInvite; }
    bool CanKick(const std::string& characterId) const { return RoleOf(characterId).canKick; }
    bool CanUseStorage(const std::string& characterId) const { return RoleOf(characterId).canUseStorage; }
    uint8_t ShareExpPercentage(const std::string& characterId) const { return RoleOf(characterId).shareExpPercentage; }

    /// 0 where the table has no entry for the level, and the guild cannot leave it.
    static int32_t GetNextLevelExp(std::span<const int32_t> expTree, int32_t level);
    int32_t GetNextLevelExp() const;
    /// Returns whether the guild gained a level. Each level brings a skill point.
    bool IncreaseGuildExp(std::span<const int32_t> expTree, int32_t increasingExp);

    int32_t GetSkillLevel(int32_t dataId) const { return Engine::ValueOr(_skillLevels, dataId); }
    const Engine::OrderedMap<int32_t, int32_t>& GetSkillLevels() const { return _skillLevels; }
    /// Spends a skill point, without checking that there is one.
    void AddSkillLevel(int32_t dataId);
    void SetSkillLevel(int32_t dataId, int32_t skillLevel);
    bool IsSkillReachedMaxLevel(int32_t dataId) const;

    // What the learned skills add up to. The percentages are in hundredths.
    int32_t IncreaseMaxMember() const { return Bonuses().maxMember; }
    float IncreaseExpGainPercentage() const { return Bonuses().expGain; }
    float IncreaseGoldGainPercentage() const { return Bonuses().goldGain; }
    float IncreaseShareExpGainPercentage() const { return Bonuses().shareExpGain; }
    float IncreaseShareGoldGainPercentage() const { return Bonuses().shareGoldGain; }
    float DecreaseExpLostPercentage() const { return Bonuses().expLossReduction; }

    /// Its keys in the JSON of web APIs: its own fields, the group's, then the bonuses, which are only written.
    void JsonMembers(auto& json) {
        json.Field("guildName", guildName);
        json.Field("level", level);
        json.Field("exp", exp);
        json.Field("skillPoint", skillPoint);
        json.Field("guildMessage", guildMessage);
        json.Field("guildMessage2", guildMessage2);
        json.Field("gold", gold);
        json.Field("score", score);
        json.Field("options", options);
        json.Field("autoAcceptRequests", autoAcceptRequests);
        json.Field("rank", rank);
        json.Field("roles", _roles);
        json.Field("memberRoles", _memberRoles);
        json.Field("skillLevels", _skillLevels);
        SocialGroupData::JsonMembers(json);
        json.Computed("IncreaseMaxMember", IncreaseMaxMember());
        json.Computed("IncreaseExpGainPercentage", IncreaseExpGainPercentage());
        json.Computed("IncreaseGoldGainPercentage", IncreaseGoldGainPercentage());
        json.Computed("IncreaseShareExpGainPercentage", IncreaseShareExpGainPercentage());
        json.Computed("IncreaseShareGoldGainPercentage", IncreaseShareGoldGainPercentage());
        json.Computed("DecreaseExpLostPercentage", DecreaseExpLostPercentage());
        json.Computed("LowestMemberRole", LowestMemberRole());
    }

    void Serialize(Engine::WireWriter& writer) const override { const_cast<GuildData*>(this)->Transfer(writer); }
    void Deserialize(Engine::WireReader& reader) override;

private:
    struct SkillBonuses {
        int32_t maxMember = 0;
        float expGain = 0;
        float goldGain = 0;
        float shareExpGain = 0;
        float shareGoldGain = 0;
        float expLossReduction = 0;
    };

    GuildRoleData RoleOf(const std::string& characterId) const { return GetRole(GetMemberRole(characterId)); }
    uint8_t DefaultRole(const std::string& characterId) const;
    const SkillBonuses& Bonuses() const;

    void Transfer(auto& wire) {
        SocialGroupData::Transfer(wire);
        wire.Values(guildName, level, exp, skillPoint, guildMessage, guildMessage2, score, gold, options);
        wire.Values(autoAcceptRequests, rank, _roles, _memberRoles, _skillLevels);
    }

    std::vector<GuildRoleData> _roles;
    Engine::OrderedMap<std::string, uint8_t> _memberRoles;
    Engine::OrderedMap<int32_t, int32_t> _skillLevels;
    mutable std::optional<SkillBonuses> _bonuses;
};

} // namespace Orvane
