/*
 * Keeps a guild's roles, levels and skills on top of the member list and leader id held by
 * SocialGroupData. Member roles sit in a map of their own beside the base's members, so the
 * methods that add, remove or clear members change both. Role writes go through SetMemberRole,
 * which replaces a role the member cannot hold, and GetMemberRole applies the defaults again on
 * reading. Skill levels feed bonus totals that are summed on first use and dropped when
 * SetSkillLevel or Deserialize changes the levels.
 */
#include "network/social/GuildData.h"

#include "core/GenericUtils.h"
#include "gamedata/GameInstance.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "gamedata/skills/GuildSkill.h"
#include "network/social/GuildListEntry.h"

namespace Orvane {

GuildData::GuildData(int32_t id, std::string guildName, const std::string& leaderId, std::vector<GuildRoleData> roles)
    : SocialGroupData(id, leaderId), guildName(std::move(guildName)), _roles(std::move(roles)) {
    // The base's constructor cannot reach this class's AddMember.
    SetMemberRole(leaderId, LeaderRole);
}

GuildData::GuildData(int32_t id, std::string guildName, const SocialCharacterData& leader,
                     std::vector<GuildRoleData> roles)
    : GuildData(id, std::move(guildName), leader.id, std::move(roles)) {
    // The delegated constructor has already entered the leader by id alone, so this fills in name,
    // data id and level. Naming the base's method leaves the role set there untouched.
    SocialGroupData::AddMember(leader);
}

void GuildData::AddMember(const SocialCharacterData& member) {
    AddMember(member, DefaultRole(member.id));
}

void GuildData::AddMember(const SocialCharacterData& member, uint8_t guildRole) {
    // The member has to be in the base's list first, because SetMemberRole ignores ids that are
    // not members.
    SocialGroupData::AddMember(member);
    SetMemberRole(member.id, guildRole);
}

void GuildData::AddMember(const BasePlayerCharacterEntity& entity, uint8_t guildRole) {
    AddMember(CreateMemberData(entity), guildRole);
}

void GuildData::UpdateMember(const SocialCharacterData& member, uint8_t guildRole) {
    SocialGroupData::UpdateMember(member);
    SetMemberRole(member.id, guildRole);
}

bool GuildData::RemoveMember(const std::string& characterId) {
    _memberRoles.erase(characterId);
    return SocialGroupData::RemoveMember(characterId);
}

void GuildData::ClearMembers() {
    _memberRoles.clear();
    SocialGroupData::ClearMembers();
}

void GuildData::SetLeader(const std::string& characterId) {
    if (IsMember(characterId)) {
        // The exchange puts the new leader in place before SetMemberRole runs, so DefaultRole no
        // longer takes the old one for the leader. If both are the same character, the next line
        // restores the leader's role.
        SetMemberRole(std::exchange(leaderId, characterId), LowestMemberRole());
        SetMemberRole(leaderId, LeaderRole);
    }
}

int GuildData::MaxMember() const {
    return SystemSetting().MaxGuildMember() + IncreaseMaxMember();
}

std::vector<uint8_t> GuildData::GetSortedMemberRoles(std::span<const SocialCharacterData> sortedMembers) const {
    std::vector<uint8_t> roles;
    for (const SocialCharacterData& member : sortedMembers) {
        // The leader is recognised by id, whatever role is stored, and a member without a stored
        // role counts as the lowest. The result runs parallel to the input, one role per entry.
        roles.push_back(IsLeader(member.id) ? LeaderRole : TryGetMemberRole(member.id).value_or(LowestMemberRole()));
    }
    return roles;
}

GuildListEntry GuildData::ToListEntry() const {
    return {.id = id,
            .guildName = guildName,
            .level = level,
            .fieldOptions = GuildListFieldOptions::All,
            .guildMessage = guildMessage,
            .guildMessage2 = guildMessage2,
            .score = score,
            .options = options,
            .autoAcceptRequests = autoAcceptRequests,
            .rank = rank,
            .currentMembers = CountMember(),
            .maxMembers = MaxMember()};
}

uint8_t GuildData::LowestMemberRole() const {
    // Five roles give 4. An empty table or a single role gives 1, so the result never equals
    // LeaderRole, and a table of 300 stops at 255, the most a uint8_t holds.
    return static_cast<uint8_t>(std::clamp(Count(_roles) - 1, 1, UINT8_MAX));
}

GuildRoleData GuildData::GetRole(uint8_t guildRole) const {
    if (IsRoleAvailable(guildRole)) {
        return _roles[guildRole];
    }
    if (guildRole == LeaderRole) {
        return {.roleName = "Master", .canInvite = true, .canKick = true, .canUseStorage = true};
    }
    return {.roleName = "Member"};
}

void GuildData::SetRole(uint8_t guildRole, const GuildRoleData& data) {
    // An index outside the table is ignored; the table does not grow.
    if (IsRoleAvailable(guildRole)) {
        _roles[guildRole] = data;
    }
}

uint8_t GuildData::GetMemberRole(const std::string& characterId) const {
    // A missing role and a stored LeaderRole are treated alike: both are decided by who leads now,
    // so a leftover 0 gives nobody else the leader's rights.
    const uint8_t stored = TryGetMemberRole(characterId).value_or(LeaderRole);
    return stored == LeaderRole ? DefaultRole(characterId) : stored;
}

std::optional<uint8_t> GuildData::TryGetMemberRole(const std::string& characterId) const {
    const uint8_t* stored = Find(_memberRoles, characterId);
    return stored ? std::optional(*stored) : std::nullopt;
}

void GuildData::SetMemberRole(const std::string& characterId, uint8_t guildRole) {
    if (IsMember(characterId)) {
        // With three roles, 1 and 2 are stored as given, while 0 or 7 becomes 2 for an ordinary
        // member and 0 for the leader.
        const bool isOpenToAll = guildRole != LeaderRole && IsRoleAvailable(guildRole);
        _memberRoles.insert_or_assign(characterId, isOpenToAll ? guildRole : DefaultRole(characterId));
    }
}

uint8_t GuildData::DefaultRole(const std::string& characterId) const {
    return IsLeader(characterId) ? LeaderRole : LowestMemberRole();
}

int32_t GuildData::GetNextLevelExp(std::span<const int32_t> expTree, int32_t level) {
    // Level 1 reads entry 0. The subtraction is done in 64 bits so that even the smallest int32_t
    // level cannot overflow before the range check.
    return HasIndex(expTree, int64_t{level} - 1) ? expTree[level - 1] : 0;
}

int32_t GuildData::GetNextLevelExp() const {
    return GetNextLevelExp(SystemSetting().GuildExpTree(), level);
}

bool GuildData::IncreaseGuildExp(std::span<const int32_t> expTree, int32_t increasingExp) {
    // A guild at its last level goes on gathering for ever.
    exp = GenericUtils::Increase(exp, increasingExp);
    const int32_t formerLevel = level;
    // One gain can cross several levels. With a table of {100, 200}, a level 1 guild whose exp
    // reaches 350 pays 100, then 200, and ends at level 3 with 50 exp and two more skill points.
    // The test for need > 0 ends the loop once the table runs out; a need of 0 would otherwise be
    // met for ever.
    for (int32_t need = GetNextLevelExp(expTree, level); need > 0 && exp >= need;
         need = GetNextLevelExp(expTree, level)) {
        exp -= need;
        ++level;
        ++skillPoint;
    }
    return level != formerLevel;
}

void GuildData::AddSkillLevel(int32_t dataId) {
    SetSkillLevel(dataId, GetSkillLevel(dataId) + 1);
    --skillPoint;
}

void GuildData::SetSkillLevel(int32_t dataId, int32_t skillLevel) {
    _skillLevels.insert_or_assign(dataId, skillLevel);
    // The cached totals were summed from the former levels, so the next call of Bonuses has to add
    // them up again.
    _bonuses.reset();
}

bool GuildData::IsSkillReachedMaxLevel(int32_t dataId) const {
    const GuildSkill* skill = ValueOr(GameInstance::GuildSkills, dataId);
    // A skill that is not in the game data, or that the guild has no entry for, is never at its
    // maximum.
    return skill && _skillLevels.contains(dataId) && GetSkillLevel(dataId) >= skill->maxLevel;
}

const GuildData::SkillBonuses& GuildData::Bonuses() const {
    if (_bonuses) {
        return *_bonuses;
    }
    // The cache is mutable so that const getters can fill it. The returned reference holds only
    // until the cache is next reset.
    SkillBonuses& total = _bonuses.emplace(SkillBonuses{});
    for (const auto& [dataId, skillLevel] : _skillLevels) {
        const GuildSkill* skill = ValueOr(GameInstance::GuildSkills, dataId);
        if (!skill || skillLevel <= 0) {
            continue;
        }
        total.maxMember += skill->GetIncreaseMaxMember(skillLevel);
        total.expGain += skill->GetIncreaseExpGainPercentage(skillLevel);
        total.goldGain += skill->GetIncreaseGoldGainPercentage(skillLevel);
        total.shareExpGain += skill->GetIncreaseShareExpGainPercentage(skillLevel);
        total.shareGoldGain += skill->GetIncreaseShareGoldGainPercentage(skillLevel);
        total.expLossReduction += skill->GetDecreaseExpLostPercentage(skillLevel);
    }
    return total;
}

void GuildData::Deserialize(Engine::WireReader& reader) {
    // Transfer reads straight into the skill levels without passing through SetSkillLevel, so the
    // cache has to be dropped here.
    _bonuses.reset();
    Transfer(reader);
}

} // namespace Orvane
