/*
 * Draws whichever BaseNpcDialog is the current data, and leaves the choice of parts to that
 * dialog. UpdateData stops the previous render, lets the previous dialog take down its parts,
 * fills in title, text, icon and voice, and then starts RenderUI, which calls back through
 * INpcDialogView to switch the layout and show menus, a shop, a quest or crafting. Changes to the
 * playing character draw the same dialog again. In the shop, the selected offer and its detail
 * window are kept in step in both directions: selecting opens the window, and closing it
 * deselects.
 */
#include "ui/social/npc/UINpcDialog.h"

#include "engine/audio/AudioSource.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "ui/character/crafting/UIItemCraft.h"
#include "ui/social/npc/ShowIcon.h"
#include "ui/social/npc/UINpcDialogConfirmRequirement.h"
#include "ui/social/npc/UINpcDialogMenu.h"
#include "ui/social/quests/UICharacterQuest.h"
#include "world/dialogs/NpcDialog.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"

namespace Orvane {

// The registered name and the member pointer are separate, so renaming a member in C++ leaves its
// registered name unchanged until the string is edited too. The private state, such as the lists
// and the running render, is not registered.
void UINpcDialog::Describe(TypeBuilder<UINpcDialog>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyTitle", &UINpcDialog::formatKeyTitle);
    type.Field("formatKeyDescription", &UINpcDialog::formatKeyDescription);
    type.Field("uiTextTitle", &UINpcDialog::uiTextTitle);
    type.Field("uiTextDescription", &UINpcDialog::uiTextDescription);
    type.Field("imageIcon", &UINpcDialog::imageIcon);
    type.Field("voiceSource", &UINpcDialog::voiceSource);
    type.Field("uiMenuPrefab", &UINpcDialog::uiMenuPrefab);
    type.Field("uiMenuContainer", &UINpcDialog::uiMenuContainer);
    type.Field("uiMenuRoot", &UINpcDialog::uiMenuRoot);
    type.Field("uiSellItemDialog", &UINpcDialog::uiSellItemDialog);
    type.Field("uiSellItemPrefab", &UINpcDialog::uiSellItemPrefab);
    type.Field("uiSellItemContainer", &UINpcDialog::uiSellItemContainer);
    type.Field("uiSellItemRoot", &UINpcDialog::uiSellItemRoot);
    type.Field("uiCharacterQuest", &UINpcDialog::uiCharacterQuest);
    type.Field("uiCraftItem", &UINpcDialog::uiCraftItem);
    type.Field("uiConfirmRequirement", &UINpcDialog::uiConfirmRequirement);

    // Each fixed button takes three entries: its text, its translations and its icon.
    // FixedMenuAction uses all three together, so a new button needs the full set.
    type.Field("messageQuestAccept", &UINpcDialog::messageQuestAccept);
    type.Field("messageQuestAcceptTitles", &UINpcDialog::messageQuestAcceptTitles);
    type.Field("questAcceptIcon", &UINpcDialog::questAcceptIcon);
    type.Field("messageQuestDecline", &UINpcDialog::messageQuestDecline);
    type.Field("messageQuestDeclineTitles", &UINpcDialog::messageQuestDeclineTitles);
    type.Field("questDeclineIcon", &UINpcDialog::questDeclineIcon);
    type.Field("messageQuestAbandon", &UINpcDialog::messageQuestAbandon);
    type.Field("messageQuestAbandonTitles", &UINpcDialog::messageQuestAbandonTitles);
    type.Field("questAbandonIcon", &UINpcDialog::questAbandonIcon);
    type.Field("messageQuestComplete", &UINpcDialog::messageQuestComplete);
    type.Field("messageQuestCompleteTitles", &UINpcDialog::messageQuestCompleteTitles);
    type.Field("questCompleteIcon", &UINpcDialog::questCompleteIcon);
    type.Field("messageCraftItemConfirm", &UINpcDialog::messageCraftItemConfirm);
    type.Field("messageCraftItemConfirmTitles", &UINpcDialog::messageCraftItemConfirmTitles);
    type.Field("craftConfirmIcon", &UINpcDialog::craftConfirmIcon);
    type.Field("messageCraftItemCancel", &UINpcDialog::messageCraftItemCancel);
    type.Field("messageCraftItemCancelTitles", &UINpcDialog::messageCraftItemCancelTitles);
    type.Field("craftCancelIcon", &UINpcDialog::craftCancelIcon);
    type.Field("messageSaveRespawnPointConfirm", &UINpcDialog::messageSaveRespawnPointConfirm);
    type.Field("messageSaveRespawnPointConfirmTitles", &UINpcDialog::messageSaveRespawnPointConfirmTitles);
    type.Field("saveRespawnPointConfirmIcon", &UINpcDialog::saveRespawnPointConfirmIcon);
    type.Field("messageSaveRespawnPointCancel", &UINpcDialog::messageSaveRespawnPointCancel);
    type.Field("messageSaveRespawnPointCancelTitles", &UINpcDialog::messageSaveRespawnPointCancelTitles);
    type.Field("saveRespawnPointCancelIcon", &UINpcDialog::saveRespawnPointCancelIcon);
    type.Field("messageWarpConfirm", &UINpcDialog::messageWarpConfirm);
    type.Field("messageWarpConfirmTitles", &UINpcDialog::messageWarpConfirmTitles);
    type.Field("warpConfirmIcon", &UINpcDialog::warpConfirmIcon);
    type.Field("messageWarpCancel", &UINpcDialog::messageWarpCancel);
    type.Field("messageWarpCancelTitles", &UINpcDialog::messageWarpCancelTitles);
    type.Field("warpCancelIcon", &UINpcDialog::warpCancelIcon);
    type.Field("messageRefineItemConfirm", &UINpcDialog::messageRefineItemConfirm);
    type.Field("messageRefineItemConfirmTitles", &UINpcDialog::messageRefineItemConfirmTitles);
    type.Field("refineItemConfirmIcon", &UINpcDialog::refineItemConfirmIcon);
    type.Field("messageRefineItemCancel", &UINpcDialog::messageRefineItemCancel);
    type.Field("messageRefineItemCancelTitles", &UINpcDialog::messageRefineItemCancelTitles);
    type.Field("refineItemCancelIcon", &UINpcDialog::refineItemCancelIcon);
    type.Field("messageDismantleItemConfirm", &UINpcDialog::messageDismantleItemConfirm);
    type.Field("messageDismantleItemConfirmTitles", &UINpcDialog::messageDismantleItemConfirmTitles);
    type.Field("dismantleItemConfirmIcon", &UINpcDialog::dismantleItemConfirmIcon);
    type.Field("messageDismantleItemCancel", &UINpcDialog::messageDismantleItemCancel);
    type.Field("messageDismantleItemCancelTitles", &UINpcDialog::messageDismantleItemCancelTitles);
    type.Field("dismantleItemCancelIcon", &UINpcDialog::dismantleItemCancelIcon);
    type.Field("messagePlayerStorageConfirm", &UINpcDialog::messagePlayerStorageConfirm);
    type.Field("messagePlayerStorageConfirmTitles", &UINpcDialog::messagePlayerStorageConfirmTitles);
    type.Field("playerStorageConfirmIcon", &UINpcDialog::playerStorageConfirmIcon);
    type.Field("messagePlayerStorageCancel", &UINpcDialog::messagePlayerStorageCancel);
    type.Field("messagePlayerStorageCancelTitles", &UINpcDialog::messagePlayerStorageCancelTitles);
    type.Field("playerStorageCancelIcon", &UINpcDialog::playerStorageCancelIcon);
    type.Field("messageGuildStorageConfirm", &UINpcDialog::messageGuildStorageConfirm);
    type.Field("messageGuildStorageConfirmTitles", &UINpcDialog::messageGuildStorageConfirmTitles);
    type.Field("guildStorageConfirmIcon", &UINpcDialog::guildStorageConfirmIcon);
    type.Field("messageGuildStorageCancel", &UINpcDialog::messageGuildStorageCancel);
    type.Field("messageGuildStorageCancelTitles", &UINpcDialog::messageGuildStorageCancelTitles);
    type.Field("guildStorageCancelIcon", &UINpcDialog::guildStorageCancelIcon);
    type.Field("messageRepairItemConfirm", &UINpcDialog::messageRepairItemConfirm);
    type.Field("messageRepairItemConfirmTitles", &UINpcDialog::messageRepairItemConfirmTitles);
    type.Field("repairItemConfirmIcon", &UINpcDialog::repairItemConfirmIcon);
    type.Field("messageRepairItemCancel", &UINpcDialog::messageRepairItemCancel);
    type.Field("messageRepairItemCancelTitles", &UINpcDialog::messageRepairItemCancelTitles);
    type.Field("repairItemCancelIcon", &UINpcDialog::repairItemCancelIcon);

    type.Field("onSwitchToNormalDialog", &UINpcDialog::onSwitchToNormalDialog);
    type.Field("onSwitchToQuestDialog", &UINpcDialog::onSwitchToQuestDialog);
    type.Field("onSwitchToSellItemDialog", &UINpcDialog::onSwitchToSellItemDialog);
    type.Field("onSwitchToCraftItemDialog", &UINpcDialog::onSwitchToCraftItemDialog);
    type.Field("onSwitchToSaveRespawnPointDialog", &UINpcDialog::onSwitchToSaveRespawnPointDialog);
    type.Field("onSwitchToWarpDialog", &UINpcDialog::onSwitchToWarpDialog);
    type.Field("onSwitchToRefineItemDialog", &UINpcDialog::onSwitchToRefineItemDialog);
    type.Field("onSwitchToDismantleItemDialog", &UINpcDialog::onSwitchToDismantleItemDialog);
    type.Field("onSwitchToPlayerStorageDialog", &UINpcDialog::onSwitchToPlayerStorageDialog);
    type.Field("onSwitchToGuildStorageDialog", &UINpcDialog::onSwitchToGuildStorageDialog);
    type.Field("onSwitchToRepairItemDialog", &UINpcDialog::onSwitchToRepairItemDialog);
}

// The prefab and container are read once, when the list is made. Assigning other ones to the
// window afterwards does not reach a list that already exists.
UIList& UINpcDialog::CacheMenuList() {
    if (!_menuList) {
        _menuList = AddComponent<UIList>();
        _menuList->uiPrefab = uiMenuPrefab ? &uiMenuPrefab->Owner() : nullptr;
        _menuList->uiContainer = uiMenuContainer;
    }
    return *_menuList;
}

UIList& UINpcDialog::CacheSellItemList() {
    if (!_sellItemList) {
        // Added outright rather than looked up, because the window carries two UIList components.
        // A lookup by type could return the menu list, and offers and menu buttons would then
        // share one list.
        _sellItemList = AddComponent<UIList>();
        _sellItemList->uiPrefab = uiSellItemPrefab ? &uiSellItemPrefab->Owner() : nullptr;
        _sellItemList->uiContainer = uiSellItemContainer;
    }
    return *_sellItemList;
}

UINpcSellItemSelectionManager& UINpcDialog::CacheSellItemSelectionManager() {
    // One manager of this type is enough, so one already placed on the object is taken over. The
    // mode is set again on each call, which overrides whatever mode that component had.
    if (!_sellItemSelectionManager)
        _sellItemSelectionManager = GetOrAddComponent<UINpcSellItemSelectionManager>();
    _sellItemSelectionManager->selectionMode = UISelectionMode::SelectSingle;
    return *_sellItemSelectionManager;
}

// The order matters: stop the old render, undo its drawing, draw the common parts, then start the
// new render. With no dialog, the title and description fall back to the texts for unknown ones,
// the icon is hidden and the voice falls silent.
void UINpcDialog::UpdateData() {
    // A dialog that is still waiting for its menu conditions must not draw over the one that replaces it.
    _render.Stop();
    // On a redraw, _lastData and the new data are the same dialog, which is then taken down and
    // built up again. This is how menus whose conditions no longer hold disappear.
    if (_lastData)
        _lastData->UnrenderUI(*this);

    BaseNpcDialog* dialog = Data();
    SetText(uiTextTitle, formatKeyTitle.Format(dialog ? dialog->Title() : LanguageManager::GetUnknowTitle()));
    SetText(uiTextDescription,
            formatKeyDescription.Format(dialog ? dialog->Description() : LanguageManager::GetUnknowDescription()));
    ShowIcon(imageIcon, dialog ? dialog->Icon() : nullptr);
    if (voiceSource) {
        voiceSource->Stop();
        voiceSource->clip = dialog ? dialog->Voice() : nullptr;
        // While the component is disabled the clip is only stored; OnEnable plays it later.
        if (voiceSource->clip && IsEnabled())
            voiceSource->Play();
    }
    // Rendering may pause while menu conditions are awaited, so the task is kept in _render, where
    // the next UpdateData can stop it.
    if (dialog)
        _render = dialog->RenderUI(Ref<INpcDialogView>(this));
    // Null when there is no dialog, so the next update has nothing to undo.
    _lastData = dialog;
}

void UINpcDialog::OnEnable() {
    UISelectionEntry::OnEnable();
    // Covers a clip that UpdateData stored while the component was disabled.
    if (voiceSource && voiceSource->clip)
        voiceSource->Play();
    // The event covers a character that is set later, and the check below covers one that is
    // already there. Without the check, a window enabled in mid-game would follow nobody until the
    // character changed.
    GameSession::onSetPlayingCharacter.Add(this, &UINpcDialog::OnSetPlayingCharacter);
    if (GameSession::PlayingCharacterEntity())
        OnSetPlayingCharacter();
}

void UINpcDialog::OnDisable() {
    UISelectionEntry::OnDisable();
    if (voiceSource) {
        voiceSource->Stop();
        // Clearing the clip keeps OnEnable from replaying the line of an earlier conversation
        // before the dialog is drawn again.
        voiceSource->clip = nullptr;
    }
    GameSession::onSetPlayingCharacter.Remove(this, &UINpcDialog::OnSetPlayingCharacter);
    // Ends the redraws on character changes; OnEnable starts following again.
    _followed.Stop();
}

void UINpcDialog::OnSetPlayingCharacter() {
    // Each of these can change which menus pass their conditions, so the dialog is drawn again.
    _followed.Follow(this, &UINpcDialog::Redraw, &BaseCharacterEntity::onLevelChange,
                     &BasePlayerCharacterEntity::onDataIdChange, &BasePlayerCharacterEntity::onFactionIdChange,
                     &BaseCharacterEntity::onNonEquipItemsOperation, &BasePlayerCharacterEntity::onQuestsOperation);
    // Draws at once, since the new character may pass other conditions than the last one without
    // any of the followed events being raised.
    ForceUpdate();
}

// The window may be shown many times, and the manager lives on between showings. Its handlers are
// therefore removed before they are added, so that one selection is handled once.
void UINpcDialog::OnShow() {
    UINpcSellItemSelectionManager& manager = CacheSellItemSelectionManager();
    manager.eventOnSelected.Remove(this, &UINpcDialog::OnSelectSellItem);
    manager.eventOnSelected.Add(this, &UINpcDialog::OnSelectSellItem);
    manager.eventOnDeselected.Remove(this, &UINpcDialog::OnDeselectSellItem);
    manager.eventOnDeselected.Add(this, &UINpcDialog::OnDeselectSellItem);
    if (uiSellItemDialog)
        uiSellItemDialog->onHide.Add(this, &UINpcDialog::OnSellItemDialogHide);
}

void UINpcDialog::OnHide() {
    if (uiSellItemDialog)
        uiSellItemDialog->onHide.Remove(this, &UINpcDialog::OnSellItemDialogHide);
    // Deselecting runs OnDeselectSellItem when an offer is selected, which closes the detail
    // window along with this one.
    CacheSellItemSelectionManager().DeselectSelectedUI();
}

// Opens the detail window for the chosen offer. That window is a UINpcSellItem like the list
// entries, so it is set up with the same offer and index as the entry.
void UINpcDialog::OnSelectSellItem(UINpcSellItem* ui) {
    if (!uiSellItemDialog)
        return;
    // Gives the detail window the manager that holds the selection, before it is set up and shown.
    uiSellItemDialog->selectionManager = &CacheSellItemSelectionManager();
    uiSellItemDialog->Setup(ui->Data(), ui->IndexOfData());
    uiSellItemDialog->Show();
}

// The deselected entry is not needed, because one detail window serves all offers.
void UINpcDialog::OnDeselectSellItem(UINpcSellItem*) {
    if (!uiSellItemDialog)
        return;
    // A hide that the deselection caused must not deselect a second time.
    uiSellItemDialog->onHide.Remove(this, &UINpcDialog::OnSellItemDialogHide);
    uiSellItemDialog->Hide();
    // Put back so that a later close by the player still reaches OnSellItemDialogHide.
    uiSellItemDialog->onHide.Add(this, &UINpcDialog::OnSellItemDialogHide);
}

// The reverse direction: the detail window was closed, so its offer must not stay selected.
// Deselecting leads to OnDeselectSellItem, which takes this handler off before hiding the window
// again, and so the two do not call each other in a loop.
void UINpcDialog::OnSellItemDialogHide() {
    CacheSellItemSelectionManager().DeselectSelectedUI();
}

// Tests the fields instead of calling CacheSellItemList, so that hiding a shop that was never
// shown does not create a list. The entries in the selection manager stay; HideDialogParts and
// ShowSellItems clear them.
void UINpcDialog::HideShop() {
    SetActive(uiSellItemRoot, false);
    if (_sellItemList)
        _sellItemList->HideAll();
    if (uiSellItemDialog)
        uiSellItemDialog->Hide();
}

// Takes down every part that the Show methods of this class can bring up. Title, description, icon
// and voice are left alone, since UpdateData overwrites them on each draw.
void UINpcDialog::HideDialogParts() {
    SetActive(uiMenuRoot, false);
    if (_menuList)
        _menuList->HideAll();
    HideShop();
    if (_sellItemSelectionManager) {
        // Deselects while the manager still holds the entry, so that OnDeselectSellItem can close
        // the detail window; the entries are dropped after that.
        _sellItemSelectionManager->DeselectSelectedUI();
        _sellItemSelectionManager->Clear();
    }
    if (uiCharacterQuest)
        uiCharacterQuest->Hide();
    if (uiCraftItem)
        uiCraftItem->Hide();
    if (uiConfirmRequirement)
        uiConfirmRequirement->Hide();
}

// Call this before ShowSellItems, ShowQuest or ShowCraftItem, because it hides what they show.
// Menus and the confirmation requirement are not touched here; HideDialogParts takes those down.
void UINpcDialog::SwitchToDialog(NpcDialogType type) {
    HideShop();
    if (uiCharacterQuest)
        uiCharacterQuest->Hide();
    if (uiCraftItem)
        uiCraftItem->Hide();
    // Exactly one event is raised for a listed type, and none for a value outside the list. Shop
    // is the one whose event has another name, onSwitchToSellItemDialog.
    switch (type) {
    case NpcDialogType::Normal:
        return onSwitchToNormalDialog.Raise();
    case NpcDialogType::Quest:
        return onSwitchToQuestDialog.Raise();
    case NpcDialogType::Shop:
        return onSwitchToSellItemDialog.Raise();
    case NpcDialogType::CraftItem:
        return onSwitchToCraftItemDialog.Raise();
    case NpcDialogType::SaveRespawnPoint:
        return onSwitchToSaveRespawnPointDialog.Raise();
    case NpcDialogType::Warp:
        return onSwitchToWarpDialog.Raise();
    case NpcDialogType::RefineItem:
        return onSwitchToRefineItemDialog.Raise();
    case NpcDialogType::PlayerStorage:
        return onSwitchToPlayerStorageDialog.Raise();
    case NpcDialogType::GuildStorage:
        return onSwitchToGuildStorageDialog.Raise();
    case NpcDialogType::DismantleItem:
        return onSwitchToDismantleItemDialog.Raise();
    case NpcDialogType::RepairItem:
        return onSwitchToRepairItemDialog.Raise();
    }
}

// False tells the dialog that the layout has no quest window and nothing was shown.
bool UINpcDialog::ShowQuest(const std::shared_ptr<CharacterQuest>& entry, int index) {
    if (!uiCharacterQuest)
        return false;
    uiCharacterQuest->Setup(entry, GameSession::PlayingCharacter(), index);
    uiCharacterQuest->Show();
    return true;
}

bool UINpcDialog::ShowCraftItem(const ItemCraft& itemCraft) {
    if (!uiCraftItem)
        return false;
    const BasePlayerCharacterEntity* character = GameSession::PlayingCharacterEntity();
    // The NPC comes from the character's current NPC action. Without a playing character the
    // crafter is null, but the window is still set up and shown.
    uiCraftItem->Setup(CrafterType::Npc, character ? character->NpcAction()->Npc() : nullptr, itemCraft);
    uiCraftItem->Show();
    return true;
}

// Fills the shop from scratch. The root is shown even for an empty list, unlike the menu root in
// ShowMenus.
void UINpcDialog::ShowSellItems(std::span<const NpcSellItem> sellItems) {
    SetActive(uiSellItemRoot, true);
    UINpcSellItemSelectionManager& manager = CacheSellItemSelectionManager();
    // Old selection and entries go before the list is generated anew, so that the manager does not
    // keep entries from the previous shop.
    manager.DeselectSelectedUI();
    manager.Clear();
    CacheSellItemList().Generate(sellItems, [&](int index, const NpcSellItem& offer, SceneObject* entry) {
        UINpcSellItem* ui = entry ? entry->GetComponent<UINpcSellItem>() : nullptr;
        // An entry without the component is skipped, but the numbering goes on. If the entry for
        // offer 1 of 0, 1 and 2 is skipped, the last one still gets index 2, its place in
        // sellItems.
        if (!ui)
            return;
        ui->Setup(offer, index);
        ui->Show();
        manager.Add(ui);
    });
}

// Without a window for it the requirement is not shown, and the caller is not told, unlike with
// ShowQuest and ShowCraftItem.
void UINpcDialog::ShowConfirmRequirement(const NpcDialogConfirmRequirement& requirement) {
    if (!uiConfirmRequirement)
        return;
    uiConfirmRequirement->SetData(requirement);
    uiConfirmRequirement->Show();
}

// Builds the button for a menu index that the kind of dialog defines itself. The index is copied
// into the result in every case, so the button can report which choice it stands for.
UINpcDialogMenuAction UINpcDialog::FixedMenuAction(NpcDialogType type, int32_t menuIndex) const {
    const bool confirm = menuIndex == NpcDialog::CONFIRM_MENU_INDEX;
    // Serves the kinds with two buttons: CONFIRM_MENU_INDEX gives the first text and icon, and any
    // other index the second. For Warp with the default texts, the confirm index gives "Confirm"
    // and another index gives "Cancel", each before translation.
    const auto pick = [&](std::string confirmText, Sprite* confirmIcon, std::string cancelText, Sprite* cancelIcon) {
        return confirm ? UINpcDialogMenuAction{std::move(confirmText), confirmIcon, menuIndex}
                       : UINpcDialogMenuAction{std::move(cancelText), cancelIcon, menuIndex};
    };
    switch (type) {
    case NpcDialogType::Quest:
        switch (menuIndex) {
        case NpcDialog::QUEST_ACCEPT_MENU_INDEX:
            return {MessageQuestAccept(), questAcceptIcon, menuIndex};
        case NpcDialog::QUEST_DECLINE_MENU_INDEX:
            return {MessageQuestDecline(), questDeclineIcon, menuIndex};
        case NpcDialog::QUEST_ABANDON_MENU_INDEX:
            return {MessageQuestAbandon(), questAbandonIcon, menuIndex};
        // Any index that is not accept, decline or abandon counts as complete.
        default:
            return {MessageQuestComplete(), questCompleteIcon, menuIndex};
        }
    case NpcDialogType::CraftItem:
        return pick(MessageCraftItemConfirm(), craftConfirmIcon, MessageCraftItemCancel(), craftCancelIcon);
    case NpcDialogType::SaveRespawnPoint:
        return pick(MessageSaveRespawnPointConfirm(), saveRespawnPointConfirmIcon, MessageSaveRespawnPointCancel(),
                    saveRespawnPointCancelIcon);
    case NpcDialogType::Warp:
        return pick(MessageWarpConfirm(), warpConfirmIcon, MessageWarpCancel(), warpCancelIcon);
    case NpcDialogType::RefineItem:
        return pick(MessageRefineItemConfirm(), refineItemConfirmIcon, MessageRefineItemCancel(), refineItemCancelIcon);
    case NpcDialogType::DismantleItem:
        return pick(MessageDismantleItemConfirm(), dismantleItemConfirmIcon, MessageDismantleItemCancel(),
                    dismantleItemCancelIcon);
    case NpcDialogType::PlayerStorage:
        return pick(MessagePlayerStorageConfirm(), playerStorageConfirmIcon, MessagePlayerStorageCancel(),
                    playerStorageCancelIcon);
    case NpcDialogType::GuildStorage:
        return pick(MessageGuildStorageConfirm(), guildStorageConfirmIcon, MessageGuildStorageCancel(),
                    guildStorageCancelIcon);
    case NpcDialogType::RepairItem:
        return pick(MessageRepairItemConfirm(), repairItemConfirmIcon, MessageRepairItemCancel(), repairItemCancelIcon);
    // Normal and Shop end here, having no fixed buttons: the text is empty and the icon null.
    default:
        return {{}, nullptr, menuIndex};
    }
}

void UINpcDialog::ShowMenus(std::span<const UINpcDialogMenuAction> actions) {
    // Hides the whole menu area when there is nothing to choose. Generate still runs with the
    // empty span, so the list is brought in line with it.
    SetActive(uiMenuRoot, !actions.empty());
    CacheMenuList().Generate(actions, [this](int, const UINpcDialogMenuAction& action, SceneObject* entry) {
        UINpcDialogMenu* ui = entry ? entry->GetComponent<UINpcDialogMenu>() : nullptr;
        if (!ui)
            return;
        ui->SetData(action);
        // Links the button back to this window before it is shown, so that it can reach the dialog
        // it belongs to.
        ui->uiNpcDialog = this;
        ui->Show();
    });
}

} // namespace Orvane
