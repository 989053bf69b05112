#pragma once

#include "host/ServerComponent.h"
#include "network/handlers/IServerChatHandlers.h"

#include <functional>

namespace Orvane {

class SocialGroupData;

/// Decides who hears a chat line, and runs the game masters' commands typed on the local channel.
class DefaultServerChatHandlers : public ServerComponent, public IServerChatHandlers {
public:
    /// Whether a character of that name plays on another server of the same world, which hands a whisper on to it.
    /// None where this server is the whole world.
    std::function<bool(const std::string& characterName)> isOnlineElsewhere;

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
