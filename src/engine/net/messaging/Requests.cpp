#include "engine/net/messaging/Requests.h"

#include "engine/net/messaging/Connection.h"

namespace Orvane::Engine {

void RequestReply::Send(AckResponseCode code, const ExtraWriter& body) const {
    const auto connection = _connection ? std::exchange(*_connection, {}).lock() : nullptr;
    if (connection) {
        WireWriter writer;
        WriteMessage(writer, LayerMessage::RESPONSE, _requestId, code, body);
        connection->Send({}, writer.Data());
    }
}

} // namespace Orvane::Engine
