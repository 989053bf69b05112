#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "engine/net/ObservableList.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

class CharacterQuest;
class UIGameMessageHandler;

/// Announces in the HUD's feed what changes in the playing character's quests: a quest taken, a task's progress, a
/// quest completed. It keeps its own picture of the quests, so that only what really changed is told.
class UIQuestNotificationManager : public Component {
public:
    /// How a quest stood when it was last looked at.
    struct QuestTaskRecord {
        int32_t progress = 0;
        bool isComplete = false;
    };

    struct QuestRecord {
        int32_t dataId = 0;
        bool isComplete = false;
        std::vector<QuestTaskRecord> tasks;
    };

    UILocaleKeySetting formatKeyQuestAccept = UIFormatKeys::UI_FORMAT_QUEST_TITLE_ON_GOING;
    UILocaleKeySetting formatKeyQuestTaskUpdateKillMonster = UIFormatKeys::UI_FORMAT_QUEST_TASK_KILL_MONSTER;
    UILocaleKeySetting formatKeyQuestTaskUpdateKillMonsterComplete =
        UIFormatKeys::UI_FORMAT_QUEST_TASK_KILL_MONSTER_COMPLETE;
    UILocaleKeySetting formatKeyQuestTaskUpdateCollectItem = UIFormatKeys::UI_FORMAT_QUEST_TASK_COLLECT_ITEM;
    UILocaleKeySetting formatKeyQuestTaskUpdateCollectItemComplete =
        UIFormatKeys::UI_FORMAT_QUEST_TASK_COLLECT_ITEM_COMPLETE;
    UILocaleKeySetting formatKeyQuestTaskUpdateTalkToNpc = UIFormatKeys::UI_FORMAT_QUEST_TASK_TALK_TO_NPC;
    UILocaleKeySetting formatKeyQuestTaskUpdateTalkToNpcComplete =
        UIFormatKeys::UI_FORMAT_QUEST_TASK_TALK_TO_NPC_COMPLETE;
    UILocaleKeySetting formatKeyQuestComplete = UIFormatKeys::UI_FORMAT_QUEST_TITLE_COMPLETE;
    Ref<TextWrapper> questAcceptMessagePrefab;
    Ref<TextWrapper> questTaskUpdateMessagePrefab;
    Ref<TextWrapper> questCompleteMessagePrefab;
    Ref<UIGameMessageHandler> messageHandler;
    /// The changes that come while a character's data first arrives are not told.
    float delayBeforeShowingMessages = 1;
    /// Unscaled seconds, when it was made.
    float awakenTime = 0;
    std::vector<QuestRecord> comparingQuests;

    static void Describe(TypeBuilder<UIQuestNotificationManager>& type);

    /// Looks at the playing character's quests afresh, and follows their changes.
    void Setup();
    void Desetup();

protected:
    void OnCreate() override;
    void OnEnable() override { Setup(); }

private:
    void OnQuestsOperation(Engine::ListOperation operation, int index);
    void OnNonEquipItemsOperation(Engine::ListOperation operation, int index);
    void CompareQuest(int index);
    void ShowMessage(const TextWrapper* prefab, const std::string& text) const;
};

} // namespace Orvane
