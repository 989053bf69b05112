/*
 * Shows a quest record of a character: title by state, description, rewards, tasks and whether it
 * is tracked. UpdateData draws everything but the task rows, which UpdateUI builds from the
 * character's progress. Fixed, selectable and random rewards get a list each but share one
 * selection manager, so picking a reward opens uiRewardItemDialog and closing that dialog clears
 * the pick. The lists and the manager are components created on first use. Tracking is changed by
 * a request to the server, not in the record here.
 */
#include "ui/social/quests/UICharacterQuest.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/items/BaseItem.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/social/quests/UIQuestTask.h"
#include "world/quests/Quest.h"

namespace Orvane {

void UICharacterQuest::Describe(TypeBuilder<UICharacterQuest>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyTitleOnGoing", &UICharacterQuest::formatKeyTitleOnGoing);
    type.Field("formatKeyTitleTasksComplete", &UICharacterQuest::formatKeyTitleTasksComplete);
    type.Field("formatKeyTitleComplete", &UICharacterQuest::formatKeyTitleComplete);
    type.Field("formatKeyDescription", &UICharacterQuest::formatKeyDescription);
    type.Field("formatKeyRewardExp", &UICharacterQuest::formatKeyRewardExp);
    type.Field("formatKeyRewardGold", &UICharacterQuest::formatKeyRewardGold);
    type.Field("formatKeyRewardStatPoints", &UICharacterQuest::formatKeyRewardStatPoints);
    type.Field("formatKeyRewardSkillPoints", &UICharacterQuest::formatKeyRewardSkillPoints);
    type.Field("uiTextTitle", &UICharacterQuest::uiTextTitle);
    type.Field("uiTextDescription", &UICharacterQuest::uiTextDescription);
    type.Field("uiTextRewardExp", &UICharacterQuest::uiTextRewardExp);
    type.Field("uiTextRewardGold", &UICharacterQuest::uiTextRewardGold);
    type.Field("uiTextRewardStatPoints", &UICharacterQuest::uiTextRewardStatPoints);
    type.Field("uiTextRewardSkillPoints", &UICharacterQuest::uiTextRewardSkillPoints);
    type.Field("uiRewardItemDialog", &UICharacterQuest::uiRewardItemDialog);
    type.Field("uiRewardItemPrefab", &UICharacterQuest::uiRewardItemPrefab);
    type.Field("showRewardItemList", &UICharacterQuest::showRewardItemList);
    type.Field("uiRewardItemRoot", &UICharacterQuest::uiRewardItemRoot);
    type.Field("uiRewardItemContainer", &UICharacterQuest::uiRewardItemContainer);
    type.Field("showSelectableRewardItemList", &UICharacterQuest::showSelectableRewardItemList);
    type.Field("uiSelectableRewardItemRoot", &UICharacterQuest::uiSelectableRewardItemRoot);
    type.Field("uiSelectableRewardItemContainer", &UICharacterQuest::uiSelectableRewardItemContainer);
    type.Field("showRandomRewardItemList", &UICharacterQuest::showRandomRewardItemList);
    type.Field("uiRandomRewardItemRoot", &UICharacterQuest::uiRandomRewardItemRoot);
    type.Field("uiRandomRewardItemContainer", &UICharacterQuest::uiRandomRewardItemContainer);
    type.Field("showRewardCurrencies", &UICharacterQuest::showRewardCurrencies);
    type.Field("uiRewardCurrencies", &UICharacterQuest::uiRewardCurrencies);
    type.Field("showQuestTaskList", &UICharacterQuest::showQuestTaskList);
    type.Field("uiQuestTaskRoot", &UICharacterQuest::uiQuestTaskRoot);
    type.Field("uiQuestTaskPrefab", &UICharacterQuest::uiQuestTaskPrefab);
    type.Field("uiQuestTaskContainer", &UICharacterQuest::uiQuestTaskContainer);
    type.Field("toggleQuestTracking", &UICharacterQuest::toggleQuestTracking);
    type.Field("questOnGoingStatusObjects", &UICharacterQuest::questOnGoingStatusObjects);
    type.Field("questTasksCompleteStatusObjects", &UICharacterQuest::questTasksCompleteStatusObjects);
    type.Field("questCompleteStatusObjects", &UICharacterQuest::questCompleteStatusObjects);
    type.Field("questIsTrackingObjects", &UICharacterQuest::questIsTrackingObjects);
    type.Field("questIsNotTrackingObjects", &UICharacterQuest::questIsNotTrackingObjects);
    // The single objects are exposed beside the lists of nearly the same name; OnCreate moves them
    // into those lists, and the drawing code reads only the lists.
    type.Field("questOnGoingStatusObject", &UICharacterQuest::questOnGoingStatusObject);
    type.Field("questTasksCompleteStatusObject", &UICharacterQuest::questTasksCompleteStatusObject);
    type.Field("questCompleteStatusObject", &UICharacterQuest::questCompleteStatusObject);
    type.Field("questIsTrackingObject", &UICharacterQuest::questIsTrackingObject);
    type.Field("questIsNotTrackingObject", &UICharacterQuest::questIsNotTrackingObject);
    type.Operation("OnToggleTracking", &UICharacterQuest::OnToggleTracking);
}

void UICharacterQuest::OnCreate() {
    UIDataForCharacter::OnCreate();
    // Moves a single object into its list unless it is there already, then clears the single
    // field. With single A and list {B} the list becomes {B, A}; with list {A, B} it stays as it
    // is. An unset single adds nothing.
    const auto migrate = [](Ref<SceneObject>& single, std::vector<Ref<SceneObject>>& list) {
        if (single && std::ranges::find(list, single) == list.end())
            list.push_back(single);
        single = nullptr;
    };
    migrate(questOnGoingStatusObject, questOnGoingStatusObjects);
    migrate(questTasksCompleteStatusObject, questTasksCompleteStatusObjects);
    migrate(questCompleteStatusObject, questCompleteStatusObjects);
    migrate(questIsTrackingObject, questIsTrackingObjects);
    migrate(questIsNotTrackingObject, questIsNotTrackingObjects);
}

// Prefab and container are read only when the list is created, so changing those fields later does
// not reach an existing list. An unset prefab is passed on as null.
UIList& UICharacterQuest::CacheTaskList() {
    if (!_taskList) {
        _taskList = AddComponent<UIList>();
        _taskList->uiPrefab = uiQuestTaskPrefab ? &uiQuestTaskPrefab->Owner() : nullptr;
        _taskList->uiContainer = uiQuestTaskContainer;
    }
    return *_taskList;
}

// The caller's field is taken by reference and filled on the first call, so one method serves the
// three reward lists. They share the prefab and differ in their container, which later calls
// ignore.
UIList& UICharacterQuest::CacheRewardList(Ref<UIList>& list, SceneObject* container) {
    if (!list) {
        list = AddComponent<UIList>();
        list->uiPrefab = uiRewardItemPrefab ? &uiRewardItemPrefab->Owner() : nullptr;
        list->uiContainer = container;
    }
    return *list;
}

// One manager in single mode serves all three reward lists, so picking a random reward also
// replaces a pick among the fixed ones. It is created on demand because both OnEnable and
// UpdateData need it, whichever runs first.
UICharacterItemSelectionManager& UICharacterQuest::CacheRewardSelectionManager() {
    if (!_rewardSelectionManager) {
        _rewardSelectionManager = AddComponent<UICharacterItemSelectionManager>();
        _rewardSelectionManager->selectionMode = UISelectionMode::SelectSingle;
    }
    return *_rewardSelectionManager;
}

void UICharacterQuest::OnEnable() {
    UIDataForCharacter::OnEnable();
    UICharacterItemSelectionManager& manager = CacheRewardSelectionManager();
    manager.eventOnSelected.Add(this, &UICharacterQuest::OnSelectRewardItem);
    manager.eventOnDeselected.Add(this, &UICharacterQuest::OnDeselectRewardItem);
    if (uiRewardItemDialog)
        uiRewardItemDialog->onHide.Add(this, &UICharacterQuest::OnRewardItemDialogHide);
}

void UICharacterQuest::OnDisable() {
    UIDataForCharacter::OnDisable();
    if (uiRewardItemDialog)
        uiRewardItemDialog->onHide.Remove(this, &UICharacterQuest::OnRewardItemDialogHide);
    CacheRewardSelectionManager().DeselectSelectedUI();
}

// An entry without an item, or with an empty slot, is deselected again at once, so the dialog
// never opens on it from here.
void UICharacterQuest::OnSelectRewardItem(UICharacterItem* ui) {
    if (!ui->GetCharacterItem() || IsEmptySlot(ui->GetCharacterItem()))
        return CacheRewardSelectionManager().DeselectSelectedUI();
    if (!uiRewardItemDialog)
        return;
    uiRewardItemDialog->selectionManager = &CacheRewardSelectionManager();
    // The owner is the character this view was given, or the playing character when there is none.
    uiRewardItemDialog->Setup(ui->Data(), Character() ? Character() : GameSession::PlayingCharacter(),
                              ui->IndexOfData());
    uiRewardItemDialog->Show();
}

void UICharacterQuest::OnDeselectRewardItem(UICharacterItem*) {
    if (!uiRewardItemDialog)
        return;
    // The handler is taken off around Hide. Otherwise hiding would call OnRewardItemDialogHide,
    // which would ask for another deselection in the middle of this one.
    uiRewardItemDialog->onHide.Remove(this, &UICharacterQuest::OnRewardItemDialogHide);
    uiRewardItemDialog->Hide();
    uiRewardItemDialog->onHide.Add(this, &UICharacterQuest::OnRewardItemDialogHide);
}

// The way back from the dialog: when the player closes it, the selection is cleared, which leads
// to OnDeselectRewardItem.
void UICharacterQuest::OnRewardItemDialogHide() {
    CacheRewardSelectionManager().DeselectSelectedUI();
}

// Fills one reward list from pairs of item and amount. The root is shown only if the list is
// wanted and has items, so an empty section leaves no heading behind. An empty but wanted list
// still goes through Generate, while an unwanted one returns before its component is created.
void UICharacterQuest::ShowRewards(Ref<UIList>& list, SceneObject* container, SceneObject* root, bool show,
                                   const std::vector<std::pair<BaseItem*, int32_t>>& items) {
    SetActive(root, show && !items.empty());
    if (!show || !GetQuest())
        return;
    UICharacterItemSelectionManager& manager = CacheRewardSelectionManager();
    CacheRewardList(list, container)
        .Generate(items, [&](int, const std::pair<BaseItem*, int32_t>& reward, SceneObject* entry) {
            UICharacterItem* ui = entry ? entry->GetComponent<UICharacterItem>() : nullptr;
            // A row without the expected component, or a reward without an item, is neither filled
            // nor registered for selection.
            if (!ui || !reward.first)
                return;
            // A reward is no item of the bag: its view must not act on the bag's slots.
            ui->Setup(
                UICharacterItemData(CharacterItem::Create(*reward.first, 1, reward.second), 1, InventoryType::Unknow),
                GameSession::PlayingCharacter(), -1);
            ui->Show();
            // Registering the row lets the shared manager select it, which is how a click on it
            // reaches OnSelectRewardItem.
            manager.Add(ui);
        });
}

void UICharacterQuest::UpdateData() {
    const CharacterQuestPtr& record = Data();
    const Quest* quest = GetQuest();
    const IPlayerCharacterData* character = GameSession::PlayingCharacter();
    const bool isComplete = record && record->isComplete;
    const bool isTracking = record && record->isTracking;
    bool hasCompleteAfterTalkedTask = false;
    // The last argument is an output. It keeps its false when the record or the character is
    // missing, because the call is then skipped and the tasks count as not done.
    const bool isAllTasksDone = record && character && record->IsAllTasksDone(*character, hasCompleteAfterTalkedTask);

    // A quest that is handed in by talking stays on its way until the talk.
    const UILocaleKeySetting& titleFormat = isComplete ? formatKeyTitleComplete
                                            : isAllTasksDone && !hasCompleteAfterTalkedTask
                                                ? formatKeyTitleTasksComplete
                                                : formatKeyTitleOnGoing;
    SetText(uiTextTitle, titleFormat.Format(quest ? quest->Title() : LanguageManager::GetUnknowTitle()));
    SetText(uiTextDescription,
            formatKeyDescription.Format(quest ? quest->Description() : LanguageManager::GetUnknowDescription()));
    SetText(uiTextRewardExp, formatKeyRewardExp.Format(Text::Number(quest ? quest->rewardExp : 0, "N0")));
    SetText(uiTextRewardGold, formatKeyRewardGold.Format(Text::Number(quest ? quest->rewardGold : 0, "N0")));
    SetText(uiTextRewardStatPoints,
            formatKeyRewardStatPoints.Format(Text::Number(quest ? quest->rewardStatPoints : 0, "N0")));
    SetText(uiTextRewardSkillPoints,
            formatKeyRewardSkillPoints.Format(Text::Number(quest ? quest->rewardSkillPoints : 0, "N0")));

    // Cleared once, before all three lists add their rows. Clearing inside ShowRewards instead
    // would drop the rows that the lists before it had just registered.
    CacheRewardSelectionManager().Clear();
    // Brings the different reward types to the pairs that ShowRewards takes; amountOf says which
    // number of a reward is shown.
    const auto amounts = [](const auto& rewards, auto amountOf) {
        std::vector<std::pair<BaseItem*, int32_t>> items;
        for (const auto& reward : rewards)
            items.emplace_back(reward.item, amountOf(reward));
        return items;
    };
    const auto amount = [](const ItemAmount& reward) { return reward.amount; };
    const std::vector<std::pair<BaseItem*, int32_t>> none;
    ShowRewards(_rewardItemList, uiRewardItemContainer, uiRewardItemRoot, quest && showRewardItemList,
                quest ? amounts(quest->rewardItems, amount) : none);
    ShowRewards(_selectableRewardItemList, uiSelectableRewardItemContainer, uiSelectableRewardItemRoot,
                quest && showSelectableRewardItemList, quest ? amounts(quest->selectableRewardItems, amount) : none);
    // A random reward is shown with the most it can give: with a maxAmount of 5 the row shows 5.
    ShowRewards(
        _randomRewardItemList, uiRandomRewardItemContainer, uiRandomRewardItemRoot, quest && showRandomRewardItemList,
        quest ? amounts(quest->randomRewardItems, [](const ItemRandomByWeight& reward) { return reward.maxAmount; })
              : none);
    CacheRewardSelectionManager().DeselectSelectedUI();
    if (uiRewardCurrencies) {
        // The view is hidden when currencies are not wanted, and its data is then left alone.
        // Without a quest it gets an empty set, so no amounts of an earlier quest remain.
        uiRewardCurrencies->SetVisible(showRewardCurrencies);
        if (showRewardCurrencies)
            uiRewardCurrencies->SetData(quest ? quest->CacheRewardCurrencies() : CurrencyAmounts());
    }

    // Only the frame of the task list is switched here; UpdateUI makes the rows.
    SetActive(uiQuestTaskRoot, quest && showQuestTaskList && !quest->tasks.empty());

    // Exactly one of the three states holds. A complete record shows the complete objects even if
    // its tasks also count as done; tasks done without completion shows the second group; anything
    // else is on its way.
    SetActive(questOnGoingStatusObjects, !isComplete && !isAllTasksDone);
    SetActive(questTasksCompleteStatusObjects, isAllTasksDone && !isComplete);
    SetActive(questCompleteStatusObjects, isComplete);
    SetActive(questIsTrackingObjects, isTracking);
    SetActive(questIsNotTrackingObjects, !isTracking);
    if (toggleQuestTracking)
        toggleQuestTracking->SetIsOnWithoutNotify(isTracking);
}

// Kept apart from UpdateData because progress depends on the character's present state as well as
// on the record. Without a quest, a character or the wish to show tasks, the rows are left as they
// are.
void UICharacterQuest::UpdateUI() {
    const Quest* quest = GetQuest();
    const IPlayerCharacterData* character = GameSession::PlayingCharacter();
    if (!quest || !showQuestTaskList || !character)
        return;
    std::vector<UIQuestTaskData> tasks;
    // The index ties a task to its progress: the task at index 2 gets the progress asked for with
    // 2, so the order of quest->tasks must be kept.
    for (int index = 0; index < Count(quest->tasks); ++index)
        tasks.push_back({quest->tasks[index], Data()->GetProgress(*character, index).progress});
    CacheTaskList().Generate(tasks, [](int, const UIQuestTaskData& task, SceneObject* entry) {
        if (UIQuestTask* ui = entry ? entry->GetComponent<UIQuestTask>() : nullptr) {
            ui->SetData(task);
            ui->Show();
        }
    });
}

// Sends the quest's dataId and the wanted state. The record is not changed here, so the tracking
// objects keep their state until UpdateData runs with a changed record. Without a character or a
// record nothing is sent.
void UICharacterQuest::OnToggleTracking(bool isOn) {
    BasePlayerCharacterEntity* character = GameSession::PlayingCharacterEntity();
    if (character && Data())
        character->CallServerChangeQuestTracking(Data()->dataId, isOn);
}

} // namespace Orvane
