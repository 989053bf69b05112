/*
 * Brings chat from clients and from the server's own code together in HandleChatAtServer, which
 * fills in who is speaking and passes the message to the chat handlers. The server's messages are
 * marked by its own connection id and skip the checks that AdmitClientChat makes. For a client's
 * message, the ids and the guild come from the server's records and not from what was sent.
 */
#include "network/BaseGameNetworkManager.h"

#include "network/actions/ClientGenericActions.h"
#include "network/actions/GameNetworkingReponseUtils.h"
#include "network/handlers/IServerChatHandlers.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/ServerUserHandlersExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {

void BaseGameNetworkManager::ServerSendSystemAnnounce(const std::string& message) {
    InjectChat({.channel = ChatChannel::System,
                .message = message,
                .senderName = std::string(CHAT_SYSTEM_ANNOUNCER_SENDER),
                .sendByServer = true});
}

void BaseGameNetworkManager::ServerSendLocalMessage(const std::string& sender, const std::string& message) {
    InjectChat({.channel = ChatChannel::Local, .message = message, .senderName = sender, .sendByServer = true});
}

void BaseGameNetworkManager::InjectChat(const ChatMessage& message) {
    // Does nothing when this process is not the server. The message is written to bytes and read
    // back so that it takes the same way in as one from the network; the bytes sit in a local
    // because the reader works on them until the handler returns.
    if (IsServer()) {
        const std::vector<uint8_t> bytes = Engine::ToWireBytes(message);
        MessageContext context{GameNetworkingConsts::Chat, Engine::SERVER_CONNECTION_ID, Engine::WireReader(bytes)};
        HandleChatAtServer(context);
    }
}

void BaseGameNetworkManager::HandleChatAtClient(MessageContext& messageHandler) {
    ClientGenericActions::ClientReceiveChatMessage(messageHandler.reader.Read<ChatMessage>());
}

void BaseGameNetworkManager::HandleChatAtServer(MessageContext& messageHandler) {
    auto message = messageHandler.reader.Read<ChatMessage>();
    if (messageHandler.connectionId != Engine::SERVER_CONNECTION_ID) {
        if (!AdmitClientChat(message, messageHandler.connectionId)) {
            return;
        }
    } else if (message.senderName != CHAT_SYSTEM_ANNOUNCER_SENDER) {
        // A server message in the name of a known player character gets that character's ids and
        // guild. Under another name it goes out without them.
        if (const auto* sender =
                TryGetPlayerCharacterByName<IPlayerCharacterData>(*ServerUserHandlers(), message.senderName)) {
            StampSender(message, *sender);
        }
    }
    // The channel id is filled in last, when the sender's ids and guild are already in the
    // message.
    ServeChat(GameNetworkingReponseUtils::FillChannelId(std::move(message)));
}

void BaseGameNetworkManager::ServeChat(ChatMessage message) {
    ServerChatHandlers()->OnChatMessage(std::move(message));
}

bool BaseGameNetworkManager::AdmitClientChat(ChatMessage& message, ConnectionId connectionId) {
    const IPlayerCharacterData* sender = ServerUserHandlers()->TryGetPlayerCharacter(connectionId);
    // The name must be that of the character on this connection. The announcer's name is refused
    // even if a character bears it, since HandleChatAtServer and players take it for the server's
    // voice.
    if (!sender || message.senderName != sender->CharacterName() ||
        message.senderName == CHAT_SYSTEM_ANNOUNCER_SENDER) {
        return false;
    }
    // The player is told on the system channel, and the message goes no further.
    if (IsMuting(*sender)) {
        Server().Send(connectionId, {}, GameNetworkingConsts::Chat,
                      ChatMessage{.channel = ChatChannel::System, .message = "You have been muted."});
        return false;
    }
    // A client chooses what is said, on which channel and to which name. Everything else is the server's to say.
    message = ChatMessage{.channel = message.channel,
                          .message = message.message,
                          .senderName = message.senderName,
                          .receiverName = message.receiverName};
    // This has to follow the rebuilding above, which resets the ids and the guild.
    StampSender(message, *sender);
    // The right to announce is looked up by the sender id that was stamped just now. Other
    // channels need no such right here.
    return message.channel != ChatChannel::System || ServerChatHandlers()->CanSendSystemAnnounce(message.senderId);
}

void BaseGameNetworkManager::StampSender(ChatMessage& message, const IPlayerCharacterData& sender) const {
    message.senderId = sender.Id();
    message.senderUserId = sender.UserId();
    const IServerGuildHandlers* guilds = ServerGuildHandlers();
    // With no guild handlers or no guild found, the guild fields keep their values, which for a
    // client's message are the defaults.
    if (const GuildDataPtr guild = guilds ? guilds->TryGetGuild(sender.GuildId()) : nullptr) {
        message.guildId = guild->id;
        message.guildName = guild->guildName;
    }
}

} // namespace Orvane
