/*
 * Switches a socket's default model and its built-in objects on and off. The two are independent
 * here, so a caller that shows one has to hide the other itself.
 */
#include "models/equipment/EquipmentContainer.h"

#include "models/ObjectLists.h"

namespace Orvane {

void EquipmentContainer::Describe(TypeBuilder<EquipmentContainer>& type) {
    type.Field("equipSocket", &EquipmentContainer::equipSocket);
    type.Field("transform", &EquipmentContainer::transform);
    type.Field("defaultModel", &EquipmentContainer::defaultModel);
    type.Field("instantiatedObjects", &EquipmentContainer::instantiatedObjects);
}

void EquipmentContainer::DeactivateInstantiatedObjects() const {
    SetAllActive(instantiatedObjects, false);
}

void EquipmentContainer::SetActiveDefaultModel(bool isActive) const {
    if (defaultModel)
        defaultModel->SetActive(isActive);
}

bool EquipmentContainer::ActivateInstantiatedObject(int index) const {
    // The objects are hidden before the index is checked, so a bad index or an empty slot leaves
    // none of them showing.
    DeactivateInstantiatedObjects();
    if (!HasIndex(instantiatedObjects, index) || !instantiatedObjects[index])
        return false;
    instantiatedObjects[index]->SetActive(true);
    return true;
}

} // namespace Orvane
