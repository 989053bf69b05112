/*
 * Writes the line of text for one quest task. UpdateData picks a name, a target and a format by
 * the task's type, lets the task's own description replace the result, and sets the label last.
 * Custom tasks leave this path early, with a text that they make themselves.
 */
#include "ui/social/quests/UIQuestTask.h"

#include "gamedata/GameSession.h"
#include "gamedata/characters/MonsterCharacter.h"
#include "gamedata/items/BaseItem.h"
#include "world/npc/NpcEntity.h"
#include "world/quests/BaseCustomQuestTask.h"

namespace Orvane {

void UIQuestTask::Describe(TypeBuilder<UIQuestTask>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyTaskKillMonster", &UIQuestTask::formatKeyTaskKillMonster);
    type.Field("formatKeyTaskKillMonsterComplete", &UIQuestTask::formatKeyTaskKillMonsterComplete);
    type.Field("formatKeyTaskCollectItem", &UIQuestTask::formatKeyTaskCollectItem);
    type.Field("formatKeyTaskCollectItemComplete", &UIQuestTask::formatKeyTaskCollectItemComplete);
    type.Field("formatKeyTaskTalkToNpc", &UIQuestTask::formatKeyTaskTalkToNpc);
    type.Field("formatKeyTaskTalkToNpcComplete", &UIQuestTask::formatKeyTaskTalkToNpcComplete);
    type.Field("uiTextTaskDescription", &UIQuestTask::uiTextTaskDescription);
}

void UIQuestTask::UpdateData() {
    const QuestTask& task = GetQuestTask();
    const int32_t progress = Progress();
    std::string name;
    int32_t target = 0;
    bool isComplete = false;
    std::string text;
    // Reads name and target by reference, so both must be set before it is called. With a target
    // of 5, progress 3 gives the ongoing format and 5 or more the complete one.
    const auto counted = [&](const UILocaleKeySetting& going, const UILocaleKeySetting& done) {
        isComplete = progress >= target;
        text = (isComplete ? done : going).Format(name, Text::Number(progress, "N0"), Text::Number(target, "N0"));
    };
    switch (task.taskType) {
    case QuestTaskType::KillMonster: {
        const MonsterCharacter* monster = task.monsterCharacterAmount.monster;
        name = monster ? monster->Title() : LanguageManager::GetUnknowTitle();
        target = task.monsterCharacterAmount.amount;
        counted(formatKeyTaskKillMonster, formatKeyTaskKillMonsterComplete);
        break;
    }
    case QuestTaskType::CollectItem: {
        const BaseItem* item = task.itemAmount.item;
        name = item ? item->Title() : LanguageManager::GetUnknowTitle();
        target = task.itemAmount.amount;
        counted(formatKeyTaskCollectItem, formatKeyTaskCollectItemComplete);
        break;
    }
    case QuestTaskType::TalkToNpc:
        name = task.npcEntity ? task.npcEntity->Title() : LanguageManager::GetUnknowTitle();
        // The talk formats take only the name; this target is for the task's own descriptions,
        // which can show it.
        target = 1;
        // A talk that hands the quest in is never done on its own: the quest is.
        isComplete = progress >= 1 && !task.completeAfterTalked;
        text = (isComplete ? formatKeyTaskTalkToNpcComplete : formatKeyTaskTalkToNpc).Format(name);
        break;
    case QuestTaskType::Custom:
        if (task.customQuestTask && GameSession::PlayingCharacter())
            SetText(uiTextTaskDescription,
                    task.customQuestTask->GetTaskDescription(*GameSession::PlayingCharacter(), progress));
        // Returns before the shared steps below, which would otherwise overwrite the label with an
        // empty text.
        return;
    default:
        return;
    }
    // The task's own texts get the same three arguments in the same order, name, progress and
    // target, for talk tasks too. Which of the two flags counts depends on isComplete, so a task
    // may replace just one of its texts.
    if (isComplete && task.useCustomCompletedDescription)
        text = Text::Format(task.CustomCompletedDescription(), name, Text::Number(progress, "N0"),
                            Text::Number(target, "N0"));
    else if (!isComplete && task.useCustomDescription)
        text = Text::Format(task.CustomDescription(), name, Text::Number(progress, "N0"), Text::Number(target, "N0"));
    SetText(uiTextTaskDescription, text);
}

} // namespace Orvane
