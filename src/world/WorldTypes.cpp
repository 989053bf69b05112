/*
 * Hands the world's types to the engine's type registry, in calls grouped by subject: quests and
 * NPCs, player components, buildings, areas, loot, then vehicles, portals and the remaining
 * features. The types are template arguments, so the list is fixed at compile time. A new type
 * joins it by being named in one of the calls, with its declaration included above.
 */
#include "world/WorldTypes.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "world/areas/HarvestableSpawnArea.h"
#include "world/areas/ItemDropSpawnArea.h"
#include "world/areas/MonsterSpawnArea.h"
#include "world/areas/NoConstructionArea.h"
#include "world/areas/SafeArea.h"
#include "world/buildings/BuildingArea.h"
#include "world/buildings/BuildingMaterial.h"
#include "world/buildings/CampFireEntity.h"
#include "world/buildings/DoorEntity.h"
#include "world/buildings/PlayerCharacterBuildingComponent.h"
#include "world/buildings/QueuedWorkbenchEntity.h"
#include "world/buildings/UnHittable.h"
#include "world/buildings/WorkbenchEntity.h"
#include "world/crafting/PlayerCharacterCraftingComponent.h"
#include "world/dialogs/NpcDialog.h"
#include "world/dialogs/NpcDialogGraph.h"
#include "world/features/AreaBuffEntity.h"
#include "world/features/DayNightTimeUpdater.h"
#include "world/features/MinimapRenderer.h"
#include "world/features/SampleDayNightTimeApplyer.h"
#include "world/features/VehicleEntity.h"
#include "world/features/WarpPortalEntity.h"
#include "world/loot/HarvestableEntity.h"
#include "world/loot/ItemDropEntity.h"
#include "world/loot/ItemsContainerEntity.h"
#include "world/npc/NpcEntity.h"
#include "world/npc/NpcQuestIndicator.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"
#include "world/quests/Quest.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

namespace Orvane {

void RegisterWorldTypes() {
    Engine::Types::Register<Quest, NpcDialog, NpcDialogGraph, TestNpcConditionCallback, NpcEntity, NpcQuestIndicator>();
    Engine::Types::Register<PlayerCharacterBuildingComponent, PlayerCharacterCraftingComponent,
                            PlayerCharacterDealingComponent, PlayerCharacterNpcActionComponent>();
    // BuildingEntity, StorageEntity and AllowToBuildOnSameAreaBelow have no include under their
    // own names; their declarations arrive through the other headers, so removing an include that
    // looks unused can break this call.
    Engine::Types::Register<BuildingEntity, StorageEntity, DoorEntity, CampFireEntity, WorkbenchEntity,
                            QueuedWorkbenchEntity, BuildingMaterial, BuildingArea, AllowToBuildOnSameAreaBelow,
                            UnHittable>();
    // GameSpawnArea is absent because it is a template with pure virtual methods, and no object
    // can be made of it directly. GameArea has none, so it can be listed itself.
    Engine::Types::Register<GameArea, MonsterSpawnArea, HarvestableSpawnArea, ItemDropSpawnArea, SafeArea,
                            NoConstructionArea>();
    Engine::Types::Register<ItemDropEntity, ItemsContainerEntity, HarvestableEntity>();
    Engine::Types::Register<VehicleEntity, MountEntity, WarpPortalEntity, AreaBuffEntity, DefaultDayNightTimeUpdater,
                            SampleDayNightTimeApplyer, MinimapRenderer>();
}

} // namespace Orvane
