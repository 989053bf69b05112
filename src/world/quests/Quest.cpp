/*
 * Holds a quest's definition and the rules that depend on a character's progress. CanReceiveQuest
 * and HaveToTalkToNpc compare the definition with the character's quest list, which is searched by
 * data id, and change neither. Validate raises reward amounts that are too small, and
 * PrepareRelatesData registers what the quest refers to, so that it can later be found by data id.
 * The two Cache methods derive collections from the tasks and rewards.
 */
#include "world/quests/Quest.h"

#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Faction.h"
#include "gamedata/characters/MonsterCharacter.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "world/npc/NpcEntity.h"

namespace Orvane {
namespace {

// False both for a quest that was never taken and for one still in progress; callers that need to
// tell these apart must look up the index themselves.
bool HasCompleted(const IPlayerCharacterData& character, const Quest& quest) {
    const int index = IndexOfQuest(character, quest.DataId());
    return index >= 0 && character.Quests()[index]->isComplete;
}

// Corrects the entries in place and reports whether it touched any. Amounts of 0, 3 and -2 become
// 1, 3 and 1 with two warnings, and the result is true. The member pointer lets one loop serve
// both `amount` and `maxAmount`.
template <class Entry>
bool RaiseToOne(std::vector<Entry>& entries, int32_t Entry::* amount, std::string_view list, std::string_view field) {
    bool hasChanges = false;
    for (int index = 0; index < Count(entries); ++index) {
        int32_t& value = entries[index].*amount;
        if (value >= 1)
            continue;
        Log::Warning("Quest", "{} [{}], {} is {} will be changed to 1 (Minimum Value)", list, index, field, value);
        value = 1;
        hasChanges = true;
    }
    return hasChanges;
}

} // namespace

void QuestRequirement::Describe(TypeBuilder<QuestRequirement>& type) {
    type.Field("character", &QuestRequirement::character);
    type.Field("level", &QuestRequirement::level);
    type.Field("completedQuests", &QuestRequirement::completedQuests);
}

void Quest::Describe(TypeBuilder<Quest>& type) {
    type.Base<BaseGameData>();
    type.Field("requirement", &Quest::requirement);
    type.Field("tasks", &Quest::tasks);
    type.Field("abandonQuests", &Quest::abandonQuests);
    type.Field("resetAttributes", &Quest::resetAttributes);
    type.Field("resetSkills", &Quest::resetSkills);
    type.Field("changeCharacterClass", &Quest::changeCharacterClass);
    type.Field("changeCharacterFaction", &Quest::changeCharacterFaction);
    type.Field("rewardExp", &Quest::rewardExp);
    type.Field("rewardGold", &Quest::rewardGold);
    type.Field("rewardStatPoints", &Quest::rewardStatPoints);
    type.Field("rewardSkillPoints", &Quest::rewardSkillPoints);
    type.Field("rewardCurrencies", &Quest::rewardCurrencies);
    type.Field("rewardItems", &Quest::rewardItems);
    type.Field("selectableRewardItems", &Quest::selectableRewardItems);
    type.Field("randomRewardItems", &Quest::randomRewardItems);
    type.Field("canRepeat", &Quest::canRepeat);
}

// A quest already in progress is not refused here, which is why NpcEntity::HaveNewQuests tests for
// that separately. The level is a minimum: with a requirement of 10, level 9 is refused and level
// 10 passes.
bool Quest::CanReceiveQuest(const IPlayerCharacterData& character) const {
    if (HasCompleted(character, *this) || character.Level() < requirement.level)
        return false;
    // An unset character requirement admits every class; a set one is compared by data id.
    if (requirement.character && requirement.character->DataId() != character.DataId())
        return false;
    // Null entries count as met, and an empty list passes.
    return std::ranges::all_of(requirement.completedQuests,
                               [&](const Quest* earlier) { return !earlier || HasCompleted(character, *earlier); });
}

// Returns the first task that sends the character to this NPC, with its index, whether or not the
// talk has taken place. Callers compare taskIndex with completedTasks to find that out.
std::optional<Quest::TalkTask> Quest::HaveToTalkToNpc(const IPlayerCharacterData& character,
                                                      const NpcEntity* npcEntity) const {
    // Nothing is due without an NPC, for a quest that the character does not have, or for one
    // already completed.
    if (!npcEntity || IndexOfQuest(character, DataId()) < 0 || HasCompleted(character, *this))
        return std::nullopt;
    for (int index = 0; index < Count(tasks); ++index) {
        const QuestTask& task = tasks[index];
        // NPCs are compared by EntityId and not by address, so the NPC named in the task and the
        // one standing in the world may be different objects.
        if (task.taskType == QuestTaskType::TalkToNpc && task.npcEntity &&
            task.npcEntity->EntityId() == npcEntity->EntityId())
            return TalkTask{index, task.talkToNpcDialog, task.completeAfterTalked};
    }
    return std::nullopt;
}

// Takes kill tasks that name a monster and ask for more than zero of it. As the result is a set,
// two tasks for the same monster give one id.
const OrderedSet<int32_t>& Quest::CacheKillMonsterIds() const {
    return _cacheKillMonsterIds.Get([this](OrderedSet<int32_t>& ids) {
        for (const QuestTask& task : tasks) {
            const auto& [monster, amount] = task.monsterCharacterAmount;
            if (task.taskType == QuestTaskType::KillMonster && monster && amount > 0)
                ids.insert(monster->DataId());
        }
    });
}

const CurrencyAmounts& Quest::CacheRewardCurrencies() const {
    return _cacheRewardCurrencies.Get(
        [this](CurrencyAmounts& sums) { GameDataHelpers::CombineCurrencies(rewardCurrencies, sums); });
}

bool Quest::Validate() {
    bool hasChanges = RaiseToOne(rewardCurrencies, &CurrencyAmount::amount, "Reward Currencies", "amount");
    // The `|=` makes each list get its corrections even when an earlier one has already changed; a
    // short-circuiting `||` would skip the rest.
    hasChanges |= RaiseToOne(rewardItems, &ItemAmount::amount, "Reward Items", "amount");
    hasChanges |= RaiseToOne(selectableRewardItems, &ItemAmount::amount, "Selectable Reward Items", "amount");
    hasChanges |= RaiseToOne(randomRewardItems, &ItemRandomByWeight::maxAmount, "Random Reward Items", "max amount");
    return hasChanges || BaseGameData::Validate();
}

void Quest::PrepareRelatesData() {
    BaseGameData::PrepareRelatesData();
    // The references of a task are registered whatever its taskType is. The talk dialog needs this
    // because the owning client receives just a data id and looks it up in
    // GameInstance::NpcDialogs.
    for (const QuestTask& task : tasks) {
        GameInstance::AddCharacters(task.monsterCharacterAmount.monster);
        GameInstance::AddItems(task.itemAmount.item);
        GameInstance::AddNpcDialogs(task.talkToNpcDialog);
    }
    GameInstance::AddQuests(abandonQuests);
    GameInstance::AddCharacters(changeCharacterClass);
    GameInstance::AddFactions(changeCharacterFaction);
    GameInstance::AddCurrencies(rewardCurrencies);
    GameInstance::AddItems(rewardItems);
    GameInstance::AddItems(selectableRewardItems);
    GameInstance::AddItems(randomRewardItems);
    // Required quests are registered as well as those in abandonQuests, so loading one quest
    // brings in the quests it refers to.
    GameInstance::AddQuests(requirement.completedQuests);
}

} // namespace Orvane
