/*
 * Passes enabling and disabling on as events when the current network manager is a
 * LanRpgNetworkManager.
 */
#include "ui/shell/home/LanGameEnableDisableEvents.h"

#include "host/LanRpgNetworkManager.h"

namespace Orvane {

void LanGameEnableDisableEvents::Describe(TypeBuilder<LanGameEnableDisableEvents>& type) {
    type.Field("onEnable", &LanGameEnableDisableEvents::onEnable);
    type.Field("onDisable", &LanGameEnableDisableEvents::onDisable);
}

void LanGameEnableDisableEvents::OnEnable() {
    if (Cast<LanRpgNetworkManager>(BaseGameNetworkManager::Singleton()))
        onEnable.Raise();
}

void LanGameEnableDisableEvents::OnDisable() {
    // Tested afresh, not remembered from OnEnable, so the two events need not come in pairs if the
    // manager changes in between.
    if (Cast<LanRpgNetworkManager>(BaseGameNetworkManager::Singleton()))
        onDisable.Raise();
}

} // namespace Orvane
