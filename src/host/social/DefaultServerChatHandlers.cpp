/*
 * Stamps each incoming chat message with the server's time and then picks its hearers by channel:
 * nearby characters, everybody, a named receiver or the members of a party or guild. Local lines
 * are first tried as commands, and a line taken as a command is run instead of being spoken.
 * Connection lookups may come back empty, which the single-connection Send treats as nobody to
 * tell, so the routing code passes them on unchecked.
 */
#include "host/social/DefaultServerChatHandlers.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/settings/BaseGMCommands.h"
#include "network/GameNetworkingConsts.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/IServerPartyHandlers.h"
#include "network/handlers/ServerUserHandlersExtensions.h"

namespace Orvane {
namespace {

// The order of the tests matters: a null sender has no level to read, and CanUseGMCommand needs
// the command string that was handed to IsGMCommand before it.
bool IsPermittedCommand(const BaseGMCommands& commands, const BasePlayerCharacterEntity* sender,
                        const std::string& text) {
    std::string command;
    return sender && commands.IsGMCommand(text, command) && commands.CanUseGMCommand(sender->UserLevel(), command);
}

} // namespace

void DefaultServerChatHandlers::OnChatMessage(ChatMessage message) {
    // Overwrites the time the caller put in, so the copies and the notices made from this message
    // share one server time.
    message.timestamp = Manager().ServerTimestamp();
    switch (message.channel) {
    case ChatChannel::Local:
        RouteLocal(message);
        break;
    case ChatChannel::Global:
        if (!message.senderName.empty()) {
            SendToAll(message);
        }
        break;
    case ChatChannel::Whisper:
        RouteWhisper(message);
        break;
    case ChatChannel::Party:
        // The pointer returned by the lookup lives until the end of this statement, so the raw
        // pointer holds for the whole call; null means no such party, and nobody is told.
        SendToMembers(Parties().TryGetParty(message.channelId).get(), message);
        break;
    case ChatChannel::Guild:
        SendToMembers(Guilds().TryGetGuild(message.channelId).get(), message);
        break;
    case ChatChannel::System:
        SendToAll(message);
        break;
    }
}

bool DefaultServerChatHandlers::CanSendSystemAnnounce(const std::string& senderId) const {
    const auto* sender = TryGetPlayerCharacterById<BasePlayerCharacterEntity>(Users(), senderId);
    return sender && sender->UserLevel() != 0;
}

void DefaultServerChatHandlers::RouteLocal(const ChatMessage& message) {
    const GameInstance& game = *GameInstance::Singleton();
    auto* sender = TryGetPlayerCharacterById<BasePlayerCharacterEntity>(Users(), message.senderId);
    // Text that looks like a command but exceeds the sender's level fails this test and is spoken
    // to the neighbours as ordinary chat.
    if (message.sendByServer || IsPermittedCommand(*game.GMCommands(), sender, message.message)) {
        const std::string reply = game.GMCommands()->HandleGMCommand(message.senderName, sender, message.message);
        if (sender && !reply.empty()) {
            Send(sender->ConnectionId(),
                 {.channel = ChatChannel::System, .message = reply, .timestamp = message.timestamp});
        }
    } else if (sender) {
        const EntityFilter anybody{.findForAlly = true, .findForEnemy = true, .findForNeutral = true};
        for (const auto* listener : sender->FindEntities<BasePlayerCharacterEntity>(
                 sender->Owner().Position(), game.localChatDistance, anybody, game.GetCharacterLayerMask())) {
            Send(listener->ConnectionId(), message);
        }
        Send(sender->ConnectionId(), message);
    } else if (Users().TryGetPlayerCharacterById(message.senderId)) {
        // A character that is not in the world has no neighbourhood.
        SendToAll(message);
    }
}

void DefaultServerChatHandlers::RouteWhisper(const ChatMessage& message) {
    const std::optional<ConnectionId> sender = Users().TryGetConnectionId(message.senderId);
    Send(sender, message);
    // A whisper to oneself has been handled by the send above, and going on would deliver it
    // twice.
    if (message.receiverName == message.senderName) {
        return;
    }
    const std::optional<ConnectionId> receiver = TryGetConnectionIdByName(Users(), message.receiverName);
    Send(receiver, message);
    // The sender's own copy is no sign that anybody heard it.
    if (sender && !receiver && !(isOnlineElsewhere && isOnlineElsewhere(message.receiverName))) {
        // Reached also when isOnlineElsewhere is unset, since an empty std::function tests false
        // and is then not called.
        Send(sender, {.channel = ChatChannel::System,
                      .message = fmt::format("{} is not online", message.receiverName),
                      .sendByServer = true,
                      .timestamp = message.timestamp});
    }
}

void DefaultServerChatHandlers::SendToMembers(const SocialGroupData* group, const ChatMessage& message) {
    if (group) {
        for (const std::string& memberId : group->GetMemberIds()) {
            Send(Users().TryGetConnectionId(memberId), message);
        }
    }
}

void DefaultServerChatHandlers::Send(std::optional<ConnectionId> connectionId, const ChatMessage& message) {
    if (connectionId) {
        Server().Send(*connectionId, {}, GameNetworkingConsts::Chat, message);
    }
}

void DefaultServerChatHandlers::SendToAll(const ChatMessage& message) {
    Server().SendToAll({}, GameNetworkingConsts::Chat, message);
}

} // namespace Orvane
