#pragma once

#include "gamedata/BaseGameData.h"
#include "gamedata/buffs/Buff.h"

namespace Orvane {

/// Whether members use a guild skill for its buff, or just benefit from it.
enum class GuildSkillType : uint8_t { Active, Passive };

/// A skill that a guild learns as a whole.
class GuildSkill : public BaseGameData {
public:
    int32_t maxLevel = 1;
    GuildSkillType skillType = GuildSkillType::Active;
    IncrementalFloat coolDownDuration;
    IncrementalInt increaseMaxMember;
    IncrementalFloat increaseExpGainPercentage;
    IncrementalFloat increaseGoldGainPercentage;
    IncrementalFloat increaseShareExpGainPercentage;
    IncrementalFloat increaseShareGoldGainPercentage;
    IncrementalFloat decreaseExpLostPercentage;
    Buff buff;

    static void Describe(TypeBuilder<GuildSkill>& type);

    GuildSkillType GetSkillType() const { return skillType; }
    const Buff& GetBuff() const { return buff; }
    bool IsActive() const { return skillType == GuildSkillType::Active; }
    int32_t GetIncreaseMaxMember(int level) const { return increaseMaxMember.GetAmount(level); }
    float GetIncreaseExpGainPercentage(int level) const { return increaseExpGainPercentage.GetAmount(level); }
    float GetIncreaseGoldGainPercentage(int level) const { return increaseGoldGainPercentage.GetAmount(level); }
    float GetIncreaseShareExpGainPercentage(int level) const { return increaseShareExpGainPercentage.GetAmount(level); }
    float GetIncreaseShareGoldGainPercentage(int level) const {
        return increaseShareGoldGainPercentage.GetAmount(level);
    }
    float GetDecreaseExpLostPercentage(int level) const { return decreaseExpLostPercentage.GetAmount(level); }
    float GetCoolDownDuration(int level) const { return std::max(coolDownDuration.GetAmount(level), 0.0f); }

    /// On the server: whether the character's guild has a point to raise it from this level.
    bool CanLevelUp(const IPlayerCharacterData* character, int level) const;
    bool CanUse(const ICharacterData* character, int level) const;
    void PrepareRelatesData() override;
};

} // namespace Orvane
