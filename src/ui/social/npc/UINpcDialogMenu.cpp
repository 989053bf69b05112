#include "ui/social/npc/UINpcDialogMenu.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "ui/social/npc/ShowIcon.h"
#include "ui/social/npc/UINpcDialog.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"

namespace Orvane {

void UINpcDialogMenu::Describe(TypeBuilder<UINpcDialogMenu>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("uiTextTitle", &UINpcDialogMenu::uiTextTitle);
    type.Field("imageIcon", &UINpcDialogMenu::imageIcon);
    type.Field("uiNpcDialog", &UINpcDialogMenu::uiNpcDialog);
    type.Operation("OnClickMenu", &UINpcDialogMenu::OnClickMenu);
}

void UINpcDialogMenu::UpdateData() {
    SetText(uiTextTitle, Data().title);
    ShowIcon(imageIcon, Data().icon);
}

void UINpcDialogMenu::OnClickMenu() {
    // The server hears one byte. A larger index would wrap around to another menu, so it is not sent at all.
    const int32_t menuIndex = Data().menuIndex;
    BasePlayerCharacterEntity* character = GameSession::PlayingCharacterEntity();
    if (!character || menuIndex < 0 || menuIndex > UINT8_MAX)
        return;
    character->NpcAction()->CallServerSelectNpcDialogMenu(static_cast<uint8_t>(menuIndex));
}

} // namespace Orvane
