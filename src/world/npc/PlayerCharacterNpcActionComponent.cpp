/*
 * Carries the conversation's messages between the owning client and the server. The CallServer
 * methods test what the caller can know, mostly that the character is alive, and then send; the
 * server checks again on arrival. The CallOwner methods do the same in the other direction. The
 * Target methods run on the owning client, where they turn data ids back into objects and raise
 * the events that the screens listen to.
 */
#include "world/npc/PlayerCharacterNpcActionComponent.h"

#include "engine/net/NetGameManager.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "world/dialogs/BaseNpcDialog.h"
#include "world/dialogs/BaseNpcDialogAction.h"
#include "world/npc/NpcEntity.h"

namespace Orvane {

bool PlayerCharacterNpcActionComponent::IsAlive() const {
    return !Entity()->IsDead();
}

// On a pure client _npc is set before the server answers, so Npc() can already be used while the
// request is under way. It is not undone if the server refuses.
bool PlayerCharacterNpcActionComponent::CallServerNpcActivate(uint32_t objectId) {
    if (!IsAlive() || !IsSpawned())
        return false;
    // A host's own client shares this with the server, which sets it once it has checked.
    if (!IsServer())
        _npc = Manager()->Objects().Find<NpcEntity>(objectId);
    return _npcActivate(objectId);
}

bool PlayerCharacterNpcActionComponent::CallServerSelectNpcDialogMenu(uint8_t menuIndex) {
    return IsAlive() && _selectNpcDialogMenu(menuIndex);
}

bool PlayerCharacterNpcActionComponent::CallServerHideNpcDialog() {
    return _hideNpcDialog();
}

bool PlayerCharacterNpcActionComponent::CallServerBuyNpcItem(int32_t index, int32_t amount) {
    // Stops amounts of zero or less before anything is sent. The upper limit, a full stack, is
    // tested by the server in Buy.
    return amount > 0 && IsAlive() && _buyNpcItem(index, amount);
}

bool PlayerCharacterNpcActionComponent::CallServerSelectQuestRewardItem(uint8_t index) {
    return IsAlive() && _selectQuestRewardItem(index);
}

bool PlayerCharacterNpcActionComponent::CallOwnerShowQuestRewardItemSelection(int32_t questDataId) {
    return IsAlive() && _showQuestRewardItemSelection(questDataId);
}

bool PlayerCharacterNpcActionComponent::CallOwnerShowNpcDialog(int32_t dataId) {
    return IsAlive() && _showNpcDialog(dataId);
}

bool PlayerCharacterNpcActionComponent::CallOwnerShowNpcRefineItem() {
    return IsAlive() && _showNpcRefineItem();
}

bool PlayerCharacterNpcActionComponent::CallOwnerShowNpcDismantleItem() {
    return IsAlive() && _showNpcDismantleItem();
}

bool PlayerCharacterNpcActionComponent::CallOwnerShowNpcRepairItem() {
    return IsAlive() && _showNpcRepairItem();
}

void PlayerCharacterNpcActionComponent::TargetShowQuestRewardItemSelection(int32_t questDataId) {
    // The dialog screen is closed before the reward screen opens. If that closing sends a hide
    // request, the server drops its current dialog but keeps the waiting quest.
    onShowNpcDialog.Raise(nullptr);
    onShowQuestRewardItemSelection.Raise(ValueOr(GameInstance::Quests, questDataId));
}

void PlayerCharacterNpcActionComponent::TargetShowNpcDialog(int32_t dataId) {
    // An id without a registered dialog gives null: no enter action runs and the event closes the
    // screen. Otherwise the client's enter action comes before the screen is told.
    BaseNpcDialog* dialog = ValueOr(GameInstance::NpcDialogs, dataId);
    if (dialog && dialog->EnterDialogActionOnClient())
        dialog->EnterDialogActionOnClient()->DoAction(*Entity());
    onShowNpcDialog.Raise(dialog);
}

void PlayerCharacterNpcActionComponent::TargetShowNpcRefineItem() {
    // Null is raised first so that the dialog screen gives way to the refine screen; the dismantle
    // and repair calls keep the same order.
    onShowNpcDialog.Raise(nullptr);
    onShowNpcRefineItem.Raise();
}

void PlayerCharacterNpcActionComponent::TargetShowNpcDismantleItem() {
    onShowNpcDialog.Raise(nullptr);
    onShowNpcDismantleItem.Raise();
}

void PlayerCharacterNpcActionComponent::TargetShowNpcRepairItem() {
    onShowNpcDialog.Raise(nullptr);
    onShowNpcRepairItem.Raise();
}

} // namespace Orvane
