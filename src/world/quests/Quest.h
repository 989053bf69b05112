#pragma once

#include "gamedata/BaseGameData.h"
#include "gamedata/Lazy.h"
#include "gamedata/loot/ItemDrop.h"
#include "world/quests/QuestTask.h"

namespace Orvane {

/// Who may take a quest.
struct QuestRequirement {
    /// The class, if it matters.
    PlayerCharacter* character = nullptr;
    int32_t level = 0;
    std::vector<Quest*> completedQuests;

    static void Describe(TypeBuilder<QuestRequirement>& type);
};

/// What an NPC asks of a player, and what it pays. A character's progress is in its CharacterQuest.
class Quest : public BaseGameData {
public:
    /// A task that sends the character to a certain NPC.
    struct TalkTask {
        int taskIndex = -1;
        BaseNpcDialog* dialog = nullptr;
        bool completeAfterTalked = false;
    };

    QuestRequirement requirement;
    std::vector<QuestTask> tasks;
    /// Given up when this one is accepted.
    std::vector<Quest*> abandonQuests;

    // What completing it does.
    bool resetAttributes = false;
    bool resetSkills = false;
    PlayerCharacter* changeCharacterClass = nullptr;
    Faction* changeCharacterFaction = nullptr;
    int32_t rewardExp = 0;
    int32_t rewardGold = 0;
    int32_t rewardStatPoints = 0;
    int32_t rewardSkillPoints = 0;
    std::vector<CurrencyAmount> rewardCurrencies;
    std::vector<ItemAmount> rewardItems;
    /// The player chooses one of these.
    std::vector<ItemAmount> selectableRewardItems;
    /// One of these is drawn.
    std::vector<ItemRandomByWeight> randomRewardItems;
    /// The character's entry is removed instead of being marked complete.
    bool canRepeat = false;

    static void Describe(TypeBuilder<Quest>& type);

    /// Having it in progress is no obstacle.
    bool CanReceiveQuest(const IPlayerCharacterData& character) const;
    /// The first task at this NPC, done or not, while the character has the quest in progress.
    std::optional<TalkTask> HaveToTalkToNpc(const IPlayerCharacterData& character, const NpcEntity* npcEntity) const;

    /// The data ids of the monsters whose kills count.
    const OrderedSet<int32_t>& CacheKillMonsterIds() const;
    const CurrencyAmounts& CacheRewardCurrencies() const;

    /// Raises every reward's amount to at least 1.
    bool Validate() override;
    void PrepareRelatesData() override;

private:
    Lazy<OrderedSet<int32_t>> _cacheKillMonsterIds;
    Lazy<CurrencyAmounts> _cacheRewardCurrencies;
};

} // namespace Orvane
