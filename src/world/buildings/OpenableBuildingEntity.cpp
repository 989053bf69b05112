/*
 * Raises the events for opening and closing from changes of a synced flag, so peers react to the
 * flag and not to a separate message. The first value a peer gets raises the initial events, and
 * later changes raise the others.
 */
#include "world/buildings/OpenableBuildingEntity.h"

namespace Orvane {

void OpenableBuildingEntity::Describe(TypeBuilder<OpenableBuildingEntity>& type) {
    type.Base<BuildingEntity>();
    type.Field("lockable", &OpenableBuildingEntity::lockable);
    type.Field("onInitialOpen", &OpenableBuildingEntity::onInitialOpen);
    type.Field("onInitialClose", &OpenableBuildingEntity::onInitialClose);
    type.Field("onOpen", &OpenableBuildingEntity::onOpen);
    type.Field("onClose", &OpenableBuildingEntity::onClose);
}

void OpenableBuildingEntity::OnSetup() {
    BuildingEntity::OnSetup();
    // A pooled copy may have been destroyed while it stood open.
    if (IsServer())
        SetIsOpen(false);
    _isOpen.onChange.Add(this, &OpenableBuildingEntity::OnIsOpenChange);
}

void OpenableBuildingEntity::OnIsOpenChange(bool isInitial, bool isOpen) {
    if (isInitial)
        (isOpen ? onInitialOpen : onInitialClose).Raise();
    else
        (isOpen ? onOpen : onClose).Raise();
}

} // namespace Orvane
