#pragma once

#include "core/localization/Language.h"
#include "world/dialogs/NpcDialogCondition.h"

namespace Orvane {

/// One answer that a normal dialog offers.
struct NpcDialogMenu {
    std::string title;
    std::vector<LanguageData> titles;
    Engine::Sprite* icon = nullptr;
    std::vector<NpcDialogCondition> showConditions;
    /// Choosing it ends the conversation.
    bool isCloseMenu = false;
    BaseNpcDialog* dialog = nullptr;

    static void Describe(TypeBuilder<NpcDialogMenu>& type);

    std::string Title() const { return Language::GetText(titles, title); }
    /// Asks the dialog that it leads to, and then its own conditions.
    Task<bool> IsPassConditions(Ref<IPlayerCharacterData> character) const;
};

} // namespace Orvane
