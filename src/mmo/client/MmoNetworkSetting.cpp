/*
 * Registers the fields of a server entry under their member names; an entry left at its defaults
 * means port 6000 on the local machine.
 */
#include "mmo/client/MmoNetworkSetting.h"

namespace Orvane::MMO {

void MmoNetworkSetting::Describe(TypeBuilder<MmoNetworkSetting>& type) {
    type.Field("title", &MmoNetworkSetting::title);
    type.Field("networkAddress", &MmoNetworkSetting::networkAddress);
    type.Field("networkPort", &MmoNetworkSetting::networkPort);
    type.Field("useWebSocket", &MmoNetworkSetting::useWebSocket);
    type.Field("webSocketSecure", &MmoNetworkSetting::webSocketSecure);
}

} // namespace Orvane::MMO
