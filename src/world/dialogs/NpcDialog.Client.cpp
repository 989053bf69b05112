/*
 * Turns a dialog into what the player sees and the buttons that go with it. RenderUI switches the
 * view to the dialog's type, fills the parts that type has, then adds the menus of a Normal dialog
 * whose conditions pass. Each button carries a number that GoToNextDialog takes as menuIndex, so
 * both sides must agree on the numbering.
 */
#include "world/dialogs/NpcDialog.h"
#include "core/presentation/INpcDialogView.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "world/npc/NpcEntity.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"
#include "world/quests/Quest.h"

namespace Orvane {

Task<> NpcDialog::RenderUI(Ref<INpcDialogView> uiNpcDialog) {
    uiNpcDialog->SwitchToDialog(type);
    std::vector<UINpcDialogMenuAction> actions;
    for (const uint8_t menuIndex : RenderFixedParts(*uiNpcDialog))
        actions.push_back(uiNpcDialog->FixedMenuAction(type, menuIndex));

    const Ref<IPlayerCharacterData> character = GameInstance::PlayingCharacterEntity();
    // The action keeps the menu's position in menus, not its place on screen. If menus 0 and 2
    // pass, the second button still carries 2, which is what ChooseMenu looks up.
    for (int index = 0; type == NpcDialogType::Normal && index < Count(menus); ++index) {
        if (co_await menus[index].IsPassConditions(character))
            actions.push_back({menus[index].Title(), menus[index].icon, index});
    }
    // The conditions above may wait, and the view may be gone by the time they are answered.
    if (uiNpcDialog)
        uiNpcDialog->ShowMenus(actions);
}

void NpcDialog::UnrenderUI(INpcDialogView& uiNpcDialog) {
    uiNpcDialog.HideDialogParts();
}

std::vector<uint8_t> NpcDialog::RenderFixedParts(INpcDialogView& view) const {
    switch (type) {
    case NpcDialogType::Normal:
        return {};
    case NpcDialogType::Quest:
        return RenderQuest(view);
    case NpcDialogType::Shop:
        view.ShowSellItems(sellItems);
        return {};
    case NpcDialogType::CraftItem:
        if (!itemCraft.craftingItem || !view.ShowCraftItem(itemCraft))
            return {};
        break;
    case NpcDialogType::SaveRespawnPoint:
    case NpcDialogType::Warp:
        if (confirmRequirement.HasConfirmConditions())
            view.ShowConfirmRequirement(confirmRequirement);
        break;
    default:
        break;
    }
    return {CONFIRM_MENU_INDEX, CANCEL_MENU_INDEX};
}

std::vector<uint8_t> NpcDialog::RenderQuest(INpcDialogView& view) const {
    BasePlayerCharacterEntity* character = GameInstance::PlayingCharacterEntity();
    if (!quest || !character)
        return {};
    const int index = IndexOfQuest(*character, quest->DataId());
    // A quest that the character does not have yet is shown through a temporary entry, which is
    // not added to the character's quests here.
    const CharacterQuestPtr entry = index >= 0 ? character->Quests()[index] : CharacterQuest::Create(*quest);
    if (!view.ShowQuest(entry, index))
        return {};
    if (index < 0)
        return {QUEST_ACCEPT_MENU_INDEX, QUEST_DECLINE_MENU_INDEX};
    // Done tasks are not enough: the NPC being talked to must also be the one that completes the
    // quest. Otherwise the only button is to abandon it.
    const bool canComplete = entry->IsAllTasksDoneAndIsCompletingTarget(*character, character->NpcAction()->Npc());
    return {canComplete ? QUEST_COMPLETE_MENU_INDEX : QUEST_ABANDON_MENU_INDEX};
}

} // namespace Orvane
