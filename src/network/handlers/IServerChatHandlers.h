#pragma once

#include "network/messages/ChatMessage.h"

namespace Orvane {

/// Routes the chat lines that the server has accepted.
class IServerChatHandlers {
public:
    virtual ~IServerChatHandlers() = default;

    /// The sender's ids, guild and channel id are the server's own findings. Find the sender by `senderId`.
    virtual void OnChatMessage(ChatMessage message) = 0;
    /// Whether the character with this id may write on the system channel. The server's own lines are not asked about.
    virtual bool CanSendSystemAnnounce(const std::string& senderId) const = 0;
};

} // namespace Orvane
