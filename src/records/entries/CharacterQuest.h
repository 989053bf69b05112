#pragma once

#include "engine/net/wire/WireRecord.h"
#include "records/entries/CachedDefinition.h"
#include "records/entries/EntryList.h"

#include <string>
#include <vector>

namespace Orvane {

class BaseMonsterCharacterEntity;
class IPlayerCharacterData;
class NpcEntity;
class Quest;

class CharacterQuest;
using CharacterQuestPtr = std::shared_ptr<CharacterQuest>;

/// How far one task of a quest has come.
struct QuestTaskProgress {
    int32_t progress = 0;
    /// The monster, item or NPC that the task is about.
    std::string targetTitle;
    int32_t targetProgress = 0;
    bool isComplete = false;
};

/// A character's progress in one quest.
class CharacterQuest : public EntryRecord<CharacterQuest> {
public:
    /// The wire form counts kill counters and completed tasks in one byte each, and leaves out any beyond these.
    static constexpr size_t MAX_COUNTERS = 255;

    int32_t dataId = 0;
    bool isComplete = false;
    bool isTracking = false;
    /// Kills by the monster's data id.
    Engine::OrderedMap<int32_t, int32_t> killedMonsters;
    /// The indexes of the talk tasks that are done.
    std::vector<int32_t> completedTasks;

    static CharacterQuestPtr Create(int32_t dataId);
    static CharacterQuestPtr Create(const Quest& quest);
    CharacterQuestPtr Clone() const { return std::make_shared<CharacterQuest>(*this); }

    /// Null when it is not registered.
    Quest* GetQuest() const;

    /// No progress and no target for a task that does not exist.
    QuestTaskProgress GetProgress(const IPlayerCharacterData& character, int taskIndex) const;
    bool IsAllTasksDone(const IPlayerCharacterData& character) const;
    bool IsAllTasksDone(const IPlayerCharacterData& character, bool& hasCompleteAfterTalkedTask) const;
    /// Also false when the quest is to be handed in at another NPC than this.
    bool IsAllTasksDoneAndIsCompletingTarget(const IPlayerCharacterData& character, const NpcEntity* npcEntity) const;

    int32_t CountKillMonster(int32_t monsterDataId) const;
    /// False, with nothing counted, for a monster that no task asks for.
    bool AddKillMonster(int32_t monsterDataId, int32_t killCount);
    bool AddKillMonster(const BaseMonsterCharacterEntity& monsterEntity, int32_t killCount);

    // For stores that keep quests as text: "7:2;9:1;" and "0;3;". A piece that is not a number throws WireError.
    const Engine::OrderedMap<int32_t, int32_t>& ReadKilledMonsters(std::string_view text);
    std::string WriteKilledMonsters() const;
    const std::vector<int32_t>& ReadCompletedTasks(std::string_view text);
    std::string WriteCompletedTasks() const;

    /// Its keys in the JSON of web APIs. The capitalised keys are the same table and list again, as read-only.
    void JsonMembers(auto& json) {
        json.Field("dataId", dataId);
        json.Field("isComplete", isComplete);
        json.Field("isTracking", isTracking);
        json.Field("killedMonsters", killedMonsters);
        json.Field("completedTasks", completedTasks);
        json.Held("KilledMonsters", killedMonsters);
        json.Held("CompletedTasks", completedTasks);
    }

    void Serialize(Engine::WireWriter& writer) const;
    void Deserialize(Engine::WireReader& reader);

private:
    CachedDefinition<Quest> _quest;
};

} // namespace Orvane
