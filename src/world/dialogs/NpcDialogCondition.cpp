/*
 * Decides whether a character meets a condition set in content. IsPass rejects a missing
 * character, waits only for a condition asset, and leaves the other types to IsPassAtOnce, which
 * answers from the character's present state. AllPass joins several such answers into one.
 */
#include "world/dialogs/NpcDialogCondition.h"

#include "gamedata/characters/Faction.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "world/quests/Quest.h"

namespace Orvane {

void TestNpcConditionCallback::Describe(TypeBuilder<TestNpcConditionCallback>& type) {
    // The name under which content can choose this operation as a callback.
    type.Operation("Test", &TestNpcConditionCallback::Test);
}

bool TestNpcConditionCallback::Test(const std::string& id) {
    Log::Info("TestNpcConditionCallback", "Test callback: {}", id);
    return true;
}

void NpcDialogCondition::Describe(TypeBuilder<NpcDialogCondition>& type) {
    type.Field("conditionType", &NpcDialogCondition::conditionType);
    type.Field("playerCharacter", &NpcDialogCondition::playerCharacter);
    type.Field("faction", &NpcDialogCondition::faction);
    type.Field("quest", &NpcDialogCondition::quest);
    type.Field("level", &NpcDialogCondition::level);
    type.Field("customConditionAsset", &NpcDialogCondition::customConditionAsset);
    type.Field("customConditionCallback", &NpcDialogCondition::customConditionCallback);
}

Task<bool> NpcDialogCondition::IsPass(Ref<IPlayerCharacterData> character) const {
    if (!character)
        co_return false;
    if (conditionType == NpcDialogConditionType::CustomByAsset)
        co_return customConditionAsset&& co_await customConditionAsset->IsPass(character);
    co_return IsPassAtOnce(*character);
}

bool NpcDialogCondition::IsPassAtOnce(const IPlayerCharacterData& character) const {
    // Without a quest set, or without an entry for it, entry stays null. QuestNotStarted then
    // passes and the other quest conditions fail.
    const int index = quest ? IndexOfQuest(character, quest->DataId()) : -1;
    const CharacterQuest* entry = index >= 0 ? character.Quests()[index].get() : nullptr;
    switch (conditionType) {
    case NpcDialogConditionType::LevelMoreThanOrEqual:
        // Both level bounds are inclusive: with level 10, a character of level 10 passes either
        // condition.
        return character.Level() >= level;
    case NpcDialogConditionType::LevelLessThanOrEqual:
        return character.Level() <= level;
    case NpcDialogConditionType::QuestNotStarted:
        return !entry;
    case NpcDialogConditionType::QuestOngoing:
        return entry && !entry->isComplete;
    case NpcDialogConditionType::QuestTasksCompleted:
        // A narrower case of QuestOngoing: a quest with its tasks done but not yet handed in
        // passes both, and once it is complete it passes neither.
        return entry && !entry->isComplete && entry->IsAllTasksDone(character);
    case NpcDialogConditionType::QuestCompleted:
        return entry && entry->isComplete;
    case NpcDialogConditionType::FactionIs:
        return faction && faction->DataId() == character.FactionId();
    case NpcDialogConditionType::PlayerCharacterIs:
        return playerCharacter && playerCharacter->DataId() == character.DataId();
    case NpcDialogConditionType::CustomByCallback:
        return customConditionCallback(character.Id());
    // A type without a case of its own does not hold the menu back.
    default:
        return true;
    }
}

Task<bool> AllPass(std::vector<Task<bool>> checks) {
    bool hasPassed = true;
    // Every check is awaited, even after one has failed, because &= does not stop early. Answers
    // of true, false, true give false; an empty list gives true.
    for (const Task<bool>& check : checks)
        hasPassed &= co_await check;
    co_return hasPassed;
}

} // namespace Orvane
