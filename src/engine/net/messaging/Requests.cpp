/*
 * Carries one answer back to whoever asked, over a connection or straight to a local callback.
 * Copies of a reply share one Unanswered, whose making raises the connection's count of requests
 * being answered and whose first answer, or destruction, lowers it.
 */
#include "engine/net/messaging/Requests.h"

#include "engine/net/messaging/Connection.h"

namespace Orvane::Engine {

RequestReply::Unanswered::Unanswered(const std::shared_ptr<Connection>& to) : connection(to) {
    if (to) {
        ++to->_requestsBeingAnswered;
    }
}

std::shared_ptr<Connection> RequestReply::Unanswered::Answered() {
    // Emptied before the count drops, so a second call, such as the destructor's after an answer,
    // finds no connection and lowers nothing.
    std::shared_ptr<Connection> to = std::exchange(connection, {}).lock();
    if (to) {
        --to->_requestsBeingAnswered;
    }
    return to;
}

RequestReply::RequestReply(const std::shared_ptr<Connection>& connection, uint32_t requestId)
    : _connection(std::make_shared<Unanswered>(connection)), _requestId(requestId) {}

void RequestReply::Send(AckResponseCode code, const ExtraWriter& body) const {
    if (_local) {
        if (!*_local)
            return;
        WireWriter writer;
        body(writer);
        // Taken out of the shared slot before it runs, so a copy that answers from inside the
        // callback finds it empty.
        std::exchange(*_local, {})(code, writer.Data());
        return;
    }
    if (!_connection || _connection->connection.expired())
        return;
    // A body that cannot be written leaves the request open for another answer.
    WireWriter writer;
    WriteMessage(writer, LayerMessage::RESPONSE, _requestId, code, body);
    if (const auto connection = _connection->Answered())
        connection->Send({}, writer.Data());
}

} // namespace Orvane::Engine
