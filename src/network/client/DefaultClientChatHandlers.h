#pragma once

#include "network/GameNetworkingConsts.h"
#include "network/client/ClientSender.h"
#include "network/handlers/IClientChatHandlers.h"

namespace Orvane {

/// Puts chat lines on the network as they are.
class DefaultClientChatHandlers : public ClientSender, public IClientChatHandlers {
public:
    void SendChatMessage(const ChatMessage& message) override {
        Manager().Client().Send({}, GameNetworkingConsts::Chat, message);
    }
};

} // namespace Orvane
