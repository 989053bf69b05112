/*
 * Makes the character, item, equipment, drag and drop, loot and name plate views known to the
 * engine's type registry, and installs the object through which the hotkey bar draws its entries.
 * It is all one function that runs straight through, with the hotkey views set before the first
 * type is registered. A view added to one of the lists also needs its header among the includes
 * above.
 */
#include "ui/character/RosterAndItemTypes.h"

#include "ui/character/HotkeyViews.h"

#include "ui/character/drag/ItemSlotDropAreas.h"
#include "ui/character/equipment/UIEquipItems.h"
#include "ui/character/equipment/UIEquipWeaponsManager.h"
#include "ui/character/equipment/UIWeaponSets.h"
#include "ui/character/items/ItemActivators.h"
#include "ui/character/items/UIEquipmentItemRequirement.h"
#include "ui/character/items/UIEquipmentSetAndSockets.h"
#include "ui/character/items/UIItemRandomBonus.h"
#include "ui/character/items/UINonEquipItems.h"
#include "ui/character/loot/LootManagers.h"
#include "ui/character/loot/UIItemsContainer.h"
#include "ui/character/loot/UIPickupItemList.h"
#include "ui/character/plates/UICharacterEntity.h"
#include "ui/character/plates/UIPlayerCharacterEntityGuild.h"
#include "ui/character/roster/UICharacterCreate.h"
#include "ui/character/roster/UICharacterList.h"
#include "ui/character/roster/UITurntable.h"

namespace Orvane {

// A second call would reuse the same hotkey views object but run each registration again.
void RegisterRosterAndItemTypes() {
    // The hotkey bar shows skills and items through these.
    static CharacterHotkeyViews hotkeyViews;
    // Only the address is passed on. The object is a function-local static, so the pointer stays
    // valid after this function returns, which it would not for an ordinary local.
    IHotkeyViews::SetCurrent(&hotkeyViews);
    Engine::Types::Register<UICharacter, UICharacterSelectionManager, UICharacterClass,
                            UICharacterClassSelectionManager>();
    Engine::Types::Register<UIFaction, UIFactionSelectionManager, UICharacterCreate, UICharacterList, UITurntable>();
    Engine::Types::Register<UICharacterItem, UICharacterItemSelectionManager, UICharacterItems, UINonEquipItems>();
    Engine::Types::Register<ButtonsActivatorForUICharacterItem, EquipPlaceHolderActivatorForUICharacterItem,
                            UICharacterItemTitleSetter>();
    Engine::Types::Register<UIEquipItems, UIWeaponSet, UIWeaponSets, UIEquipWeaponsManager>();
    // These handlers cover both ends of a drag: the item being dragged and the areas that take it.
    Engine::Types::Register<UICharacterItemDragHandler, DropItemDropHandler, NonEquipDropHandler,
                            UIDealingItemDropHandler, UIRefineItemDropHandler, UISellItemDropHandler,
                            UIStorageDropHandler>();
    Engine::Types::Register<UIEquipItemSlotDropHandler, UICharacterItemDropHandler>();
    Engine::Types::Register<UIItemsContainer, UIPickupItemList, UIItemsContainerManager, UIPickupItemManager>();
    Engine::Types::Register<UICharacterEntity, UIPlayerCharacterEntityGuild>();
    Engine::Types::Register<UIItemRandomBonus, UIEquipmentItemRequirement, UIEquipmentSet, UIEquipmentSockets>();
}

} // namespace Orvane
