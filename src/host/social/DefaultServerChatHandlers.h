#pragma once

#include "host/ServerComponent.h"
#include "network/handlers/IServerChatHandlers.h"

namespace Orvane {

class SocialGroupData;

/// Decides who hears a chat line, and runs the game masters' commands typed on the local channel.
class DefaultServerChatHandlers : public ServerComponent, public IServerChatHandlers {
public:
    void OnChatMessage(ChatMessage message) override;
    bool CanSendSystemAnnounce(const std::string& senderId) const override;

private:
    void RouteLocal(const ChatMessage& message);
    void RouteWhisper(const ChatMessage& message);
    void SendToMembers(const SocialGroupData* group, const ChatMessage& message);
    void Send(std::optional<Engine::ConnectionId> connectionId, const ChatMessage& message);
    void SendToAll(const ChatMessage& message);
};

} // namespace Orvane
