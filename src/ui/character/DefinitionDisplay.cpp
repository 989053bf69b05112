/*
 * Fills a view's title, description and icon from a definition, or from the language manager's
 * unknown texts when it is null.
 */
#include "ui/character/DefinitionDisplay.h"

#include "core/localization/LanguageManager.h"
#include "gamedata/BaseGameData.h"

namespace Orvane {

void DefinitionDisplay::ShowDefinition(const BaseGameData* definition) const {
    SetText(uiTextTitle, formatKeyTitle.Format(definition ? definition->Title() : LanguageManager::GetUnknowTitle()));
    SetText(uiTextDescription, formatKeyDescription.Format(definition ? definition->Description()
                                                                      : LanguageManager::GetUnknowDescription()));
    if (!imageIcon)
        return;
    Sprite* icon = definition ? definition->Icon() : nullptr;
    imageIcon->SetSprite(icon);
    imageIcon->SetKeepAspect(true);
    // Without a sprite the whole picture object is switched off, and a later definition with an
    // icon switches it on again.
    imageIcon->Owner().SetActive(icon != nullptr);
}

} // namespace Orvane
