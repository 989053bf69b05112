/*
 * Hands the component classes of the NPC, quest, building, world map, cash shop and gacha screens
 * to the engine's type registry, in one call for each group of related screens. The classes are
 * template arguments, so their headers are included here.
 */
#include "ui/social/npc/NpcScreenTypes.h"

#include "ui/social/buildings/UIConstructBuilding.h"
#include "ui/social/buildings/UICurrentBuilding.h"
#include "ui/social/gacha/UIGachas.h"
#include "ui/social/npc/UINpcDialog.h"
#include "ui/social/npc/UINpcDialogConfirmRequirement.h"
#include "ui/social/npc/UINpcDialogMenu.h"
#include "ui/social/npc/UINpcEntity.h"
#include "ui/social/quests/UICharacterQuests.h"
#include "ui/social/quests/UIQuestNotificationManager.h"
#include "ui/social/quests/UIQuestRewardItemSelection.h"
#include "ui/social/quests/UIQuestTask.h"
#include "ui/social/shop/UICashPackages.h"
#include "ui/social/shop/UICashShop.h"
#include "ui/social/worldmap/WorldmapManager.h"

namespace Orvane {

// UINpcSellItem.h is not in the include list above because UINpcDialog.h brings it in. Dropping
// the include of UINpcDialog.h would therefore take away more than the dialog window itself.
void RegisterNpcScreenTypes() {
    namespace Types = Engine::Types;
    Types::Register<UINpcDialog, UINpcDialogMenu, UINpcSellItem, UINpcSellItemSelectionManager,
                    UINpcDialogConfirmRequirement, UINpcEntity>();
    Types::Register<UICharacterQuest, UIQuestTask, UICharacterQuests, UICharacterQuestSelectionManager,
                    UIQuestNotificationManager, UIQuestRewardItemSelection>();
    Types::Register<UIConstructBuilding, UICurrentBuilding, WorldmapManager>();
    Types::Register<UICashPackages, UICashPackage, UICashPackageSelectionManager, UICashPackagesGateway>();
    Types::Register<UICashShop, UICashShopItem, UICashShopSelectionManager, UIGachas, UIGacha,
                    UIGachaSelectionManager>();
}

} // namespace Orvane
