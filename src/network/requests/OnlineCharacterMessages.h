#pragma once

#include "network/requests/CommonMessages.h"
#include "records/PlayerCharacterData.h"

namespace Orvane {

/// Asks for a character who is playing now.
struct RequestGetOnlineCharacterDataMessage : Engine::WireRecord<RequestGetOnlineCharacterDataMessage> {
    std::string characterId;

    void Transfer(auto& wire) { wire.Value(characterId); }
};

/// That character, whole.
struct ResponseGetOnlineCharacterDataMessage : Engine::WireRecord<ResponseGetOnlineCharacterDataMessage> {
    UITextKeys message = UITextKeys::NONE;
    PlayerCharacterDataPtr character;

    void Transfer(auto& wire) {
        if (TransferCode(wire, message)) {
            wire.Value(character);
        }
    }
};

} // namespace Orvane
