/*
 * Fills a row of the discovery list with the name and level that a host announced, each put
 * through its own localized format.
 */
#include "ui/shell/home/UIDiscoveryEntry.h"

namespace Orvane {

void UIDiscoveryList::Describe(TypeBuilder<UIDiscoveryList>& type) {
    type.Base<UIBase>();
    type.Field("uiCharacterList", &UIDiscoveryList::uiCharacterList);
}

void UIDiscoveryEntry::Describe(TypeBuilder<UIDiscoveryEntry>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyName", &UIDiscoveryEntry::formatKeyName);
    type.Field("formatKeyLevel", &UIDiscoveryEntry::formatKeyLevel);
    type.Field("uiTextName", &UIDiscoveryEntry::uiTextName);
    type.Field("uiTextLevel", &UIDiscoveryEntry::uiTextLevel);
    type.Field("list", &UIDiscoveryEntry::list);
}

void UIDiscoveryEntry::UpdateData() {
    // The name comes from another machine, so its markup is escaped and shows as plain characters
    // instead of styling the label.
    SetText(uiTextName, formatKeyName.Format(Engine::EscapeMarkup(Data().characterName)));
    SetText(uiTextLevel, formatKeyLevel.Format(Text::Number(Data().level, "N0")));
}

} // namespace Orvane
