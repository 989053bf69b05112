/*
 * Shows one faction as a selectable list entry: whenever the entry's data is updated, the faction
 * goes to the definition display that the entry also inherits, whose fields are described together
 * with those of the entry.
 */
#pragma once

#include "gamedata/characters/Faction.h"
#include "ui/character/DefinitionDisplay.h"
#include "ui/shell/lists/UISelectionManager.h"

namespace Orvane {

/// Shows a faction.
class UIFaction : public UISelectionEntry<Faction*>, public DefinitionDisplay {
public:
    static void Describe(TypeBuilder<UIFaction>& type) {
        type.Base<BaseUISelectionEntry>();
        DescribeDefinition(type);
    }

protected:
    void UpdateData() override { ShowDefinition(Data()); }
};

using FactionEvent = Event<Faction*>;
using UIFactionEvent = Event<UIFaction*>;

/// The selection of a list of factions.
class UIFactionSelectionManager : public UISelectionManagerOf<Faction*, UIFaction> {};

} // namespace Orvane
