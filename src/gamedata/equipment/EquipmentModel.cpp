#include "gamedata/equipment/EquipmentModel.h"

#include "models/equipment/BaseEquipmentModelBonesSetupManager.h"

namespace Orvane {

// The item id, the item level and the equip position are left out on purpose: the character's
// model writes them on its own copy, so they are not part of the authored settings. A new field
// that is authored needs a line here, while one that is only noted at run time does not.
void EquipmentModel::Describe(TypeBuilder<EquipmentModel>& type) {
    type.Field("equipSocket", &EquipmentModel::equipSocket);
    type.Field("useInstantiatedObject", &EquipmentModel::useInstantiatedObject);
    type.Field("meshPrefab", &EquipmentModel::meshPrefab);
    type.Field("instantiatedObjectIndex", &EquipmentModel::instantiatedObjectIndex);
    type.Field("priority", &EquipmentModel::priority);
    type.Field("doNotSetupBones", &EquipmentModel::doNotSetupBones);
    type.Field("equipmentModelBonesSetupManager", &EquipmentModel::equipmentModelBonesSetupManager);
    type.Field("localPosition", &EquipmentModel::localPosition);
    type.Field("localEulerAngles", &EquipmentModel::localEulerAngles);
    type.Field("doNotChangeScale", &EquipmentModel::doNotChangeScale);
    type.Field("localScale", &EquipmentModel::localScale);
    type.Field("useSpecificSheathEquipWeaponSet", &EquipmentModel::useSpecificSheathEquipWeaponSet);
    type.Field("specificSheathEquipWeaponSet", &EquipmentModel::specificSheathEquipWeaponSet);
}

} // namespace Orvane
