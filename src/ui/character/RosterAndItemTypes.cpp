#include "ui/character/RosterAndItemTypes.h"

#include "ui/character/roster/UICharacterCreate.h"
#include "ui/character/roster/UICharacterList.h"
#include "ui/character/roster/UITurntable.h"

namespace Orvane {

void RegisterRosterAndItemTypes() {
    Engine::Types::Register<UICharacter, UICharacterSelectionManager, UICharacterClass,
                            UICharacterClassSelectionManager>();
    Engine::Types::Register<UIFaction, UIFactionSelectionManager, UICharacterCreate, UICharacterList, UITurntable>();
}

} // namespace Orvane
