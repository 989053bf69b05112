/*
 * Tracks one quest of a player: which quest it is, the monsters killed for it and the talking
 * tasks done. Progress is worked out on demand from the quest's definition, these records and the
 * character, and the completion checks are built on GetProgress. Kills enter through
 * AddKillMonster, which filters them by the quest. The records can be saved as text or sent over
 * the wire, where Serialize and Deserialize must keep to the same order.
 */
#include "records/entries/CharacterQuest.h"

#include "core/GenericUtils.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/MonsterCharacter.h"
#include "gamedata/items/BaseItem.h"
#include "records/IPlayerCharacterData.h"
#include "records/entries/NumberListText.h"
#include "records/rules/ItemStacks.h"
#include "world/npc/NpcEntity.h"
#include "world/quests/BaseCustomQuestTask.h"
#include "world/quests/Quest.h"

#include <ranges>

namespace Orvane {
namespace {

// Progress is not capped: 7 kills of 5 is complete and still shows 7. A target of 0 is complete at
// once.
QuestTaskProgress CountedProgress(std::string title, int32_t progress, int32_t target) {
    return {progress, std::move(title), target, progress >= target};
}

bool CompletesAfterTalking(const QuestTask& task) {
    return task.taskType == QuestTaskType::TalkToNpc && task.completeAfterTalked;
}

} // namespace

CharacterQuestPtr CharacterQuest::Create(int32_t dataId) {
    auto entry = std::make_shared<CharacterQuest>();
    entry->dataId = dataId;
    return entry;
}

CharacterQuestPtr CharacterQuest::Create(const Quest& quest) {
    return Create(quest.DataId());
}

Quest* CharacterQuest::GetQuest() const {
    return _quest.Get(GameInstance::Quests, dataId);
}

// An unregistered quest or an index outside its tasks gives a default progress instead of failing.
QuestTaskProgress CharacterQuest::GetProgress(const IPlayerCharacterData& character, int taskIndex) const {
    const Quest* quest = GetQuest();
    if (!quest || !HasIndex(quest->tasks, taskIndex))
        return {};
    const QuestTask& task = quest->tasks[taskIndex];
    switch (task.taskType) {
    case QuestTaskType::KillMonster: {
        const auto [monster, kills] = task.monsterCharacterAmount;
        // With no monster set, the count stays 0, so the task cannot be completed when kills are
        // asked for.
        return monster ? CountedProgress(monster->Title(), CountKillMonster(monster->DataId()), kills)
                       : CountedProgress({}, 0, kills);
    }
    case QuestTaskType::CollectItem: {
        const auto [item, amount] = task.itemAmount;
        // The items are counted on the character at each call and not stored here, so a finished
        // task can become unfinished when items leave the bag.
        return item ? CountedProgress(item->Title(), CountNonEquipItems(character, item->DataId()), amount)
                    : CountedProgress({}, 0, amount);
    }
    case QuestTaskType::TalkToNpc: {
        // A task that completes after talking counts as done from the start, so it does not hold
        // back IsAllTasksDone. Whether the right NPC is being spoken to is left to
        // IsAllTasksDoneAndIsCompletingTarget. Other talking tasks need their index in
        // completedTasks.
        const bool isDone = task.completeAfterTalked || Contains(completedTasks, taskIndex);
        return CountedProgress(task.npcEntity ? task.npcEntity->Title() : "", isDone ? 1 : 0, 1);
    }
    case QuestTaskType::Custom:
        return task.customQuestTask ? task.customQuestTask->GetTaskProgress(character, *quest, taskIndex)
                                    : QuestTaskProgress();
    }
    return {};
}

bool CharacterQuest::IsAllTasksDone(const IPlayerCharacterData& character) const {
    bool hasCompleteAfterTalkedTask = false;
    return IsAllTasksDone(character, hasCompleteAfterTalkedTask);
}

// The flag covers the whole quest only when the result is true, because the loop stops at the
// first unfinished task. A registered quest without tasks counts as done.
bool CharacterQuest::IsAllTasksDone(const IPlayerCharacterData& character, bool& hasCompleteAfterTalkedTask) const {
    hasCompleteAfterTalkedTask = false;
    const Quest* quest = GetQuest();
    if (!quest)
        return false;
    for (int index = 0; index < Count(quest->tasks); ++index) {
        if (!GetProgress(character, index).isComplete)
            return false;
        hasCompleteAfterTalkedTask |= CompletesAfterTalking(quest->tasks[index]);
    }
    return true;
}

// Without an NPC, any task that completes after talking makes this false. A task that names no NPC
// accepts whichever one is given.
bool CharacterQuest::IsAllTasksDoneAndIsCompletingTarget(const IPlayerCharacterData& character,
                                                         const NpcEntity* npcEntity) const {
    const auto endsElsewhere = [&](const QuestTask& task) {
        return CompletesAfterTalking(task) &&
               (!npcEntity || (task.npcEntity && task.npcEntity->EntityId() != npcEntity->EntityId()));
    };
    // The order matters: IsAllTasksDone is false for an unregistered quest, which keeps GetQuest
    // from being dereferenced when it is null.
    return IsAllTasksDone(character) && std::ranges::none_of(GetQuest()->tasks, endsElsewhere);
}

int32_t CharacterQuest::CountKillMonster(int32_t monsterDataId) const {
    return ValueOr(killedMonsters, monsterDataId);
}

bool CharacterQuest::AddKillMonster(int32_t monsterDataId, int32_t killCount) {
    const Quest* quest = GetQuest();
    // Kills that the quest does not ask for are refused, and the result tells the caller whether
    // the entry has changed.
    if (!quest || !quest->CacheKillMonsterIds().contains(monsterDataId))
        return false;
    // One count is kept per monster: 4 kills and 2 more are stored as 6, in place of the 4.
    killedMonsters.insert_or_assign(monsterDataId, GenericUtils::Increase(CountKillMonster(monsterDataId), killCount));
    return true;
}

bool CharacterQuest::AddKillMonster(const BaseMonsterCharacterEntity& monsterEntity, int32_t killCount) {
    return AddKillMonster(monsterEntity.DataId(), killCount);
}

const OrderedMap<int32_t, int32_t>& CharacterQuest::ReadKilledMonsters(std::string_view text) {
    killedMonsters.clear();
    // If the text names a monster twice, the later count wins, whereas Deserialize rejects that.
    for (const auto& [monsterDataId, kills] : NumberListText::ReadPairs(text))
        killedMonsters.insert_or_assign(monsterDataId, kills);
    return killedMonsters;
}

std::string CharacterQuest::WriteKilledMonsters() const {
    return NumberListText::WritePairs(killedMonsters.values_container());
}

const std::vector<int32_t>& CharacterQuest::ReadCompletedTasks(std::string_view text) {
    return completedTasks = NumberListText::Read(text);
}

std::string CharacterQuest::WriteCompletedTasks() const {
    return NumberListText::Write(completedTasks);
}

void CharacterQuest::Serialize(Engine::WireWriter& writer) const {
    writer.Values(dataId, isComplete, isTracking);
    // Entries beyond the limit are left out, and the count is taken from the shortened span so
    // that it matches the pairs that follow.
    const auto counters =
        std::span(killedMonsters.values_container()).first(std::min(killedMonsters.size(), MAX_COUNTERS));
    writer.Byte(counters.size());
    for (const auto& [monsterDataId, kills] : counters)
        writer.Values(monsterDataId, kills);
    const auto tasks = std::span(completedTasks).first(std::min(completedTasks.size(), MAX_COUNTERS));
    writer.Byte(tasks.size());
    for (const int32_t taskIndex : tasks)
        writer.Packed(taskIndex);
}

void CharacterQuest::Deserialize(Engine::WireReader& reader) {
    reader.Values(dataId, isComplete, isTracking);
    // The lists are replaced, not merged, so nothing from the earlier state remains in them.
    killedMonsters.clear();
    for (int left = reader.Read<uint8_t>(); left > 0; --left) {
        // The id is read in a statement of its own, which puts it ahead of the kills, as they were
        // written.
        const auto monsterDataId = reader.Read<int32_t>();
        // emplace does not overwrite, so a repeated id is noticed here. The throw leaves the entry
        // partly read.
        if (!killedMonsters.emplace(monsterDataId, reader.Read<int32_t>()).second)
            throw Engine::WireError("a quest counts one monster twice");
    }
    completedTasks.clear();
    for (int left = reader.Read<uint8_t>(); left > 0; --left)
        completedTasks.push_back(reader.Read<int32_t>());
}

} // namespace Orvane
