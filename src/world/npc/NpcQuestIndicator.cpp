/*
 * Keeps the mark above an NPC in step with the playing character. FollowPlayingCharacter moves the
 * event subscriptions from the previous character to the current one, and those events lead to
 * UpdateStatus. That coroutine lets one refresh run at a time and repeats it if something changed
 * meanwhile. RefreshMarkers asks the NPC three questions in order of priority and switches the
 * marker objects.
 */
#include "world/npc/NpcQuestIndicator.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "world/npc/NpcEntity.h"

namespace Orvane {
namespace {

/// The events after which an NPC may have something else to say.
void ForEachQuestEvent(BasePlayerCharacterEntity* character, auto action) {
    // Null when no character has been followed yet or none is playing. Adding and removing both go
    // through this list, so an event added here is also unsubscribed.
    if (!character)
        return;
    action(character->onLevelChange);
    action(character->onDataIdChange);
    action(character->onFactionIdChange);
    action(character->onNonEquipItemsOperation);
    action(character->onQuestsOperation);
}

void ShowMarker(SceneObject* marker, bool isShown) {
    if (marker)
        marker->SetActive(isShown);
}

} // namespace

void NpcQuestIndicator::Describe(TypeBuilder<NpcQuestIndicator>& type) {
    type.Field("haveTasksDoneQuestsIndicator", &NpcQuestIndicator::haveTasksDoneQuestsIndicator);
    type.Field("haveInProgressQuestsIndicator", &NpcQuestIndicator::haveInProgressQuestsIndicator);
    type.Field("haveNewQuestsIndicator", &NpcQuestIndicator::haveNewQuestsIndicator);
    type.Field("npcEntity", &NpcQuestIndicator::npcEntity);
}

Task<> NpcQuestIndicator::UpdateStatus() {
    // The request is noted before the test for a running update, so a caller that returns early is
    // still served by the loop below.
    _hasPendingUpdate = true;
    if (std::exchange(_isUpdating, true))
        co_return;
    const ScopeExit release = [this] { _isUpdating = false; };
    // The flag is cleared before the refresh, not after it. A request that arrives during the
    // await sets it again and the loop takes another turn; clearing it afterwards would lose that
    // request.
    while (std::exchange(_hasPendingUpdate, false) && npcEntity)
        co_await RefreshMarkers();
}

void NpcQuestIndicator::OnCreate() {
    if (!npcEntity)
        npcEntity = FindInParents<NpcEntity>();
    GameInstance::onSetPlayingCharacter.Add(this, &NpcQuestIndicator::FollowPlayingCharacter);
    // Called once by hand, for a character that was set before this component subscribed.
    FollowPlayingCharacter();
}

void NpcQuestIndicator::FollowPlayingCharacter() {
    // Unsubscribing must come before _previousEntity is overwritten, or the old character would go
    // on triggering updates.
    ForEachQuestEvent(_previousEntity, [this](auto& event) { event.RemoveAll(this); });
    _previousEntity = GameInstance::PlayingCharacterEntity();
    ForEachQuestEvent(_previousEntity, [this](auto& event) { event.Add(this, &NpcQuestIndicator::UpdateStatus); });
    UpdateStatus();
}

Task<> NpcQuestIndicator::RefreshMarkers() {
    // Later questions are skipped once an earlier one applies. If isDone is true, the other two
    // become false without a search and their markers are hidden.
    const bool isDone = co_await npcEntity->HaveTasksDoneQuests(_previousEntity);
    ShowMarker(haveTasksDoneQuestsIndicator, isDone);
    const bool isInProgress = !isDone && co_await npcEntity->HaveInProgressQuests(_previousEntity);
    ShowMarker(haveInProgressQuestsIndicator, isInProgress);
    const bool isNew = !isDone && !isInProgress && co_await npcEntity->HaveNewQuests(_previousEntity);
    ShowMarker(haveNewQuestsIndicator, isNew);
}

} // namespace Orvane
