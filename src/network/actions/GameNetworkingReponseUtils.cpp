/*
 * Turns a failed request's response code into an error dialog, and fills in the channel id of
 * party and guild chat lines. The two jobs share no state: the first goes through the current
 * global dialogs, the second reads the server's user handlers, which must be set before a group
 * line gets here.
 */
#include "network/actions/GameNetworkingReponseUtils.h"

#include "core/localization/LanguageManager.h"
#include "core/presentation/IGlobalDialogs.h"
#include "gamedata/GameInstance.h"
#include "network/handlers/ServerUserHandlersExtensions.h"

namespace Orvane::GameNetworkingReponseUtils {
namespace {

// Only Error uses the text passed in; Timeout and Unimplemented have fixed ones. Other codes give
// no text, which the caller takes to mean that nothing failed.
std::optional<UITextKeys> FailureText(AckResponseCode responseCode, UITextKeys error) {
    switch (responseCode) {
    case AckResponseCode::Timeout:
        return UITextKeys::UI_ERROR_REQUEST_TIMEOUT;
    case AckResponseCode::Error:
        return error;
    case AckResponseCode::Unimplemented:
        return UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE;
    default:
        return std::nullopt;
    }
}

} // namespace

bool ShowUnhandledResponseMessageDialog(AckResponseCode responseCode, UITextKeys error) {
    const std::optional<UITextKeys> text = FailureText(responseCode, error);
    if (text && IGlobalDialogs::Current) {
        IGlobalDialogs::Current->ShowNotice(LanguageManager::GetText(UITextKeys::UI_LABEL_ERROR),
                                            LanguageManager::GetText(*text));
    }
    // Depends on the response code alone, so a failure returns true even when there are no dialogs
    // to show it in.
    return text.has_value();
}

ChatMessage FillChannelId(ChatMessage message) {
    if (!message.IsGroupChannel()) {
        return message;
    }
    // Two players on a LAN may share a name, so the name decides only for a line without an id.
    const IServerUserHandlers& users = *GameInstance::ServerUserHandlers;
    const auto* sender = message.senderId.empty()
                             ? TryGetPlayerCharacterByName<IPlayerCharacterData>(users, message.senderName)
                             : users.TryGetPlayerCharacterById(message.senderId);
    // Without a sender the line keeps the channelId it came with.
    if (sender) {
        message.channelId = message.channel == ChatChannel::Party ? sender->PartyId() : sender->GuildId();
    }
    return message;
}

} // namespace Orvane::GameNetworkingReponseUtils
