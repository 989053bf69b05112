/*
 * Keeps the player's quest list, from accepting and tracking through kill counts to completion and
 * its rewards. Entries are shared pointers that are changed in place and then written back with
 * Set, which is how the list learns of the change. Completion runs in two halves: a row of checks
 * that can refuse without having changed anything, then the payment, the rewards and the closing
 * of the entry. A finished quest that cannot be repeated stays in the list and so bars its own
 * second acceptance.
 */
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "combat/rules/BaseGameplayRule.h"
#include "core/localization/UITextKeys.h"
#include "core/random/WeightedRandomizer.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Faction.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/upgrades/Price.h"
#include "network/handlers/IServerGameMessageHandlers.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "world/quests/Quest.h"

namespace Orvane {
namespace {

/// The chosen one, a drawn one, and the fixed ones.
std::vector<ItemAmount> DrawRewardItems(const Quest& quest, uint8_t selectedRewardIndex) {
    // selectedRewardIndex must fit selectableRewardItems unless that list is empty; CompleteQuest
    // checks this first.
    std::vector<ItemAmount> items;
    if (!quest.selectableRewardItems.empty())
        items.push_back(quest.selectableRewardItems[selectedRewardIndex]);
    WeightTable<ItemRandomByWeight> table;
    FillWeightTable(
        quest.randomRewardItems, [](const ItemRandomByWeight& entry) { return entry.item && entry.maxAmount > 0; },
        table);
    // At most one entry is drawn, and a draw without an item adds nothing.
    if (const ItemRandomByWeight drawn = WeightedRandomizer(table).TakeOne(); drawn.item)
        items.push_back({drawn.item, DrawItemAmount(drawn.minAmount, drawn.maxAmount)});
    items.insert(items.end(), quest.rewardItems.begin(), quest.rewardItems.end());
    return items;
}

std::vector<ItemAmount> ItemsToHandIn(const Quest& quest) {
    std::vector<ItemAmount> items;
    for (const QuestTask& task : quest.tasks) {
        // Items of a task marked doNotDecreaseItemsOnQuestComplete must be owned, but stay with
        // the player.
        if (task.taskType == QuestTaskType::CollectItem && !task.doNotDecreaseItemsOnQuestComplete)
            items.push_back(task.itemAmount);
    }
    return items;
}

} // namespace

// Gives -1 also for a listed quest whose definition is not loaded, so callers that get an index
// can rely on GetQuest.
int BasePlayerCharacterEntity::IndexOfKnownQuest(int32_t questDataId) const {
    return GameInstance::Quests.contains(questDataId) ? IndexOfQuest(*this, questDataId) : -1;
}

void BasePlayerCharacterEntity::ChangeQuestTracking(int32_t questDataId, bool isTracking) {
    if (const int index = IndexOfKnownQuest(questDataId); index >= 0) {
        _quests[index]->isTracking = isTracking;
        _quests.Set(index, _quests[index]);
    }
}

void BasePlayerCharacterEntity::AcceptQuest(int32_t questDataId) {
    const Quest* quest = ValueOr(GameInstance::Quests, questDataId);
    // Finds completed entries as well as running ones.
    if (!quest || IndexOfQuest(*this, questDataId) >= 0)
        return;
    // Rivals that are already complete stay, because AbandonQuest passes over them.
    for (const Quest* rival : quest->abandonQuests) {
        if (rival)
            AbandonQuest(rival->DataId());
    }
    _quests.Add(CharacterQuest::Create(*quest));
}

void BasePlayerCharacterEntity::AbandonQuest(int32_t questDataId) {
    if (const int index = IndexOfKnownQuest(questDataId); index >= 0 && !_quests[index]->isComplete)
        _quests.RemoveAt(index);
}

bool BasePlayerCharacterEntity::CompleteQuest(int32_t questDataId, uint8_t selectedRewardIndex) {
    const auto refuse = [this](UITextKeys reason) {
        SendGameMessage(reason);
        return false;
    };
    const int index = IndexOfKnownQuest(questDataId);
    // A pointer of its own keeps the entry alive when the list changes during the rewards.
    const CharacterQuestPtr entry = index >= 0 ? _quests[index] : nullptr;
    if (!entry || entry->isComplete || !entry->IsAllTasksDone(*this))
        return false;
    if (const UITextKeys refusal = HoldingsRefusal(); refusal != UITextKeys::NONE)
        return refuse(refusal);
    const Quest& quest = *entry->GetQuest();
    // Without selectable rewards the index is ignored, whatever its value.
    if (!quest.selectableRewardItems.empty() && !HasIndex(quest.selectableRewardItems, selectedRewardIndex))
        return refuse(UITextKeys::UI_ERROR_INVALID_ITEM_INDEX);
    // Drawn once and passed on, so that the items weighed here are the very ones given below.
    const std::vector<ItemAmount> items = DrawRewardItems(quest, selectedRewardIndex);
    if (IncreasingItemsWillOverwhelming(*this, items))
        return refuse(UITextKeys::UI_ERROR_WILL_OVERWHELMING);
    // Each task counts the bag on its own, but two tasks for one item must both be paid.
    const std::vector<ItemAmount> collected = ItemsToHandIn(quest);
    // With tasks for 3 and 5 of one item, a bag of 5 satisfies each task, yet 8 are to be handed
    // in.
    if (!HasMaterials(*this, collected))
        return refuse(UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS);

    // From here on nothing refuses, so any new check belongs above this line.
    DecreaseItems(*this, collected);
    GiveQuestRewards(quest, items);
    // A repeatable quest is then removed, which lets AcceptQuest take it again.
    entry->isComplete = true;
    // A listener to the rewards may have changed the list.
    if (const int place = IndexOfQuest(*this, questDataId); place >= 0 && quest.canRepeat)
        _quests.RemoveAt(place);
    else if (place >= 0)
        _quests.Set(place, entry);
    return true;
}

void BasePlayerCharacterEntity::GiveQuestRewards(const Quest& quest, std::span<const ItemAmount> items) {
    const Reward reward = CurrentGameplayRule()->MakeQuestReward(quest);
    IncreaseItems(*this, items, [this](const CharacterItemPtr& item) {
        if (IServerGameMessageHandlers* notices = GameInstance::ServerGameMessageHandlers)
            notices->NotifyRewardItem(ConnectionId(), RewardGivenType::Quest, item->dataId, item->amount);
    });
    FillEmptySlots(*this);
    // The resets come before the points are granted below, so the quest's own points are not
    // caught up in them.
    if (quest.resetAttributes)
        ResetAttributes(*this);
    if (quest.resetSkills)
        ResetSkills(*this);
    if (quest.changeCharacterClass)
        SetDataId(quest.changeCharacterClass->DataId());
    if (quest.changeCharacterFaction)
        SetFactionId(quest.changeCharacterFaction->DataId());
    RewardExp(reward, 1, RewardGivenType::Quest);
    RewardCurrencies(reward, 1, RewardGivenType::Quest);
    // The current value is read here, after the resets and the experience, so any points those
    // have given are kept.
    SetStatPoint(StatPoint() + static_cast<float>(quest.rewardStatPoints));
    SetSkillPoint(SkillPoint() + static_cast<float>(quest.rewardSkillPoints));
}

void BasePlayerCharacterEntity::OnKillMonster(const BaseMonsterCharacterEntity* monster) {
    if (!IsServer() || !monster)
        return;
    for (int index = 0; index < _quests.Count(); ++index) {
        // Just the entries that the kill has changed are written back.
        if (_quests[index]->AddKillMonster(*monster, 1))
            _quests.Set(index, _quests[index]);
    }
}

} // namespace Orvane
