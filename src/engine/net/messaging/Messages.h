#pragma once

#include "engine/net/NetBasics.h"
#include "engine/net/wire/WireRecord.h"

#include <functional>

namespace Orvane::Engine {

/// The message ids that the layer itself uses. A game takes any other.
namespace LayerMessage {

inline constexpr MessageId REQUEST = 1;
inline constexpr MessageId RESPONSE = 2;
inline constexpr MessageId HELLO = 230;
inline constexpr MessageId WELCOME = 231;
inline constexpr MessageId GOODBYE = 232;
inline constexpr MessageId CLOCK = 233;
inline constexpr MessageId CHANGE_SCENE = 234;
inline constexpr MessageId SPAWN = 235;
inline constexpr MessageId DESPAWN = 236;
inline constexpr MessageId SET_OWNER = 237;
inline constexpr MessageId ELEMENT = 238;

} // namespace LayerMessage

/// One received message. The reader stands after the id, and its bytes last only until the handler returns.
struct MessageContext {
    MessageId messageId = 0;
    ConnectionId connectionId = SERVER_CONNECTION_ID;
    WireReader reader;
};

using MessageHandler = std::function<void(MessageContext&)>;

/// Writes more after a record.
using ExtraWriter = std::function<void(WireWriter&)>;

/// Writes a message's id and its parts. A part is a wire Value, or something to call with the writer.
void WriteMessage(WireWriter& writer, MessageId id, const auto&... parts) {
    const auto write = [&]<class Part>(const Part& part) {
        if constexpr (std::same_as<Part, ExtraWriter>) {
            if (part) {
                part(writer);
            }
        } else if constexpr (std::invocable<const Part&, WireWriter&>) {
            part(writer);
        } else {
            writer.Value(part);
        }
    };
    write(id);
    (write(parts), ...);
}

} // namespace Orvane::Engine
