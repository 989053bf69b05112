#pragma once

#include "gamedata/Reward.h"

namespace Orvane {

class PartyData;

/// Pays out one kill: to each player by their share of the monster's hit points, and through them to their guilds,
/// parties and pets. Whoever dealt the most has the right to the loot.
class KillRewards {
public:
    /// Draws the reward. `lastPlayer` struck the last blow, and may be null; only that counts for quests.
    KillRewards(const BaseMonsterCharacterEntity& monster, const BasePlayerCharacterEntity* lastPlayer);

    /// Call it in the order in which the players first hit, which settles a tie.
    void GivingRewardToKiller(BasePlayerCharacterEntity& player, int32_t damage);

    /// The ids of the characters who may loot first; empty for anybody.
    const std::vector<std::string>& Looters() const { return _looters; }
    float ItemDropRate() const { return _itemDropRate; }

private:
    /// One killer's part.
    struct Share {
        BasePlayerCharacterEntity& player;
        float rewardRate = 0;
        /// What is left of the experience when the guild has had its cut.
        float keptExpRate = 1;
        bool makeMostDamage = false;
    };

    /// Returns the guild's cut.
    float GivingRewardToGuild(BasePlayerCharacterEntity& player, float rewardRate) const;
    void GivingRewardToParty(const Share& share, const PartyData& party);
    void ShareExp(const Share& share, const std::vector<BasePlayerCharacterEntity*>& sharers) const;
    void ShareCurrencies(const Share& share, const std::vector<BasePlayerCharacterEntity*>& sharers);
    void GiveOwnExp(const Share& share) const;

    const BaseMonsterCharacterEntity& _monster;
    const BasePlayerCharacterEntity* _lastPlayer;
    Reward _reward;
    float _bestRewardRate = 0;
    float _itemDropRate = 1;
    std::vector<std::string> _looters;
};

} // namespace Orvane
