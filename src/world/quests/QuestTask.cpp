/*
 * Binds the names of a kill count's and a quest task's fields to the members that hold them,
 * through the type builder passed in.
 */
#include "world/quests/QuestTask.h"

#include "gamedata/characters/MonsterCharacter.h"
#include "world/dialogs/BaseNpcDialog.h"
#include "world/npc/NpcEntity.h"
#include "world/quests/BaseCustomQuestTask.h"

namespace Orvane {

// The monster and the number of kills are described as a type of their own, which a task holds as
// one field.
void MonsterCharacterAmount::Describe(TypeBuilder<MonsterCharacterAmount>& type) {
    type.Field("monster", &MonsterCharacterAmount::monster);
    type.Field("amount", &MonsterCharacterAmount::amount);
}

// The fields of every task type are described, whatever taskType says, so a kill task has its
// unused npcEntity and itemAmount described too. The names are plain strings: renaming a member
// leaves its described name as it was.
void QuestTask::Describe(TypeBuilder<QuestTask>& type) {
    type.Field("taskType", &QuestTask::taskType);
    type.Field("monsterCharacterAmount", &QuestTask::monsterCharacterAmount);
    type.Field("itemAmount", &QuestTask::itemAmount);
    type.Field("doNotDecreaseItemsOnQuestComplete", &QuestTask::doNotDecreaseItemsOnQuestComplete);
    type.Field("npcEntity", &QuestTask::npcEntity);
    type.Field("talkToNpcDialog", &QuestTask::talkToNpcDialog);
    type.Field("completeAfterTalked", &QuestTask::completeAfterTalked);
    type.Field("customQuestTask", &QuestTask::customQuestTask);
    type.Field("useCustomDescription", &QuestTask::useCustomDescription);
    type.Field("defaultDescription", &QuestTask::defaultDescription);
    type.Field("languageSpecificDescriptions", &QuestTask::languageSpecificDescriptions);
    type.Field("useCustomCompletedDescription", &QuestTask::useCustomCompletedDescription);
    type.Field("defaultCompletedDescription", &QuestTask::defaultCompletedDescription);
    type.Field("languageSpecificCompletedDescriptions", &QuestTask::languageSpecificCompletedDescriptions);
}

} // namespace Orvane
