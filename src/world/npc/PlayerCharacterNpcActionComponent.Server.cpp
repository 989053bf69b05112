/*
 * Runs the server's side of a conversation. ServerNpcActivate checks reach, remembers the NPC and
 * enters either the dialog of a talk task or the NPC's start dialog. Menu choices, purchases and
 * reward choices then pass through MayGoOn, which ends the conversation if the character has died
 * or walked away. Shared state is the current dialog, the running choice and, while a reward is
 * being chosen, the waiting quest with its follow-up dialog. Enter and ShowCurrentDialog report
 * the result to the owning client.
 */
#include "world/npc/PlayerCharacterNpcActionComponent.h"
#include "combat/rules/BaseGameplayRule.h"
#include "core/localization/UITextKeys.h"
#include "engine/net/NetGameManager.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "world/Interaction.h"
#include "world/dialogs/BaseNpcDialogAction.h"
#include "world/dialogs/NpcDialog.h"
#include "world/npc/NpcEntity.h"
#include "world/quests/Quest.h"

namespace Orvane {
namespace {

// Multiplies in 64 bits so that the test itself cannot overflow. A price of 2000000 times 2000 is
// 4000000000, above INT32_MAX (2147483647), and is refused. Buy relies on this when it later
// multiplies in 32 bits.
bool IsPriceInRange(const NpcSellItem& sellItem, int32_t amount) {
    const auto fits = [amount](int32_t price) { return std::abs(int64_t{price} * amount) <= INT32_MAX; };
    return fits(sellItem.sellPrice) && std::ranges::all_of(sellItem.sellPrices, fits, &CurrencyAmount::amount);
}

bool IsDialogOfQuest(BaseNpcDialog* baseDialog, const Quest& quest) {
    const NpcDialog* dialog = Cast<NpcDialog>(baseDialog);
    return dialog && dialog->type == NpcDialogType::Quest && dialog->quest == &quest;
}

} // namespace

void PlayerCharacterNpcActionComponent::SetCurrentNpcDialog(BaseNpcDialog* dialog) {
    // The action runs before _currentNpcDialog changes, so during it the component still reports
    // the previous dialog.
    if (IsServer() && dialog && dialog->EnterDialogActionOnServer())
        dialog->EnterDialogActionOnServer()->DoAction(*Entity());
    _currentNpcDialog = dialog;
}

// Leaves _npc set, so the conversation partner and the distance checks survive, and does not stop
// a running _choice; ServerNpcActivate does that itself.
void PlayerCharacterNpcActionComponent::ClearNpcDialogData() {
    _currentNpcDialog = nullptr;
    _completingQuest = nullptr;
    _npcDialogAfterSelectRewardItem = nullptr;
}

NpcDialog* PlayerCharacterNpcActionComponent::AccessingNpcShopDialog() const {
    NpcDialog* dialog = Cast<NpcDialog>(_currentNpcDialog);
    return dialog && dialog->IsShop() && IsAlive() && IsNearNpc() ? dialog : nullptr;
}

BaseNpcDialog* PlayerCharacterNpcActionComponent::HandInQuest(Quest& quest, BaseNpcDialog* completedDialog) {
    if (!MayHandIn(quest))
        return nullptr;
    // With nothing to choose from, the quest is completed at once with reward index 0.
    if (quest.selectableRewardItems.empty())
        return Entity()->CompleteQuest(quest.DataId(), 0) ? completedDialog : nullptr;
    // From here until the choice is made, _completingQuest keeps ShowCurrentDialog silent. The
    // null returned below therefore does not send a close message over the reward screen.
    _completingQuest = &quest;
    _npcDialogAfterSelectRewardItem = BaseNpcDialog::GetValidatedDialogOrNull(completedDialog, *Entity());
    CallOwnerShowQuestRewardItemSelection(quest.DataId());
    return nullptr;
}

void PlayerCharacterNpcActionComponent::ServerNpcActivate(uint32_t objectId) {
    auto* npc = Manager()->Objects().Find<NpcEntity>(objectId);
    if (!npc || !Entity()->CanDoActions() || !Interaction::RequireReach(*Entity(), *npc, npc->GetActivatableDistance()))
        return;
    // The old choice is stopped first, so it cannot resume and act on the new conversation. _npc
    // must be set before DoTalkTask, which reads it.
    _choice.Stop();
    ClearNpcDialogData();
    _npc = npc;
    // An empty optional means that no talk task applies and the start dialog is used. An optional
    // that holds null is kept as it is and enters no dialog.
    Enter(DoTalkTask().value_or(npc->StartDialog()));
}

void PlayerCharacterNpcActionComponent::ServerSelectNpcDialogMenu(uint8_t menuIndex) {
    // There is no current dialog while a choice is in progress, which refuses a second.
    if (_currentNpcDialog && MayGoOn())
        _choice = Choose(menuIndex);
}

void PlayerCharacterNpcActionComponent::ServerHideNpcDialog() {
    // The dialog screen also closes to make room for the choice of a reward, which therefore stays open.
    _choice.Stop();
    _currentNpcDialog = nullptr;
}

void PlayerCharacterNpcActionComponent::ServerBuyNpcItem(int32_t index, int32_t amount) {
    if (!_currentNpcDialog || !MayGoOn())
        return;
    if (const UITextKeys refusal = Buy(index, amount); refusal != UITextKeys::NONE)
        Interaction::SendGameMessage(*Entity(), refusal);
}

void PlayerCharacterNpcActionComponent::ServerSelectQuestRewardItem(uint8_t index) {
    if (!_completingQuest || !MayGoOn())
        return;
    // Both values are copied out because ClearNpcDialogData resets them. Clearing first also lets
    // Enter send its dialog, which a waiting quest would suppress.
    const Quest& quest = *_completingQuest;
    BaseNpcDialog* next = _npcDialogAfterSelectRewardItem;
    ClearNpcDialogData();
    // The right to hand in is tested again, since the character's state may have changed while the
    // reward screen was open. On failure null is entered and the dialog closes.
    Enter(MayHandIn(quest) && Entity()->CompleteQuest(quest.DataId(), index) ? next : nullptr);
}

bool PlayerCharacterNpcActionComponent::IsNearNpc() const {
    // Code may open a dialog without any NPC.
    if (_npc == Ref<NpcEntity>())
        return true;
    // An NPC that was set but has since gone differs from an empty reference, so it fails here and
    // does not count as a conversation without an NPC.
    return _npc && _npc->IsSpawned() && Interaction::IsWithinReach(*Entity(), *_npc, _npc->GetActivatableDistance());
}

bool PlayerCharacterNpcActionComponent::MayGoOn() {
    if (IsAlive() && IsNearNpc())
        return true;
    if (IsAlive())
        Interaction::SendGameMessage(*Entity(), UITextKeys::UI_ERROR_CHARACTER_IS_TOO_FAR);
    // Must precede ShowCurrentDialog, which sends nothing while a quest waits for its reward. With
    // the data cleared it sends 0; for a dead character the call is held back by
    // CallOwnerShowNpcDialog.
    ClearNpcDialogData();
    ShowCurrentDialog();
    return false;
}

bool PlayerCharacterNpcActionComponent::MayHandIn(const Quest& quest) const {
    const int index = IndexOfQuest(*Entity(), quest.DataId());
    if (index < 0)
        return false;
    const CharacterQuest& entry = *Entity()->Quests()[index];
    return !entry.isComplete && entry.IsAllTasksDoneAndIsCompletingTarget(*Entity(), _npc);
}

// Goes through the quests in list order, and the first that yields a result decides. A quest that
// cannot be handed in yet, or whose talk is already recorded, is passed over for the next one.
std::optional<BaseNpcDialog*> PlayerCharacterNpcActionComponent::DoTalkTask() {
    EntryList<CharacterQuest>& entries = Entity()->Quests();
    for (int index = 0; index < entries.Count(); ++index) {
        CharacterQuest& entry = *entries[index];
        Quest* quest = entry.GetQuest();
        const auto talk = quest ? quest->HaveToTalkToNpc(*Entity(), _npc) : std::nullopt;
        if (!talk)
            continue;
        BaseNpcDialog* dialog = talk->dialog ? talk->dialog : _npc->StartDialog();
        if (talk->completeAfterTalked) {
            // The quest's own dialog has a button for handing it in, and shows what is still to do.
            if (IsDialogOfQuest(dialog, *quest))
                return dialog;
            // Returns directly, even with null, so the loop does not go on over a quest list that
            // completing the quest may have changed.
            if (MayHandIn(*quest))
                return HandInQuest(*quest, dialog);
        } else if (!Contains(entry.completedTasks, talk->taskIndex)) {
            // Records the talk once. On the next visit the index is found in completedTasks, so
            // this quest no longer claims the conversation. Dirty marks the entry as changed after
            // the edit.
            entry.completedTasks.push_back(talk->taskIndex);
            entries.Dirty(index);
            return dialog;
        }
    }
    return std::nullopt;
}

// All refusals come before the first change, so a refused purchase costs nothing and gives
// nothing.
UITextKeys PlayerCharacterNpcActionComponent::Buy(int32_t index, int32_t amount) {
    const NpcDialog* shop = AccessingNpcShopDialog();
    if (!shop || !HasIndex(shop->sellItems, index) || !shop->sellItems[index].item)
        return UITextKeys::UI_ERROR_INVALID_ITEM_INDEX;
    const NpcSellItem& sellItem = shop->sellItems[index];
    // The shop's screen offers a stack at most.
    if (amount < 1 || amount > sellItem.item->MaxStack() || !IsPriceInRange(sellItem, amount))
        return UITextKeys::UI_ERROR_INVALID_DATA;

    BasePlayerCharacterEntity& buyer = *Entity();
    if (const UITextKeys refusal = buyer.HoldingsRefusal(); refusal != UITextKeys::NONE)
        return refusal;
    BaseGameplayRule& rule = *GameInstance::Singleton()->GameplayRule();
    if (!rule.CurrenciesEnoughToBuyItem(buyer, sellItem, amount)) {
        // Picks the message: with a price of 30, an amount of 5 and 120 gold, 120 is below 150 and
        // gold is named. With 150 gold or more, another currency must be what is lacking.
        return buyer.Gold() < sellItem.sellPrice * amount ? UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD
                                                          : UITextKeys::UI_ERROR_NOT_ENOUGH_CURRENCY_AMOUNTS;
    }
    // Room has to be checked before paying, because the item is given after the currencies are
    // taken.
    if (IncreasingItemsWillOverwhelming(buyer, sellItem.item->DataId(), amount))
        return UITextKeys::UI_ERROR_WILL_OVERWHELMING;

    rule.DecreaseCurrenciesWhenBuyItem(buyer, sellItem, amount);
    Interaction::GiveItem(buyer, CharacterItem::Create(*sellItem.item, 1, amount), RewardGivenType::NpcShop);
    return UITextKeys::NONE;
}

Task<> PlayerCharacterNpcActionComponent::Choose(uint8_t menuIndex) {
    co_await _currentNpcDialog->GoToNextDialog(Entity(), menuIndex);
    // The character may have died during the await, in which case the dialog that was reached must
    // not stay current.
    if (!IsAlive())
        ClearNpcDialogData();
    ShowCurrentDialog();
}

// Validation may turn the dialog into null. Then no enter action runs and the owner is told that
// there is no dialog.
void PlayerCharacterNpcActionComponent::Enter(BaseNpcDialog* dialog) {
    SetCurrentNpcDialog(BaseNpcDialog::GetValidatedDialogOrNull(dialog, *Entity()));
    ShowCurrentDialog();
}

void PlayerCharacterNpcActionComponent::ShowCurrentDialog() {
    if (!_completingQuest)
        CallOwnerShowNpcDialog(_currentNpcDialog ? _currentNpcDialog->DataId() : 0);
}

} // namespace Orvane
