/*
 * Turns list events of the playing character into messages about quests. Setup takes a silent
 * picture of the quests in comparingQuests and subscribes to the quest and item events; each
 * handler then compares the new state with that picture, shows what differs and stores the new
 * state. The picture matches the quest list by position, so a handler that finds the two out of
 * step calls Setup again instead of guessing. Kill and talk tasks are told from quest events,
 * collect tasks from item events.
 */
#include "ui/social/quests/UIQuestNotificationManager.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/items/BaseItem.h"
#include "records/rules/ItemStacks.h"
#include "ui/shell/hud/UIGameMessageHandler.h"
#include "world/quests/Quest.h"

namespace Orvane {

namespace {

using Record = UIQuestNotificationManager::QuestRecord;

// Task records stand in the order of the quest's tasks, so one index serves both. A quest that is
// not registered gets a record without tasks, which still holds its place in the picture.
Record MakeRecord(const CharacterQuest& entry, const IPlayerCharacterData& character) {
    Record record{.dataId = entry.dataId, .isComplete = entry.isComplete};
    if (const Quest* quest = entry.GetQuest()) {
        for (int index = 0; index < Count(quest->tasks); ++index) {
            const QuestTaskProgress progress = entry.GetProgress(character, index);
            record.tasks.push_back({progress.progress, progress.isComplete});
        }
    }
    return record;
}

std::string QuestTitle(const CharacterQuest& entry) {
    const Quest* quest = entry.GetQuest();
    return quest ? quest->Title() : LanguageManager::GetUnknowTitle();
}

} // namespace

void UIQuestNotificationManager::Describe(TypeBuilder<UIQuestNotificationManager>& type) {
    type.Field("formatKeyQuestAccept", &UIQuestNotificationManager::formatKeyQuestAccept);
    type.Field("formatKeyQuestTaskUpdateKillMonster", &UIQuestNotificationManager::formatKeyQuestTaskUpdateKillMonster);
    type.Field("formatKeyQuestTaskUpdateKillMonsterComplete",
               &UIQuestNotificationManager::formatKeyQuestTaskUpdateKillMonsterComplete);
    type.Field("formatKeyQuestTaskUpdateCollectItem", &UIQuestNotificationManager::formatKeyQuestTaskUpdateCollectItem);
    type.Field("formatKeyQuestTaskUpdateCollectItemComplete",
               &UIQuestNotificationManager::formatKeyQuestTaskUpdateCollectItemComplete);
    type.Field("formatKeyQuestTaskUpdateTalkToNpc", &UIQuestNotificationManager::formatKeyQuestTaskUpdateTalkToNpc);
    type.Field("formatKeyQuestTaskUpdateTalkToNpcComplete",
               &UIQuestNotificationManager::formatKeyQuestTaskUpdateTalkToNpcComplete);
    type.Field("formatKeyQuestComplete", &UIQuestNotificationManager::formatKeyQuestComplete);
    type.Field("questAcceptMessagePrefab", &UIQuestNotificationManager::questAcceptMessagePrefab);
    type.Field("questTaskUpdateMessagePrefab", &UIQuestNotificationManager::questTaskUpdateMessagePrefab);
    type.Field("questCompleteMessagePrefab", &UIQuestNotificationManager::questCompleteMessagePrefab);
    type.Field("messageHandler", &UIQuestNotificationManager::messageHandler);
    type.Field("delayBeforeShowingMessages", &UIQuestNotificationManager::delayBeforeShowingMessages);
    type.Operation("Setup", &UIQuestNotificationManager::Setup);
    type.Operation("Desetup", &UIQuestNotificationManager::Desetup);
}

void UIQuestNotificationManager::OnCreate() {
    // Unscaled time goes on while the game is paused or slowed, so the quiet period lasts the same
    // in real seconds.
    awakenTime = static_cast<float>(Engine::Time::UnscaledNow());
}

void UIQuestNotificationManager::Setup() {
    // Emptied before the character is looked up, so that without a character no old picture stays
    // behind. Whatever the quests hold now counts as already told: no message comes from here.
    comparingQuests.clear();
    BasePlayerCharacterEntity* character = GameSession::PlayingCharacterEntity();
    if (!character)
        return;
    for (const CharacterQuestPtr& entry : character->Quests())
        comparingQuests.push_back(MakeRecord(*entry, *character));
    // Adding twice changes nothing, so activating again does not announce twice.
    character->onQuestsOperation.Add(this, &UIQuestNotificationManager::OnQuestsOperation);
    character->onNonEquipItemsOperation.Add(this, &UIQuestNotificationManager::OnNonEquipItemsOperation);
}

void UIQuestNotificationManager::Desetup() {
    if (BasePlayerCharacterEntity* character = GameSession::PlayingCharacterEntity()) {
        character->onQuestsOperation.Remove(this, &UIQuestNotificationManager::OnQuestsOperation);
        character->onNonEquipItemsOperation.Remove(this, &UIQuestNotificationManager::OnNonEquipItemsOperation);
    }
}

void UIQuestNotificationManager::ShowMessage(const TextWrapper* prefab, const std::string& text) const {
    // A message that comes too early is dropped, not kept for later. With a delay of 1, one at 0.4
    // seconds is lost and one at 1.0 is shown. Callers store the new state either way, so a
    // dropped change is not told again.
    if (!messageHandler || Engine::Time::UnscaledNow() - awakenTime < delayBeforeShowingMessages)
        return;
    if (TextWrapper* message = messageHandler->AddMessage(prefab))
        message->SetText(text);
}

void UIQuestNotificationManager::OnQuestsOperation(Engine::ListOperation operation, int index) {
    using enum Engine::ListOperation;
    BasePlayerCharacterEntity* character = GameSession::PlayingCharacterEntity();
    if (!character)
        return;
    const auto& quests = character->Quests();
    // The picture follows the list by position, so anything that it cannot place is looked at afresh.
    if (!quests.HasIndex(index) && operation != Clear && operation != RemoveAt && operation != RemoveFirst &&
        operation != RemoveLast)
        return Setup();
    switch (operation) {
    case Add:
    case Insert:
    case AddInitial:
        // An index equal to the size appends. With two records, index 2 goes to the end, while
        // index 3 would leave a gap and has the picture taken again.
        if (index > Count(comparingQuests))
            return Setup();
        // Quests that arrive with the initial data are recorded without a message, as the player
        // did not just take them.
        if (operation != AddInitial)
            ShowMessage(questAcceptMessagePrefab, formatKeyQuestAccept.Format(QuestTitle(*quests[index])));
        comparingQuests.insert(comparingQuests.begin() + index, MakeRecord(*quests[index], *character));
        break;
    case Clear:
        comparingQuests.clear();
        break;
    case RemoveAt:
        // Checked against the picture and not the quest list, since it is the picture that is
        // erased from.
        if (!HasIndex(comparingQuests, index))
            return Setup();
        comparingQuests.erase(comparingQuests.begin() + index);
        break;
    case RemoveFirst:
        if (!comparingQuests.empty())
            comparingQuests.erase(comparingQuests.begin());
        break;
    case RemoveLast:
        if (!comparingQuests.empty())
            comparingQuests.pop_back();
        break;
    case Set:
    case Dirty:
        if (!HasIndex(comparingQuests, index))
            return Setup();
        CompareQuest(index);
        break;
    }
}

// Needs a playing character and an index that is valid in both the quest list and the picture;
// OnQuestsOperation checks these before it calls.
void UIQuestNotificationManager::CompareQuest(int index) {
    BasePlayerCharacterEntity& character = *GameSession::PlayingCharacterEntity();
    const CharacterQuest& entry = *character.Quests()[index];
    Record& record = comparingQuests[index];
    if (record.isComplete != entry.isComplete) {
        // A repeatable quest that is taken again is told as a new one.
        if (entry.isComplete)
            ShowMessage(questCompleteMessagePrefab, formatKeyQuestComplete.Format(QuestTitle(entry)));
        else
            ShowMessage(questAcceptMessagePrefab, formatKeyQuestAccept.Format(QuestTitle(entry)));
        // The whole record is replaced, so task changes that came together with the completion or
        // the new start get no message of their own, and a quest taken again is compared from its
        // new counts.
        record = MakeRecord(entry, character);
        return;
    }
    const Quest* quest = entry.GetQuest();
    if (entry.isComplete || !quest)
        return;
    // Keeps the index below within range whatever the record held. Added entries start at progress
    // 0 and not complete, so a task still at that state stays quiet.
    record.tasks.resize(quest->tasks.size());
    for (int taskIndex = 0; taskIndex < Count(quest->tasks); ++taskIndex) {
        const QuestTaskProgress progress = entry.GetProgress(character, taskIndex);
        QuestTaskRecord& task = record.tasks[taskIndex];
        if (task.progress == progress.progress && task.isComplete == progress.isComplete)
            continue;
        // The wording follows the count and not the isComplete flag: 4 of 5 takes the ongoing
        // text, 5 of 5 the complete one.
        const bool below = progress.progress < progress.targetProgress;
        const auto text = [&](const UILocaleKeySetting& going, const UILocaleKeySetting& done) {
            return (below ? going : done).Format(progress.targetTitle, progress.progress, progress.targetProgress);
        };
        switch (quest->tasks[taskIndex].taskType) {
        case QuestTaskType::KillMonster:
            ShowMessage(questTaskUpdateMessagePrefab,
                        text(formatKeyQuestTaskUpdateKillMonster, formatKeyQuestTaskUpdateKillMonsterComplete));
            break;
        case QuestTaskType::TalkToNpc:
            ShowMessage(questTaskUpdateMessagePrefab,
                        text(formatKeyQuestTaskUpdateTalkToNpc, formatKeyQuestTaskUpdateTalkToNpcComplete));
            break;
        // Collect tasks get their messages from OnNonEquipItemsOperation. Their new state is still
        // stored below, like that of the other types.
        default:
            break;
        }
        task = {progress.progress, progress.isComplete};
    }
}

// The index of the changed stack is not used: one item can count for several quests, so the tasks
// are checked by their totals.
void UIQuestNotificationManager::OnNonEquipItemsOperation(Engine::ListOperation operation, int) {
    using enum Engine::ListOperation;
    BasePlayerCharacterEntity* character = GameSession::PlayingCharacterEntity();
    if (!character)
        return;
    const auto& quests = character->Quests();
    // With different sizes the positions no longer match, and a record could be compared with the
    // wrong quest.
    if (quests.Count() != Count(comparingQuests))
        return Setup();
    // Set and Dirty count as gains whichever way the stack changed. Initial items are in neither
    // group, so they are passed over without a message.
    const bool gained = operation == Add || operation == Insert || operation == Set || operation == Dirty;
    const bool lost =
        operation == Clear || operation == RemoveAt || operation == RemoveFirst || operation == RemoveLast;
    if (!gained && !lost)
        return;
    for (int questIndex = 0; questIndex < quests.Count(); ++questIndex) {
        const CharacterQuest& entry = *quests[questIndex];
        const Quest* quest = entry.GetQuest();
        if (entry.isComplete || !quest)
            continue;
        std::vector<QuestTaskRecord>& tasks = comparingQuests[questIndex].tasks;
        tasks.resize(quest->tasks.size());
        for (int taskIndex = 0; taskIndex < Count(quest->tasks); ++taskIndex) {
            const QuestTask& task = quest->tasks[taskIndex];
            if (task.taskType != QuestTaskType::CollectItem || !task.itemAmount.item)
                continue;
            // A loss is stored but not told, so that winning the items back is seen as a change.
            // If a task for 5 falls from 5 to 3, the record becomes 3 and not complete; a return
            // to 5 then differs from it and is announced.
            if (lost) {
                // Only the first collect task is brought up to date when items go; the rest wait for the next gain.
                const int32_t count = CountNonEquipItems(*character, task.itemAmount.item->DataId());
                tasks[taskIndex] = {count, count >= task.itemAmount.amount};
                break;
            }
            const QuestTaskProgress progress = entry.GetProgress(*character, taskIndex);
            if (tasks[taskIndex].progress != progress.progress || tasks[taskIndex].isComplete != progress.isComplete) {
                const auto& format = progress.progress < progress.targetProgress
                                         ? formatKeyQuestTaskUpdateCollectItem
                                         : formatKeyQuestTaskUpdateCollectItemComplete;
                ShowMessage(questCompleteMessagePrefab,
                            format.Format(progress.targetTitle, progress.progress, progress.targetProgress));
            }
            tasks[taskIndex] = {progress.progress, progress.isComplete};
        }
    }
}

} // namespace Orvane
