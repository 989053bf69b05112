#pragma once

namespace Orvane {

struct ChatMessage;

/// A line of chat above its speaker. It is a component on the root of a bubble's template.
class IChatBubble {
public:
    virtual ~IChatBubble() = default;

    virtual void ShowChatMessage(const ChatMessage& chatMessage) = 0;
};

} // namespace Orvane
