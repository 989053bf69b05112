/*
 * Holds what one line of a quest's task list needs: the task, the progress made in it and the text
 * formats to choose from. Both travel together as the entry's data, which UpdateData is there to
 * turn into the description text.
 */
#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/wrappers/TextWrapper.h"
#include "world/quests/QuestTask.h"

namespace Orvane {

/// A task of a quest, with how far the playing character has come in it.
struct UIQuestTaskData {
    QuestTask questTask;
    // Starts at zero, so data made without a progress reads as a task not begun.
    int32_t progress = 0;
};

/// One line of a quest's tasks: "Kills Wolf: 2/5".
class UIQuestTask : public UISelectionEntry<UIQuestTaskData> {
public:
    // The keys come in pairs, one for a task under way and one for a completed task of the same
    // kind.
    UILocaleKeySetting formatKeyTaskKillMonster = UIFormatKeys::UI_FORMAT_QUEST_TASK_KILL_MONSTER;
    UILocaleKeySetting formatKeyTaskKillMonsterComplete = UIFormatKeys::UI_FORMAT_QUEST_TASK_KILL_MONSTER_COMPLETE;
    UILocaleKeySetting formatKeyTaskCollectItem = UIFormatKeys::UI_FORMAT_QUEST_TASK_COLLECT_ITEM;
    UILocaleKeySetting formatKeyTaskCollectItemComplete = UIFormatKeys::UI_FORMAT_QUEST_TASK_COLLECT_ITEM_COMPLETE;
    UILocaleKeySetting formatKeyTaskTalkToNpc = UIFormatKeys::UI_FORMAT_QUEST_TASK_TALK_TO_NPC;
    UILocaleKeySetting formatKeyTaskTalkToNpcComplete = UIFormatKeys::UI_FORMAT_QUEST_TASK_TALK_TO_NPC_COMPLETE;
    Ref<TextWrapper> uiTextTaskDescription;

    static void Describe(TypeBuilder<UIQuestTask>& type);

    const QuestTask& GetQuestTask() const { return Data().questTask; }
    int32_t Progress() const { return Data().progress; }

protected:
    void UpdateData() override;
};

} // namespace Orvane
