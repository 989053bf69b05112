#pragma once

#include "engine/net/wire/WireRecord.h"

namespace Orvane {

/// Who hears a chat line.
enum class ChatChannel : int32_t { Local, Global, Whisper, Party, Guild, System };

/// One chat line, on its way to the server or from it.
struct ChatMessage : Engine::WireRecord<ChatMessage> {
    ChatChannel channel = ChatChannel::Local;
    std::string message;
    std::string senderUserId;
    std::string senderId;
    std::string senderName;
    std::string receiverUserId;
    std::string receiverId;
    std::string receiverName;
    /// The sender's guild.
    int32_t guildId = 0;
    std::string guildName;
    /// The party or guild whose channel it is.
    int32_t channelId = 0;
    /// The server composed the line itself.
    bool sendByServer = false;
    /// The server's Unix time in milliseconds.
    int64_t timestamp = 0;

    bool IsGroupChannel() const { return channel == ChatChannel::Party || channel == ChatChannel::Guild; }

    void Transfer(auto& wire) {
        wire.Byte(channel);
        wire.Values(message, senderUserId, senderId, senderName, receiverUserId, receiverId, receiverName, guildId);
        if (guildId > 0) {
            wire.String(guildName);
        }
        if (IsGroupChannel()) {
            wire.Packed(channelId);
        }
        wire.Values(sendByServer, timestamp);
    }
};

} // namespace Orvane
