/*
 * Registers the address, port and connection limit of a network setting under names equal to the
 * members' own.
 */
#include "gamedata/settings/NetworkSetting.h"

namespace Orvane {

void NetworkSetting::Describe(TypeBuilder<NetworkSetting>& type) {
    type.Field("networkAddress", &NetworkSetting::networkAddress);
    type.Field("networkPort", &NetworkSetting::networkPort);
    type.Field("maxConnections", &NetworkSetting::maxConnections);
}

} // namespace Orvane
