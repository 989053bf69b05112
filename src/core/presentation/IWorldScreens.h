#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class BuildingEntity;
class ICraftingQueueSource;
class ItemsContainerEntity;
class WorkbenchEntity;

/// The windows that things in the world open when the player uses them. The gameplay screen implements it.
class IWorldScreens {
public:
    /// Null without a gameplay screen.
    static inline Ref<IWorldScreens> Current;

    virtual ~IWorldScreens() = default;

    virtual void ShowCurrentBuildingDialog(BuildingEntity& buildingEntity) = 0;
    virtual void ShowWorkbenchDialog(WorkbenchEntity& workbenchEntity) = 0;
    virtual void ShowCraftingQueueItemsDialog(ICraftingQueueSource& source) = 0;
    virtual void ShowItemsContainerDialog(ItemsContainerEntity& itemsContainerEntity) = 0;
};

} // namespace Orvane
