#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "records/entries/CharacterQuest.h"
#include "ui/character/UIDataForCharacter.h"
#include "ui/shell/lists/UIList.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

class UICharacterItem;
class UICharacterItemSelectionManager;
class UICurrencyAmounts;
class UIQuestTask;

/// One quest of the playing character: a title that tells how it stands, its texts, rewards and tasks, and whether it
/// is tracked on the HUD.
class UICharacterQuest : public UIDataForCharacter<CharacterQuestPtr> {
public:
    UILocaleKeySetting formatKeyTitleOnGoing = UIFormatKeys::UI_FORMAT_QUEST_TITLE_ON_GOING;
    UILocaleKeySetting formatKeyTitleTasksComplete = UIFormatKeys::UI_FORMAT_QUEST_TITLE_TASKS_COMPLETE;
    UILocaleKeySetting formatKeyTitleComplete = UIFormatKeys::UI_FORMAT_QUEST_TITLE_COMPLETE;
    UILocaleKeySetting formatKeyDescription = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyRewardExp = UIFormatKeys::UI_FORMAT_REWARD_EXP;
    UILocaleKeySetting formatKeyRewardGold = UIFormatKeys::UI_FORMAT_REWARD_GOLD;
    UILocaleKeySetting formatKeyRewardStatPoints = UIFormatKeys::UI_FORMAT_REWARD_STAT_POINTS;
    UILocaleKeySetting formatKeyRewardSkillPoints = UIFormatKeys::UI_FORMAT_REWARD_SKILL_POINTS;

    Ref<TextWrapper> uiTextTitle;
    Ref<TextWrapper> uiTextDescription;
    Ref<TextWrapper> uiTextRewardExp;
    Ref<TextWrapper> uiTextRewardGold;
    Ref<TextWrapper> uiTextRewardStatPoints;
    Ref<TextWrapper> uiTextRewardSkillPoints;

    /// Opens on the reward item that the player picks.
    Ref<UICharacterItem> uiRewardItemDialog;
    /// The entry of all three reward lists.
    Ref<UICharacterItem> uiRewardItemPrefab;
    bool showRewardItemList = false;
    Ref<SceneObject> uiRewardItemRoot;
    Ref<SceneObject> uiRewardItemContainer;
    bool showSelectableRewardItemList = false;
    Ref<SceneObject> uiSelectableRewardItemRoot;
    Ref<SceneObject> uiSelectableRewardItemContainer;
    bool showRandomRewardItemList = false;
    Ref<SceneObject> uiRandomRewardItemRoot;
    Ref<SceneObject> uiRandomRewardItemContainer;

    bool showRewardCurrencies = false;
    Ref<UICurrencyAmounts> uiRewardCurrencies;

    bool showQuestTaskList = false;
    Ref<SceneObject> uiQuestTaskRoot;
    Ref<UIQuestTask> uiQuestTaskPrefab;
    Ref<SceneObject> uiQuestTaskContainer;

    Ref<Engine::Toggle> toggleQuestTracking;

    std::vector<Ref<SceneObject>> questOnGoingStatusObjects;
    std::vector<Ref<SceneObject>> questTasksCompleteStatusObjects;
    std::vector<Ref<SceneObject>> questCompleteStatusObjects;
    std::vector<Ref<SceneObject>> questIsTrackingObjects;
    std::vector<Ref<SceneObject>> questIsNotTrackingObjects;
    // Layouts of old have one object each; they join the lists above when the view is made.
    Ref<SceneObject> questOnGoingStatusObject;
    Ref<SceneObject> questTasksCompleteStatusObject;
    Ref<SceneObject> questCompleteStatusObject;
    Ref<SceneObject> questIsTrackingObject;
    Ref<SceneObject> questIsNotTrackingObject;

    static void Describe(TypeBuilder<UICharacterQuest>& type);

    const CharacterQuestPtr& GetCharacterQuest() const { return Data(); }
    /// Null without a record, or for a quest that is not registered.
    Quest* GetQuest() const { return Data() ? Data()->GetQuest() : nullptr; }

    /// Asks the server to track the quest on the HUD, or not.
    void OnToggleTracking(bool isOn);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateData() override;
    void UpdateUI() override;

    virtual void OnRewardItemDialogHide();
    virtual void OnSelectRewardItem(UICharacterItem* ui);
    virtual void OnDeselectRewardItem(UICharacterItem* ui);

private:
    UIList& CacheTaskList();
    UIList& CacheRewardList(Ref<UIList>& list, SceneObject* container);
    UICharacterItemSelectionManager& CacheRewardSelectionManager();
    void ShowRewards(Ref<UIList>& list, SceneObject* container, SceneObject* root, bool show,
                     const std::vector<std::pair<BaseItem*, int32_t>>& items);

    Ref<UIList> _taskList;
    Ref<UIList> _rewardItemList;
    Ref<UIList> _selectableRewardItemList;
    Ref<UIList> _randomRewardItemList;
    Ref<UICharacterItemSelectionManager> _rewardSelectionManager;
};

} // namespace Orvane
