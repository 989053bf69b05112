#pragma once

#include "engine/net/NetBasics.h"
#include "engine/net/messaging/NetClient.h"
#include "engine/net/wire/WireTraits.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace Orvane::Testing {

/// One message of a network fuzz input, as a peer would send it.
struct FuzzMessage {
    Engine::Route route;
    /// The receiver handles what it has before the next message is sent.
    bool stepsAfter = false;
    /// The message id, packed, then the body.
    Engine::ByteSpan bytes;
};

/// A network fuzz input is a list of messages. Each one is a header byte (the channel in the low four bits, the
/// delivery in the next three, the step in the top one), a little-endian 16-bit length and that many bytes, or
/// what is left of the input.
std::vector<FuzzMessage> SplitMessages(Engine::ByteSpan input);
void AppendMessage(std::vector<uint8_t>& input, Engine::Route route, Engine::ByteSpan message, bool stepsAfter = true);

/// Object id 0 names nothing. In the messages that begin with an object id, entity state and the layer's element
/// messages, a fuzz input uses it for the sender's own character, whose id differs from one run to the next.
std::vector<uint8_t> AimAtOwnObject(Engine::ByteSpan message, Engine::NetObjectId own);

/// A bare connection to a server of this process, without a socket, handled with each frame of the world.
class FuzzPeer : public Engine::Component {
public:
    Engine::NetClient client;

    /// Connects with the key and steps until the server has taken it; false when it has not.
    bool Connect(Engine::NetServer& server, const std::string& connectKey = {});
    /// Sends the messages of a fuzz input, and steps where the input says: one frame of the world unless told how.
    void Send(Engine::ByteSpan input, const std::function<void()>& step = {});

protected:
    void Update() override { client.Update(); }
    void LateUpdate() override { client.Flush(); }
};

} // namespace Orvane::Testing
