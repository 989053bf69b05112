/*
 * Describes a menu for content and decides whether a character may see and choose it.
 */
#include "world/dialogs/NpcDialogMenu.h"

#include "engine/graphics/Sprite.h"
#include "world/dialogs/BaseNpcDialog.h"

namespace Orvane {

void NpcDialogMenu::Describe(TypeBuilder<NpcDialogMenu>& type) {
    type.Field("title", &NpcDialogMenu::title);
    type.Field("titles", &NpcDialogMenu::titles);
    type.Field("icon", &NpcDialogMenu::icon);
    type.Field("showConditions", &NpcDialogMenu::showConditions);
    type.Field("isCloseMenu", &NpcDialogMenu::isCloseMenu);
    type.Field("dialog", &NpcDialogMenu::dialog);
}

Task<bool> NpcDialogMenu::IsPassConditions(Ref<IPlayerCharacterData> character) const {
    // A refusal by the target dialog ends the test before any of the menu's own conditions are
    // started. A menu without a target depends on its own conditions alone, and passes if it has
    // none.
    if (dialog && !co_await dialog->IsPassMenuCondition(character))
        co_return false;
    std::vector<Task<bool>> checks;
    for (const NpcDialogCondition& condition : showConditions)
        checks.push_back(condition.IsPass(character));
    co_return co_await AllPass(std::move(checks));
}

} // namespace Orvane
