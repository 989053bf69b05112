#include "engine/net/messaging/Requests.h"

#include "engine/net/messaging/Connection.h"

namespace Orvane::Engine {

void RequestReply::Send(AckResponseCode code, const ExtraWriter& body) const {
    if (_local) {
        if (!*_local)
            return;
        WireWriter writer;
        body(writer);
        std::exchange(*_local, {})(code, writer.Data());
        return;
    }
    if (!_connection || _connection->expired())
        return;
    // A body that cannot be written leaves the request open for another answer.
    WireWriter writer;
    WriteMessage(writer, LayerMessage::RESPONSE, _requestId, code, body);
    if (const auto connection = std::exchange(*_connection, {}).lock())
        connection->Send({}, writer.Data());
}

} // namespace Orvane::Engine
