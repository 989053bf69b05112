/*
 * Turns fuzz bytes into routed messages and plays them through an in-process client. SplitMessages
 * and AppendMessage are the two directions of one format, so a change to the header layout must be
 * made in both. The split messages are views into the input, whose buffer must outlive them.
 */
#include "FuzzInput.h"

#include "engine/net/messaging/Messages.h"
#include "engine/net/messaging/NetServer.h"
#include "engine/net/wire/WireReader.h"
#include "engine/net/wire/WireWriter.h"
#include "network/GameNetworkingConsts.h"
#include "support/EngineTest.h"

namespace Orvane::Testing {

using namespace Engine;

std::vector<FuzzMessage> SplitMessages(ByteSpan input) {
    std::vector<FuzzMessage> messages;
    // One or two bytes left over cannot hold a header and are dropped; a message of length zero is
    // kept.
    while (input.size() >= 3) {
        const uint8_t header = input[0];
        const size_t length = std::min<size_t>(input[1] | input[2] << 8, input.size() - 3);
        // The modulo folds the three delivery bits into 0 to 4. Header 0xE2 gives channel 2,
        // delivery 6 % 5 = 1 and a step afterwards.
        messages.push_back({
            {static_cast<uint8_t>(header & 0x0F), static_cast<DeliveryMethod>((header >> 4 & 0x07) % 5)},
            (header & 0x80) != 0,
            input.subspan(3, length),
        });
        input = input.subspan(3 + length);
    }
    return messages;
}

void AppendMessage(std::vector<uint8_t>& input, Route route, ByteSpan message, bool stepsAfter) {
    // Longer messages are cut to what 16 bits can count. The channel must be below 16, as it
    // shares its byte with the delivery.
    const size_t length = std::min<size_t>(message.size(), UINT16_MAX);
    input.push_back(
        static_cast<uint8_t>(route.channel | static_cast<uint8_t>(route.delivery) << 4 | (stepsAfter ? 0x80 : 0)));
    input.push_back(static_cast<uint8_t>(length));
    input.push_back(static_cast<uint8_t>(length >> 8));
    input.insert(input.end(), message.begin(), message.begin() + static_cast<ptrdiff_t>(length));
}

std::vector<uint8_t> AimAtOwnObject(ByteSpan message, NetObjectId own) {
    try {
        WireReader reader(message);
        const auto id = reader.Read<MessageId>();
        // The object id is read only for these two kinds; the rest of the body is copied as it
        // stands.
        if ((id == GameNetworkingConsts::EntityState || id == LayerMessage::ELEMENT) &&
            reader.Read<NetObjectId>() == 0) {
            WireWriter writer;
            writer.Packed(id);
            writer.Packed(own);
            writer.Bytes(reader.Rest());
            return {writer.Data().begin(), writer.Data().end()};
        }
    } catch (const WireError&) {
    }
    // Other messages, and those too short to read, go out unchanged.
    return {message.begin(), message.end()};
}

bool FuzzPeer::Connect(NetServer& server, const std::string& connectKey) {
    client.connectKey = connectKey;
    // Stepping the world also runs this component's Update and LateUpdate, which drive the
    // client's side of the connection.
    return client.StartLocal(server) && EngineTest::StepUntil([this] { return client.IsConnected(); }, 2);
}

void FuzzPeer::Send(ByteSpan input, const std::function<void()>& step) {
    for (const FuzzMessage& message : SplitMessages(input)) {
        client.SendBytes(message.route, message.bytes);
        if (message.stepsAfter) {
            step ? step() : EngineTest::Step();
        }
    }
}

} // namespace Orvane::Testing
