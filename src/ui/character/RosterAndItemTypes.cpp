#include "ui/character/RosterAndItemTypes.h"

#include "ui/character/equipment/UIEquipItems.h"
#include "ui/character/equipment/UIEquipWeaponsManager.h"
#include "ui/character/equipment/UIWeaponSets.h"
#include "ui/character/items/ItemActivators.h"
#include "ui/character/items/UINonEquipItems.h"
#include "ui/character/roster/UICharacterCreate.h"
#include "ui/character/roster/UICharacterList.h"
#include "ui/character/roster/UITurntable.h"

namespace Orvane {

void RegisterRosterAndItemTypes() {
    Engine::Types::Register<UICharacter, UICharacterSelectionManager, UICharacterClass,
                            UICharacterClassSelectionManager>();
    Engine::Types::Register<UIFaction, UIFactionSelectionManager, UICharacterCreate, UICharacterList, UITurntable>();
    Engine::Types::Register<UICharacterItem, UICharacterItemSelectionManager, UICharacterItems, UINonEquipItems>();
    Engine::Types::Register<ButtonsActivatorForUICharacterItem, EquipPlaceHolderActivatorForUICharacterItem,
                            UICharacterItemTitleSetter>();
    Engine::Types::Register<UIEquipItems, UIWeaponSet, UIWeaponSets, UIEquipWeaponsManager>();
}

} // namespace Orvane
