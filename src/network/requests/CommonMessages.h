#pragma once

#include "core/localization/UITextKeys.h"
#include "engine/net/wire/WireRecord.h"

namespace Orvane {

/// Transfers a response's code, and returns whether its payload follows: a refusal carries none.
bool TransferCode(auto& wire, UITextKeys& message) {
    wire.Packed(message);
    return message == UITextKeys::NONE;
}

/// Transfers whether there is a record, and then the record.
void TransferOptional(auto& wire, Engine::WireSharedRecord auto& record) {
    bool isPresent = record != nullptr;
    wire.Bool(isPresent);
    if (isPresent) {
        wire.Record(record);
    } else if constexpr (Engine::IS_READING<decltype(wire)>) {
        record = nullptr;
    }
}

/// A response that says only how the request went.
struct CodeResponse : Engine::WireRecord<CodeResponse> {
    UITextKeys message = UITextKeys::NONE;

    void Transfer(auto& wire) { wire.Value(message); }
};

/// How many things wait for the player.
struct NotificationCountResponse : Engine::WireRecord<NotificationCountResponse> {
    UITextKeys message = UITextKeys::NONE;
    int32_t notificationCount = 0;

    void Transfer(auto& wire) {
        if (TransferCode(wire, message)) {
            wire.Fixed(notificationCount);
        }
    }
};

/// A request about one definition.
struct DataIdRequest : Engine::WireRecord<DataIdRequest> {
    int32_t dataId = 0;

    void Transfer(auto& wire) { wire.Value(dataId); }
};

/// A request about one member of a party or guild.
struct MemberRequest : Engine::WireRecord<MemberRequest> {
    std::string memberId;

    void Transfer(auto& wire) { wire.Value(memberId); }
};

/// A request to invite a character.
struct InviteeRequest : Engine::WireRecord<InviteeRequest> {
    std::string inviteeId;

    void Transfer(auto& wire) { wire.Value(inviteeId); }
};

/// The decision on what another character has asked for.
struct RequesterRequest : Engine::WireRecord<RequesterRequest> {
    std::string requesterId;

    void Transfer(auto& wire) { wire.Value(requesterId); }
};

} // namespace Orvane
