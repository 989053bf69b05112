/*
 * Drives the windows for trading between two players: the menu opened on another player, the
 * incoming request with its countdown, and the trade itself. Clicks become calls on the playing
 * character's dealing component or requests to the party and guild handlers. In the trade window
 * the results return as events of that component, which update states, gold and items for both
 * sides. The window subscribes when enabled, and when disabled it unsubscribes and cancels the
 * trade. Both item lists share one selection manager, so one item at a time is selected across
 * them.
 */
#include "ui/social/trade/UIDealing.h"

#include "gamedata/GameInstance.h"
#include "network/actions/ClientGuildActions.h"
#include "network/actions/ClientPartyActions.h"
#include "network/handlers/IClientGuildHandlers.h"
#include "network/handlers/IClientPartyHandlers.h"
#include "network/social/GuildData.h"
#include "network/social/PartyData.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "ui/social/Requests.h"

namespace Orvane {
namespace {

// Null when no character is being played or it has no dealing component, so callers test the
// result. It is looked up at each use, because the playing character can change while a window
// exists.
PlayerCharacterDealingComponent* OwnDealing() {
    BasePlayerCharacterEntity* player = GameInstance::PlayingCharacterEntity();
    return player ? player->Dealing() : nullptr;
}

// The view is marked as showing another player's character before it gets the data, so it never
// holds that character without the mark. A null character is passed on as an empty reference.
void ShowOther(UICharacter* view, BasePlayerCharacterEntity* character) {
    if (!view)
        return;
    view->SetNotForOwningCharacter(true);
    view->SetData(Ref<ICharacterData>(character));
}

} // namespace

void UIPlayerActivateMenu::Describe(TypeBuilder<UIPlayerActivateMenu>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("uiAnotherCharacter", &UIPlayerActivateMenu::uiAnotherCharacter);
    type.Field("partyInviteObjects", &UIPlayerActivateMenu::partyInviteObjects);
    type.Field("guildInviteObjects", &UIPlayerActivateMenu::guildInviteObjects);
    type.Operation("OnClickSendDealingRequest", &UIPlayerActivateMenu::OnClickSendDealingRequest);
    type.Operation("OnClickSendPartyInvitation", &UIPlayerActivateMenu::OnClickSendPartyInvitation);
    type.Operation("OnClickSendGuildInvitation", &UIPlayerActivateMenu::OnClickSendGuildInvitation);
}

void UIPlayerActivateMenu::UpdateData() {
    ShowOther(uiAnotherCharacter, Data().Get());
}

void UIPlayerActivateMenu::UpdateUI() {
    // The target is read afresh here, so the menu closes once the other player's character is
    // gone.
    const BasePlayerCharacterEntity* target = Data().Get();
    if (!target) {
        Hide();
        return;
    }
    const IPlayerCharacterData* player = GameInstance::PlayingCharacter();
    const std::string playerId = player ? player->Id() : "";
    const PartyData* party = GameInstance::JoinedParty.get();
    const GuildData* guild = GameInstance::JoinedGuild.get();
    // An id below 1 means the target has no party or guild. The invitation shows when that holds,
    // the player belongs to one and may invite: a target with party id 7 hides the party button
    // whatever the player's rights. The player's id is empty if no character is played.
    SetActive(partyInviteObjects, target->PartyId() < 1 && party && party->CanInvite(playerId));
    SetActive(guildInviteObjects, target->GuildId() < 1 && guild && guild->CanInvite(playerId));
}

void UIPlayerActivateMenu::OnClickSendDealingRequest() {
    // The trade request names the target by its object id, while the invitations below use the
    // character's id. The menu closes even if nothing could be sent.
    if (PlayerCharacterDealingComponent* dealing = OwnDealing(); dealing && Data())
        dealing->CallServerSendDealingRequest(Data()->ObjectId());
    Hide();
}

void UIPlayerActivateMenu::OnClickSendPartyInvitation() {
    // The target may have gone since the menu was drawn, so it is tested again before its id is
    // read.
    if (!Data())
        return;
    Requests::Send(&IClientPartyHandlers::RequestSendPartyInvitation, {.inviteeId = Data()->Id()},
                   Requests::Answered(this, &ClientPartyActions::ResponseSendPartyInvitation,
                                      &UIPlayerActivateMenu::SendPartyInvitationCallback));
}

void UIPlayerActivateMenu::OnClickSendGuildInvitation() {
    if (!Data())
        return;
    Requests::Send(&IClientGuildHandlers::RequestSendGuildInvitation, {.inviteeId = Data()->Id()},
                   Requests::Answered(this, &ClientGuildActions::ResponseSendGuildInvitation,
                                      &UIPlayerActivateMenu::SendGuildInvitationCallback));
}

void UIDealingRequest::Describe(TypeBuilder<UIDealingRequest>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("uiAnotherCharacter", &UIDealingRequest::uiAnotherCharacter);
    type.Field("formatKeyTimeLeft", &UIDealingRequest::formatKeyTimeLeft);
    type.Field("uiTextTimeLeft", &UIDealingRequest::uiTextTimeLeft);
    type.Operation("OnClickAccept", &UIDealingRequest::OnClickAccept);
    type.Operation("OnClickDecline", &UIDealingRequest::OnClickDecline);
}

// A new request restarts the countdown at the full duration. It is shown at once, so the text does
// not keep the time of an earlier request until the next Update.
void UIDealingRequest::UpdateData() {
    ShowOther(uiAnotherCharacter, Data().Get());
    _countdown.Start(GameInstance::Singleton()->dealingRequestDuration);
    _countdown.Show(uiTextTimeLeft, formatKeyTimeLeft);
}

void UIDealingRequest::Update() {
    // Show writes the time left and returns false when it has run out, which closes the window.
    // The visibility test comes first, so a hidden window neither rewrites its text nor hides
    // again. Running out makes no call to the server here.
    if (IsVisible() && !_countdown.Show(uiTextTimeLeft, formatKeyTimeLeft))
        Hide();
}

void UIDealingRequest::OnClickAccept() {
    if (PlayerCharacterDealingComponent* dealing = OwnDealing())
        dealing->CallServerAcceptDealingRequest();
    Hide();
}

void UIDealingRequest::OnClickDecline() {
    if (PlayerCharacterDealingComponent* dealing = OwnDealing())
        dealing->CallServerDeclineDealingRequest();
    Hide();
}

// The item lists, states and the subscribed component are not registered, as they are built at run
// time by OnEnable, UpdateData and the events.
void UIDealing::Describe(TypeBuilder<UIDealing>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyDealingGold", &UIDealing::formatKeyDealingGold);
    type.Field("formatKeyAnotherDealingGold", &UIDealing::formatKeyAnotherDealingGold);
    type.Field("uiDealingItemPrefab", &UIDealing::uiDealingItemPrefab);
    type.Field("uiItemDialog", &UIDealing::uiItemDialog);
    type.Field("uiTextDealingGold", &UIDealing::uiTextDealingGold);
    type.Field("uiDealingItemsContainer", &UIDealing::uiDealingItemsContainer);
    type.Field("uiAnotherCharacter", &UIDealing::uiAnotherCharacter);
    type.Field("uiTextAnotherDealingGold", &UIDealing::uiTextAnotherDealingGold);
    type.Field("uiAnotherDealingItemsContainer", &UIDealing::uiAnotherDealingItemsContainer);
    type.Field("onStateChangeToDealing", &UIDealing::onStateChangeToDealing);
    type.Field("onStateChangeToLock", &UIDealing::onStateChangeToLock);
    type.Field("onStateChangeToConfirm", &UIDealing::onStateChangeToConfirm);
    type.Field("onAnotherStateChangeToDealing", &UIDealing::onAnotherStateChangeToDealing);
    type.Field("onAnotherStateChangeToLock", &UIDealing::onAnotherStateChangeToLock);
    type.Field("onAnotherStateChangeToConfirm", &UIDealing::onAnotherStateChangeToConfirm);
    type.Field("onBothStateChangeToLock", &UIDealing::onBothStateChangeToLock);
    type.Operation("OnClickSetDealingGold", &UIDealing::OnClickSetDealingGold);
    type.Operation("OnClickLock", &UIDealing::OnClickLock);
    type.Operation("OnClickConfirm", &UIDealing::OnClickConfirm);
    type.Operation("OnClickCancel", &UIDealing::OnClickCancel);
}

// Creates the list on first use and stores it through the reference, so the caller's field is
// filled and later calls return the same list. Prefab and container are read at that moment alone;
// changing them afterwards does not reach an existing list.
UIList& UIDealing::ItemList(Ref<UIList>& list, SceneObject* container) {
    if (!list) {
        list = Owner().AddComponent<UIList>();
        list->uiPrefab = uiDealingItemPrefab ? &uiDealingItemPrefab->Owner() : nullptr;
        list->uiContainer = container;
    }
    return *list;
}

// Takes a manager already on the object before adding one. Single selection is set on every call,
// so a different mode chosen in a layout does not last.
UICharacterItemSelectionManager& UIDealing::ItemSelectionManager() {
    if (!_itemSelectionManager) {
        _itemSelectionManager = GetComponent<UICharacterItemSelectionManager>();
        if (!_itemSelectionManager)
            _itemSelectionManager = Owner().AddComponent<UICharacterItemSelectionManager>();
    }
    _itemSelectionManager->selectionMode = UISelectionMode::SelectSingle;
    return *_itemSelectionManager;
}

void UIDealing::OnEnable() {
    BaseUISelectionEntry::OnEnable();
    UICharacterItemSelectionManager& manager = ItemSelectionManager();
    // Each handler is removed before it is added, so enabling the window again does not make it
    // run twice for one selection.
    manager.eventOnSelect.Remove(this, &UIDealing::OnSelectItem);
    manager.eventOnSelect.Add(this, &UIDealing::OnSelectItem);
    manager.eventOnDeselect.Remove(this, &UIDealing::OnDeselectItem);
    manager.eventOnDeselect.Add(this, &UIDealing::OnDeselectItem);
    if (uiItemDialog) {
        uiItemDialog->onHide.Remove(this, &UIDealing::OnItemDialogHide);
        uiItemDialog->onHide.Add(this, &UIDealing::OnItemDialogHide);
    }
    // The reset comes before the subscriptions below; done after them, it could wipe out what an
    // event had just shown.
    UpdateData();
    if (PlayerCharacterDealingComponent* dealing = OwnDealing()) {
        // Remembered so that OnDisable unsubscribes from this very component, even if another
        // character is being played by then.
        _subscribed = dealing;
        dealing->onUpdateDealingState.Add(this, &UIDealing::UpdateDealingState);
        dealing->onUpdateDealingGold.Add(this, &UIDealing::UpdateDealingGold);
        dealing->onUpdateDealingItems.Add(this, &UIDealing::UpdateDealingItems);
        dealing->onUpdateAnotherDealingState.Add(this, &UIDealing::UpdateAnotherDealingState);
        dealing->onUpdateAnotherDealingGold.Add(this, &UIDealing::UpdateAnotherDealingGold);
        dealing->onUpdateAnotherDealingItems.Add(this, &UIDealing::UpdateAnotherDealingItems);
    }
}

void UIDealing::OnDisable() {
    BaseUISelectionEntry::OnDisable();
    if (uiItemDialog)
        uiItemDialog->onHide.Remove(this, &UIDealing::OnItemDialogHide);
    ItemSelectionManager().DeselectSelectedUI();
    if (PlayerCharacterDealingComponent* dealing = _subscribed) {
        dealing->onUpdateDealingState.RemoveAll(this);
        dealing->onUpdateDealingGold.RemoveAll(this);
        dealing->onUpdateDealingItems.RemoveAll(this);
        dealing->onUpdateAnotherDealingState.RemoveAll(this);
        dealing->onUpdateAnotherDealingGold.RemoveAll(this);
        dealing->onUpdateAnotherDealingItems.RemoveAll(this);
        _subscribed = nullptr;
    }
    // Disabling the window for whatever reason asks the server to cancel the trade. This goes to
    // the current character's component, not to the remembered one.
    if (PlayerCharacterDealingComponent* dealing = OwnDealing())
        dealing->CallServerCancelDealing();
}

void UIDealing::UpdateData() {
    ShowOther(uiAnotherCharacter, Data().Get());
    // The states are set directly, because passing None to UpdateDealingState would hide the
    // window. Starting from None also makes the following change to Dealing count as new, so its
    // events are raised even if the last trade ended in that state.
    _dealingState = DealingState::None;
    _anotherDealingState = DealingState::None;
    UpdateDealingState(DealingState::Dealing);
    UpdateAnotherDealingState(DealingState::Dealing);
    UpdateDealingGold(0);
    UpdateAnotherDealingGold(0);
    ItemList(_dealingItems, uiDealingItemsContainer).HideAll();
    ItemList(_anotherDealingItems, uiAnotherDealingItemsContainer).HideAll();
    _dealingItemViews.clear();
    _anotherDealingItemViews.clear();
    // The selection is dropped before the manager is emptied, so the deselect handler can still
    // close the item dialog.
    ItemSelectionManager().DeselectSelectedUI();
    ItemSelectionManager().Clear();
}

void UIDealing::UpdateUI() {
    // Closes the window when the other character no longer exists.
    if (!Data())
        Hide();
}

void UIDealing::UpdateDealingState(DealingState state) {
    // A repeated state is ignored, so the events mark changes: two LockDealing updates in a row
    // raise the lock event once.
    if (state == _dealingState)
        return;
    _dealingState = state;
    switch (state) {
    // The player's own state returning to None is what closes the window; the same state on the
    // other side below raises nothing and hides nothing.
    case DealingState::None:
        Hide();
        break;
    case DealingState::Dealing:
        onStateChangeToDealing.Raise();
        break;
    case DealingState::LockDealing:
        onStateChangeToLock.Raise();
        break;
    case DealingState::ConfirmDealing:
        onStateChangeToConfirm.Raise();
        break;
    }
    RaiseBothLocked();
}

void UIDealing::UpdateAnotherDealingState(DealingState state) {
    if (state == _anotherDealingState)
        return;
    _anotherDealingState = state;
    switch (state) {
    case DealingState::None:
        break;
    case DealingState::Dealing:
        onAnotherStateChangeToDealing.Raise();
        break;
    case DealingState::LockDealing:
        onAnotherStateChangeToLock.Raise();
        break;
    case DealingState::ConfirmDealing:
        onAnotherStateChangeToConfirm.Raise();
        break;
    }
    // Checked from both update functions, since either side may be the last to lock.
    RaiseBothLocked();
}

// Needs both sides in LockDealing at the same time. If the player locks while the other is still
// Dealing, nothing happens; when the other locks too, the event is raised. A later confirmation by
// either side moves it out of LockDealing, so the event is not raised again.
void UIDealing::RaiseBothLocked() {
    if (_dealingState == DealingState::LockDealing && _anotherDealingState == DealingState::LockDealing)
        onBothStateChangeToLock.Raise();
}

void UIDealing::UpdateDealingGold(int32_t gold) {
    SetText(uiTextDealingGold, formatKeyDealingGold.Format(Text::Number(gold, "N0")));
    _dealingGold = gold;
}

void UIDealing::UpdateAnotherDealingGold(int32_t gold) {
    SetText(uiTextAnotherDealingGold, formatKeyAnotherDealingGold.Format(Text::Number(gold, "N0")));
    _anotherDealingGold = gold;
}

// Rebuilds one side's entries and then registers both sides with the shared manager. The selection
// is dropped first, because the selected view may belong to the list that is about to be reused
// for other items.
void UIDealing::FillItems(Ref<UIList>& list, SceneObject* container, std::vector<Ref<UICharacterItem>>& views,
                          const DealingCharacterItems& dealingItems) {
    ItemSelectionManager().DeselectSelectedUI();
    views.clear();
    ICharacterData* player = GameInstance::PlayingCharacterEntity();
    ItemList(list, container).Generate(dealingItems.items, [&](int, const CharacterItemPtr& item, SceneObject* entry) {
        UICharacterItem* view = entry ? entry->GetComponent<UICharacterItem>() : nullptr;
        if (!view)
            return;
        // Empty slots are hidden and kept out of the views, so they cannot be selected. Three
        // items with the second one empty leave two views.
        if (IsEmptySlot(item)) {
            view->Hide();
            return;
        }
        // An offer is not in the player's bag, so no index of it may name one.
        view->Setup({item, InventoryType::Unknow}, player, -1);
        view->Show();
        views.push_back(view);
    });
    UICharacterItemSelectionManager& manager = ItemSelectionManager();
    // Clearing removes the other side's views as well, so both sets are added again. With two
    // items of the player's and three of the other's, the manager ends with five, whichever side
    // was updated.
    manager.Clear();
    for (UICharacterItem* view : _dealingItemViews)
        manager.Add(view);
    for (UICharacterItem* view : _anotherDealingItemViews)
        manager.Add(view);
}

void UIDealing::UpdateDealingItems(const DealingCharacterItems& dealingItems) {
    FillItems(_dealingItems, uiDealingItemsContainer, _dealingItemViews, dealingItems);
}

void UIDealing::UpdateAnotherDealingItems(const DealingCharacterItems& dealingItems) {
    FillItems(_anotherDealingItems, uiAnotherDealingItemsContainer, _anotherDealingItemViews, dealingItems);
}

void UIDealing::OnSelectItem(UICharacterItem* ui) {
    // An entry without an item must not stay selected, so the selection is undone and no dialog
    // opens.
    if (!ui || IsEmptySlot(ui->GetCharacterItem())) {
        ItemSelectionManager().DeselectSelectedUI();
        return;
    }
    if (!uiItemDialog)
        return;
    // The dialog shares the manager of the lists, and gets the index -1 for the same reason as the
    // entries.
    uiItemDialog->selectionManager = &ItemSelectionManager();
    uiItemDialog->Setup(ui->Data(), GameInstance::PlayingCharacterEntity(), -1);
    uiItemDialog->Show();
}

void UIDealing::OnDeselectItem(UICharacterItem*) {
    if (!uiItemDialog)
        return;
    // The handler is taken off while the dialog hides, so that a hide caused by a deselection does
    // not call OnItemDialogHide. It is put back for the times the player closes the dialog.
    uiItemDialog->onHide.Remove(this, &UIDealing::OnItemDialogHide);
    uiItemDialog->Hide();
    uiItemDialog->onHide.Add(this, &UIDealing::OnItemDialogHide);
}

void UIDealing::OnClickSetDealingGold() {
    const IPlayerCharacterData* player = GameInstance::PlayingCharacter();
    PlayerCharacterDealingComponent* dealing = OwnDealing();
    UISceneGlobal* dialogs = UISceneGlobal::Singleton();
    if (!dialogs || !player || !dealing)
        return;
    // The amount runs from 0 to the gold held when the dialog opens, starting at the present
    // offer: with 500 gold and 120 offered, the range is 0 to 500 and the field starts at 120. The
    // displayed offer is not changed here; it follows when the component reports the new gold.
    dialogs->ShowInputDialog(LanguageManager::GetText(UITextKeys::UI_OFFER_GOLD),
                             LanguageManager::GetText(UITextKeys::UI_OFFER_GOLD_DESCRIPTION),
                             IntegerPrompt{.onConfirm =
                                               [](int32_t amount) {
                                                   // Looked up again on confirming, because the
                                                   // component found when the dialog opened may be gone
                                                   // by then.
                                                   if (PlayerCharacterDealingComponent* own = OwnDealing())
                                                       own->CallServerSetDealingGold(amount);
                                               },
                                           .minAmount = 0,
                                           .maxAmount = player->Gold(),
                                           .defaultAmount = dealing->DealingGold()});
}

// Asks the server and changes no state here; the window moves on when UpdateDealingState receives
// the new state. OnClickConfirm works the same way.
void UIDealing::OnClickLock() {
    if (PlayerCharacterDealingComponent* dealing = OwnDealing())
        dealing->CallServerLockDealing();
}

void UIDealing::OnClickConfirm() {
    if (PlayerCharacterDealingComponent* dealing = OwnDealing())
        dealing->CallServerConfirmDealing();
}

} // namespace Orvane
