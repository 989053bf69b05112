#pragma once

#include "core/Vocabulary.h"

namespace Orvane::MMO {

/// One central server that the player can pick from the server list.
class MmoNetworkSetting : public Asset {
public:
    std::string title = "Local Server";
    std::string networkAddress = "127.0.0.1";
    int32_t networkPort = 6000;
    /// How the server takes players: web sockets in place of UDP, and encrypted.
    bool useWebSocket = false;
    bool webSocketSecure = false;

    static void Describe(TypeBuilder<MmoNetworkSetting>& type);
};

using MmoNetworkSettingEvent = Event<MmoNetworkSetting*>;

} // namespace Orvane::MMO
