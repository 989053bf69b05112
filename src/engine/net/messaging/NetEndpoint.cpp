/*
 * Pairs requests with their answers and splits incoming packets into messages, for both ends of a
 * connection. BeginRequest files a request under a fresh number in the pending table, where it
 * stays until its answer, its deadline or the loss of its connection takes it out. It leaves the
 * table before Complete runs its callbacks, since these may change the table themselves. Incoming
 * bytes pass from ReceivePacket to Dispatch, which lets Intercept look first; malformed input
 * surfaces as a WireError that is logged here.
 */
#include "engine/net/messaging/NetEndpoint.h"

#include "engine/base/Containers.h"
#include "engine/base/Time.h"
#include "engine/net/messaging/Connection.h"
#include "engine/net/transport/UdpTransport.h"

namespace Orvane::Engine {

// A request that cannot go out is completed before this returns false, so its callback may run
// inside the call.
bool NetEndpoint::BeginRequest(Connection* connection, uint16_t type, const ExtraWriter& record, Completion completion,
                               const RequestOptions& options) {
    const uint32_t requestId = ++_lastRequestId;
    // A timeout of 1500 gives a deadline 1.5 seconds from now. Zero or less gives infinity, which
    // ExpireRequests never reaches: only an answer or AbandonRequests ends such a request.
    PendingRequest request{{requestId, type, connection ? connection->Id() : SERVER_CONNECTION_ID},
                           options.timeoutMilliseconds > 0 ? Time::UnscaledNow() + options.timeoutMilliseconds / 1000.0
                                                           : std::numeric_limits<double>::infinity(),
                           std::move(completion)};
    // Only the key counts: a type registered without a callback has an empty Completion here and
    // may still be sent.
    if (!_responseHandlers.contains(type)) {
        Log::Error("Network", "Cannot send request {}: it is not registered", type);
        Complete(request, AckResponseCode::Unimplemented);
        return false;
    }
    if (!connection) {
        Complete(request, AckResponseCode::Timeout);
        return false;
    }
    connection->Send({}, Compose(LayerMessage::REQUEST, type, requestId, record, options.extra));
    _pendingRequests.emplace(requestId, std::move(request));
    return true;
}

void NetEndpoint::ExpireRequests() {
    TimeOut([](const PendingRequest& request) { return Time::UnscaledNow() >= request.deadline; });
}

void NetEndpoint::AbandonRequests(std::optional<ConnectionId> connectionId) {
    TimeOut(
        [=](const PendingRequest& request) { return !connectionId || request.context.connectionId == connectionId; });
}

void NetEndpoint::TimeOut(const std::function<bool(const PendingRequest&)>& isDue) {
    // The callbacks may send requests or stop the endpoint, so the table is left alone while they run.
    std::vector<PendingRequest> due;
    // The map is ordered by request number, so callbacks run in that order.
    for (auto entry = _pendingRequests.begin(); entry != _pendingRequests.end();) {
        if (isDue(entry->second)) {
            due.push_back(std::move(entry->second));
            entry = _pendingRequests.erase(entry);
        } else {
            ++entry;
        }
    }
    for (const PendingRequest& request : due) {
        Complete(request, AckResponseCode::Timeout);
    }
}

void NetEndpoint::Complete(const PendingRequest& request, AckResponseCode code, std::optional<WireReader> body) {
    // The local copy stays alive even if the callback registers another handler for this type.
    // Each callback also gets its own copy of the body, so both read it from the start.
    if (const Completion onEveryResponse = ValueOr(_responseHandlers, request.context.requestType)) {
        onEveryResponse(request.context, code, body);
    }
    request.completion(request.context, code, body);
}

void NetEndpoint::ReceivePacket(const std::shared_ptr<Connection>& connection, ByteSpan packet) {
    WireReader messages(packet);
    try {
        // Checked before each message, because a handler may close the connection; the rest of the
        // packet is then ignored.
        while (!messages.AtEnd() && connection->IsOpen()) {
            // The message gets a reader over its own bytes alone, so a handler cannot read on into
            // the next one.
            MessageContext message{0, connection->Id(), WireReader(messages.Take(messages.Read<uint32_t>()))};
            message.reader.Packed(message.messageId);
            Dispatch(connection, message);
        }
    } catch (const WireError& error) {
        _peerLog.Write(Log::Level::Warning, "Dropped a packet from {}: {}", connection->Id(), error.what());
    }
}

// Errors are caught per message, so one bad message does not cost the rest of its packet.
void NetEndpoint::Dispatch(const std::shared_ptr<Connection>& connection, MessageContext& message) {
    try {
        if (Intercept(connection, message)) {
            return;
        }
        if (message.messageId == LayerMessage::REQUEST) {
            ReceiveRequest(connection, message);
        } else if (message.messageId == LayerMessage::RESPONSE) {
            ReceiveResponse(message);
        } else if (const MessageHandler* handler = Find(_messageHandlers, message.messageId)) {
            (*handler)(message);
        } else {
            throw WireError("nothing handles it");
        }
    } catch (const WireError& error) {
        _peerLog.Write(Log::Level::Warning, "Dropped message {} from {}: {}", message.messageId, message.connectionId,
                       error.what());
    } catch (const std::exception& error) {
        _peerLog.Write(Log::Level::Exception, "Message {} from {} failed: {}", message.messageId, message.connectionId,
                       error.what());
    }
}

void NetEndpoint::ReceiveRequest(const std::shared_ptr<Connection>& connection, MessageContext& message) {
    RequestContext context{.connectionId = message.connectionId};
    message.reader.Values(context.requestType, context.requestId);
    const RequestReply reply(connection, context.requestId);
    if (const auto* handler = Find(_requestHandlers, context.requestType)) {
        (*handler)(std::move(context), message.reader, reply);
        return;
    }
    _peerLog.Write(Log::Level::Error, "Request {} from {} is not registered", context.requestType,
                   context.connectionId);
    reply.Send(AckResponseCode::Unimplemented, {});
}

void NetEndpoint::ReceiveResponse(MessageContext& message) {
    const auto requestId = message.reader.Read<uint32_t>();
    const auto code = message.reader.Read<AckResponseCode>();
    if (code > AckResponseCode::Unimplemented) {
        throw WireError("its acknowledgement code is unknown");
    }
    const auto entry = _pendingRequests.find(requestId);
    // An answer that arrives after its request timed out is normal, and is ignored.
    if (entry == _pendingRequests.end()) {
        return;
    }
    // Numbers are shared by all connections of an endpoint. The entry stays, still waiting for the
    // right peer.
    if (entry->second.context.connectionId != message.connectionId) {
        throw WireError("it answers a request to another connection");
    }
    const PendingRequest request = std::move(entry->second);
    _pendingRequests.erase(entry);
    if (code == AckResponseCode::Timeout || code == AckResponseCode::Unimplemented) {
        Complete(request, code);
        return;
    }
    try {
        Complete(request, code, message.reader);
    } catch (const WireError&) {
        // Decoding throws before it calls anything, so this is still the first and only completion
        // the callbacks see.
        Complete(request, AckResponseCode::Error);
        throw;
    }
}

TransportLimits NetEndpoint::Limits() const {
    // The largest message needs room for its length prefix too. Seconds become whole milliseconds:
    // 2.5 gives 2500.
    return {Connection::MAX_MESSAGE_BYTES + Connection::LENGTH_BYTES, static_cast<uint32_t>(timeoutSeconds * 1000)};
}

} // namespace Orvane::Engine
