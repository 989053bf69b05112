/*
 * Registers the components of the character screens with the engine's type registry, all in one
 * call and grouped by the area they belong to. The types are template arguments, so the headers
 * above have to bring in their declarations, and a new component of these screens needs both its
 * header and a place in one of the lists. The function keeps no state and returns nothing.
 */
#include "ui/character/sheet/CharacterScreenTypes.h"

#include "ui/character/amounts/UIArmorAmount.h"
#include "ui/character/amounts/UIArmorAmounts.h"
#include "ui/character/amounts/UIAttributeAmounts.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/amounts/UIDamageElementAmount.h"
#include "ui/character/amounts/UIDamageElementAmounts.h"
#include "ui/character/amounts/UIDamageElementInfliction.h"
#include "ui/character/amounts/UIDamageElementInflictions.h"
#include "ui/character/amounts/UIItemAmounts.h"
#include "ui/character/amounts/UIResistanceAmounts.h"
#include "ui/character/amounts/UIRewarding.h"
#include "ui/character/amounts/UISkillLevels.h"
#include "ui/character/buffs/UIBuff.h"
#include "ui/character/buffs/UICharacterBuffs.h"
#include "ui/character/cosmetics/UIPlayerCosmeticEditing.h"
#include "ui/character/crafting/UICraftingQueueItems.h"
#include "ui/character/crafting/UIItemCrafts.h"
#include "ui/character/equipment/UIAmmoAmount.h"
#include "ui/character/sheet/UICharacterAttribute.h"
#include "ui/character/sheet/UICharacterCurrencies.h"
#include "ui/character/skills/UICharacterSkillDragHandler.h"
#include "ui/character/skills/UICharacterSkills.h"
#include "ui/character/skills/UISkillRequirement.h"
#include "ui/character/smithy/UIBulkItems.h"
#include "ui/character/smithy/UIDismantleItem.h"
#include "ui/character/smithy/UIEnhanceSocketItem.h"
#include "ui/character/smithy/UIRefineItem.h"
#include "ui/character/smithy/UIRepairEquipItems.h"
#include "ui/character/smithy/UIRepairItem.h"
#include "ui/character/stats/UICharacterStats.h"
#include "ui/character/storage/UICampfireItems.h"
#include "ui/character/summons/UICharacterSummons.h"

namespace Orvane {

void RegisterCharacterScreenTypes() {
    using Engine::Types::Register;
    // The stats view stands with the lists of amounts, while the views for a single amount follow
    // in the next group.
    Register<UICharacterStats, UIAttributeAmounts, UICurrencyAmounts, UIItemAmounts, UIResistanceAmounts,
             UIArmorAmounts, UIDamageElementAmounts, UIDamageElementInflictions>();
    Register<UIArmorAmount, UIDamageElementAmount, UIDamageElementInfliction, UISkillLevels, UIRewarding>();
    // UICharacterBuff and the selection manager have no include under their own names; their
    // declarations come in through the headers that are included above, so removing one that seems
    // unused can break this list.
    Register<UIBuff, UICharacterBuff, UICharacterBuffs, UICharacterBuffSelectionManager>();
    Register<UICharacterAttribute, UICharacterCurrency, UICharacterCurrencies, UICharacterCurrencySelectionManager>();
    Register<UICharacterSkill, UICharacterSkills, UISkillRequirement, UICharacterSkillDragHandler,
             UICharacterSkillSelectionManager>();
    Register<UICharacterSummon, UICharacterSummons, UICharacterSummonSelectionManager>();
    // These nine come in three sets, for frame, icon and title: the view, its editing component
    // and its selection manager. A further kind of cosmetic would need all three.
    Register<UIPlayerFrame, UIPlayerIcon, UIPlayerTitle, UIPlayerFrameEditing, UIPlayerIconEditing,
             UIPlayerTitleEditing, UIPlayerFrameSelectionManager, UIPlayerIconSelectionManager,
             UIPlayerTitleSelectionManager>();
    // Crafts, formulas and queue items are separate lists, each registered as an entry, its list
    // and its selection manager.
    Register<UIItemCraft, UIItemCrafts, UIItemCraftSelectionManager, UIItemCraftFormula, UIItemCraftFormulas,
             UIItemCraftFormulaSelectionManager, UICraftingQueueItem, UICraftingQueueItems,
             UICraftingQueueItemSelectionManager>();
    Register<UIRefineItem, UIRepairItem, UIRepairEquipItems, UIDismantleItem, UIEnhanceSocketItem, UIBulkSellItems,
             UIBulkDismantleItems>();
    Register<UIStorageItems, UICampfireItems, UIAmmoAmount>();
}

} // namespace Orvane
