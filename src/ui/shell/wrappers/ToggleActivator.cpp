/*
 * Listens to the toggle only while enabled, and activates one group of objects when it turns on
 * and the other when it turns off.
 */
#include "ui/shell/wrappers/ToggleActivator.h"

namespace Orvane {

void ToggleActivator::Describe(TypeBuilder<ToggleActivator>& type) {
    type.Field("toggle", &ToggleActivator::toggle);
    type.Field("turnOnObjects", &ToggleActivator::turnOnObjects);
    type.Field("turnOffObjects", &ToggleActivator::turnOffObjects);
}

void ToggleActivator::OnToggle(bool isOn) {
    SetActive(turnOnObjects, isOn);
    SetActive(turnOffObjects, !isOn);
}

void ToggleActivator::OnEnable() {
    if (toggle)
        toggle->onValueChanged.Add(this, &ToggleActivator::OnToggle);
}

void ToggleActivator::OnDisable() {
    // Pairs with OnEnable, so a change made while disabled switches nothing.
    if (toggle)
        toggle->onValueChanged.RemoveAll(this);
}

} // namespace Orvane
