/*
 * Rewrites two optional labels every frame from the network manager, or with "N/A" while there is
 * no connection.
 */
#include "ui/shell/hud/UINetworkTime.h"

#include "network/BaseGameNetworkManager.h"

namespace Orvane {

void UINetworkTime::Describe(TypeBuilder<UINetworkTime>& type) {
    type.Field("textRtt", &UINetworkTime::textRtt);
    type.Field("textServerTimestamp", &UINetworkTime::textServerTimestamp);
}

void UINetworkTime::Update() {
    const BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    // A running server counts as online even without a connected client. The null test is part of
    // the flag, so the labels below may use manager whenever it is true.
    const bool isOnline = manager && (manager->IsClientConnected() || manager->IsServer());
    if (textRtt)
        textRtt->SetText("RTT: " + (isOnline ? Text::Number(manager->Rtt(), "N0") : "N/A"));
    if (textServerTimestamp)
        textServerTimestamp->SetText("ServerTimestamp: " +
                                     (isOnline ? Text::Number(manager->ServerTimestamp(), "N0") : "N/A"));
}

} // namespace Orvane
