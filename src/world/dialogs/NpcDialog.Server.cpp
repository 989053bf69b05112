/*
 * Carries out the player's choice in a dialog and moves the conversation on. GoToNextDialog clears
 * the old dialog data, lets the dialog's type decide how the index is read, and stores the
 * resulting dialog after validation. Confirming may craft, charge, warp or open a storage; the
 * steps that cost something check everything before they change the character. A null result means
 * that no dialog follows.
 */
#include "world/dialogs/NpcDialog.h"
#include "core/localization/UITextKeys.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "network/BaseGameNetworkManager.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "network/handlers/ServerStorageHandlersExtensions.h"
#include "world/Interaction.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"
#include "world/quests/Quest.h"

namespace Orvane {

Task<> NpcDialog::GoToNextDialog(Ref<BasePlayerCharacterEntity> characterEntity, uint8_t menuIndex) {
    characterEntity->NpcAction()->ClearNpcDialogData();
    BaseNpcDialog* next = nullptr;
    // The type must be tested before the index, because the numbers overlap: 0 is accept in a
    // Quest dialog, confirm in a CraftItem dialog and the first menu in a Normal one. An index
    // that no branch knows leaves next null.
    if (type == NpcDialogType::Normal)
        next = co_await ChooseMenu(characterEntity, menuIndex);
    else if (type == NpcDialogType::Quest)
        next = ChooseQuestMenu(*characterEntity, menuIndex);
    else if (menuIndex == CONFIRM_MENU_INDEX)
        next = Confirm(*characterEntity);
    else if (menuIndex == CANCEL_MENU_INDEX)
        next = CancelDialog();
    // ChooseMenu may wait, and the character may leave meanwhile, so the reference is tested again
    // before use.
    if (characterEntity)
        characterEntity->NpcAction()->SetCurrentNpcDialog(GetValidatedDialogOrNull(next, *characterEntity));
}

Task<BaseNpcDialog*> NpcDialog::ChooseMenu(Ref<BasePlayerCharacterEntity> character, uint8_t menuIndex) {
    // An index outside menus keeps the player in the present dialog instead of ending the
    // conversation.
    if (!HasIndex(menus, menuIndex))
        co_return this;
    const NpcDialogMenu& menu = menus[menuIndex];
    // The conditions are asked again here, since the character may have changed after the menus
    // were shown. A menu that no longer passes gives null, as a close menu does.
    const bool isAllowed = co_await menu.IsPassConditions(character);
    co_return isAllowed && !menu.isCloseMenu ? menu.dialog : nullptr;
}

// Uses quest without a test, so it relies on ValidateDialog, which refuses a Quest dialog that has
// none.
BaseNpcDialog* NpcDialog::ChooseQuestMenu(BasePlayerCharacterEntity& character, uint8_t menuIndex) const {
    switch (menuIndex) {
    case QUEST_ACCEPT_MENU_INDEX:
        character.AcceptQuest(quest->DataId());
        return questAcceptedDialog;
    case QUEST_DECLINE_MENU_INDEX:
        return questDeclinedDialog;
    case QUEST_ABANDON_MENU_INDEX:
        character.AbandonQuest(quest->DataId());
        return questAbandonedDialog;
    case QUEST_COMPLETE_MENU_INDEX:
        // The hand-in is given the follow-up and decides itself which dialog comes next.
        return character.NpcAction()->HandInQuest(*quest, questCompletedDialog);
    default:
        return nullptr;
    }
}

BaseNpcDialog* NpcDialog::Confirm(BasePlayerCharacterEntity& character) const {
    switch (type) {
    case NpcDialogType::CraftItem:
        return Craft(character);
    case NpcDialogType::SaveRespawnPoint:
        // Payment comes first, so a refused charge leaves the old respawn point as it was and ends
        // with null.
        if (!Charge(character))
            break;
        character.SetRespawnMapName(saveRespawnMap->Id());
        character.SetRespawnPosition(saveRespawnPosition);
        return saveRespawnConfirmDialog;
    case NpcDialogType::Warp: {
        BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
        // A warp that will be refused must not be paid for, and one that fails on its way gives the fare back.
        if (const UITextKeys refusal = manager->WarpRefusal(character, warpMap->Id(), warpPortalType);
            refusal != UITextKeys::NONE) {
            character.SendGameMessage(refusal);
        } else if (manager->CanWarpCharacter(&character)) {
            // Charge runs inside Take, and without a fare there is no warp; Charge has then
            // already told the player why. The fare is moved into the warp call, which owns it
            // from there on.
            if (std::optional<Payment> fare = Payment::Take(character, [&] { return Charge(character); }))
                manager->WarpPaidCharacter(warpPortalType, &character, warpMap->Id(), warpPosition,
                                           warpOverrideRotation, warpRotation, std::move(*fare));
        }
        break;
    }
    case NpcDialogType::RefineItem:
        character.NpcAction()->CallOwnerShowNpcRefineItem();
        break;
    case NpcDialogType::DismantleItem:
        character.NpcAction()->CallOwnerShowNpcDismantleItem();
        break;
    case NpcDialogType::RepairItem:
        character.NpcAction()->CallOwnerShowNpcRepairItem();
        break;
    case NpcDialogType::PlayerStorage:
        OpenStorage(character, StorageType::Player);
        break;
    case NpcDialogType::GuildStorage:
        OpenStorage(character, StorageType::Guild);
        break;
    default:
        break;
    }
    // Reached by a warp, paid or not, by a refused respawn charge, and by the types that open
    // another screen.
    return nullptr;
}

BaseNpcDialog* NpcDialog::Craft(BasePlayerCharacterEntity& character) const {
    UITextKeys refusal = UITextKeys::NONE;
    if (itemCraft.CanCraft(character, refusal)) {
        itemCraft.CraftItem(character);
        return craftDoneDialog;
    }
    // CanCraft fills in the refusal. Only the overwhelming one has a dialog of its own; other
    // reasons share the dialog for unmet requirements.
    return refusal == UITextKeys::UI_ERROR_WILL_OVERWHELMING ? craftItemWillOverwhelmingDialog
                                                             : craftNotMeetRequirementsDialog;
}

bool NpcDialog::Charge(BasePlayerCharacterEntity& character) const {
    // A refusal about the character's holdings comes before the price is looked at, and then
    // nothing is taken. Otherwise PassConfirmConditions writes the reason into the same variable,
    // so one message covers both cases.
    UITextKeys refusal = character.HoldingsRefusal();
    if (refusal == UITextKeys::NONE && PassConfirmConditions(character, refusal))
        return true;
    Interaction::SendGameMessage(character, refusal);
    return false;
}

void NpcDialog::OpenStorage(BasePlayerCharacterEntity& character, StorageType storageType) {
    // No id means that the character has no such storage to open, and the player is told so.
    if (const std::optional<StorageId> storageId = GetStorageId(character, storageType, 0))
        GameInstance::ServerStorageHandlers->OpenStorage(character.ConnectionId(), &character, *storageId);
    else
        Interaction::SendGameMessage(character, UITextKeys::UI_ERROR_CANNOT_ACCESS_STORAGE);
}

} // namespace Orvane
