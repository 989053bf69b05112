#pragma once

#include "core/localization/UITextKeys.h"
#include "engine/net/NetBasics.h"
#include "network/messages/ChatMessage.h"

namespace Orvane::GameNetworkingReponseUtils {

/// Tells the player in a dialog why a request failed. Returns false if it did not fail.
bool ShowUnhandledResponseMessageDialog(Engine::AckResponseCode responseCode, UITextKeys error);

/// On the server: gives a party or guild line the id of its sender's party or guild, if the sender is online.
ChatMessage FillChannelId(ChatMessage message);

} // namespace Orvane::GameNetworkingReponseUtils
