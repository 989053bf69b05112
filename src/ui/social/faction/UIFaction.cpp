/*
 * Fills a faction's title, description and icon; with no faction set it shows the unknown title
 * and description and passes a null icon.
 */
#include "ui/social/faction/UIFaction.h"

#include "ui/social/npc/ShowIcon.h"

namespace Orvane {

void UIFaction::UpdateData() {
    const Faction* faction = Data();
    SetText(uiTextTitle, formatKeyTitle.Format(faction ? faction->Title() : LanguageManager::GetUnknowTitle()));
    SetText(uiTextDescription,
            formatKeyDescription.Format(faction ? faction->Description() : LanguageManager::GetUnknowDescription()));
    ShowIcon(imageIcon, faction ? faction->Icon() : nullptr);
}

} // namespace Orvane
