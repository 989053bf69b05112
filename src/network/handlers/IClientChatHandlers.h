#pragma once

#include "network/messages/ChatMessage.h"

namespace Orvane {

/// Sends chat lines to the server.
class IClientChatHandlers {
public:
    virtual ~IClientChatHandlers() = default;

    virtual void SendChatMessage(const ChatMessage& message) = 0;
};

} // namespace Orvane
