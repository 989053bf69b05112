#pragma once

#include "engine/base/Task.h"
#include "engine/net/messaging/Requests.h"
#include "engine/net/messaging/ThrottledLog.h"

#include <map>
#include <unordered_map>
#include <utility>

namespace Orvane::Engine {

struct TransportLimits;

/// What a server and a client share: their handlers, and the requests that wait for an answer.
///
/// An endpoint does nothing by itself. Call its Update and Flush once a frame, or let a NetManager do so.
class NetEndpoint {
public:
    /// A server accepts only clients with the same text.
    std::string connectKey;
    /// How long a peer may stay silent, in real time.
    float timeoutSeconds = 10;
    /// A peer that leaves more than this unread is disconnected.
    size_t maxQueuedBytes = 16 << 20;
    /// Web sockets in place of UDP, for peers that cannot send datagrams or where traffic must be encrypted. Both ends
    /// must agree.
    bool useWebSocket = false;
    /// Encrypts the web sockets.
    bool webSocketSecure = false;

    NetEndpoint() = default;
    NetEndpoint(const NetEndpoint&) = delete;
    virtual ~NetEndpoint() = default;

    /// The requests sent that have had neither an answer nor their timeout yet.
    size_t PendingRequestCount() const { return _pendingRequests.size(); }

    /// Replaces an earlier handler of the id. A WireError from the handler drops the message.
    void RegisterMessage(MessageId id, MessageHandler handler) { _messageHandlers[id] = std::move(handler); }

    /// The handler takes (RequestContext, Request, RequestResult<Response>), by value if it is a routine. A request
    /// whose record cannot be read is answered with an error, and a response at its defaults where one can be written,
    /// and the handler never sees it.
    template <class Request, class Response>
    void RegisterRequestHandler(RequestType<Request, Response> type, auto handler) {
        _requestHandlers[type.id] = [handler](RequestContext context, WireReader& reader, RequestReply reply) {
            Request request{};
            try {
                request = reader.Read<Request>();
            } catch (const WireError&) {
                try {
                    RequestResult<Response>(reply).Error();
                } catch (const WireError&) {
                    // A response that cannot be sent at its defaults: the code alone still ends the request.
                    reply.Send(AckResponseCode::Error, {});
                }
                throw;
            }
            context.extra.assign(reader.Rest().begin(), reader.Rest().end());
            handler(std::move(context), std::move(request), RequestResult<Response>(std::move(reply)));
        };
    }

    /// Lets this endpoint send the request. `onEveryResponse` runs before each request's own callback.
    template <class Request, class Response>
    void RegisterResponse(RequestType<Request, Response> type,
                          std::type_identity_t<ResponseCallback<Response>> onEveryResponse = {}) {
        _responseHandlers[type.id] = onEveryResponse ? Decoding(std::move(onEveryResponse)) : Completion();
    }

    /// A message as bytes, for sending it to many. They last until this endpoint composes the next one.
    ByteSpan Compose(MessageId id, const auto&... parts) {
        // A part may itself send something.
        WireWriter writer = std::exchange(_scratch, {});
        writer.Clear();
        WriteMessage(writer, id, parts...);
        _scratch = std::move(writer);
        return _scratch.Data();
    }

protected:
    /// Peers of different versions cannot talk. Raise it with every change to the layer's own messages, to how the
    /// transport carries them, or to how an entity's state is written on it.
    static constexpr uint16_t PROTOCOL_VERSION = 4;
    /// A flood must not keep the frame from ending.
    static constexpr int MAX_EVENTS_PER_UPDATE = 20000;

    /// Ends a request. It throws, before doing anything else, if the bytes are not the response record.
    using Completion = std::function<void(ResponseContext, AckResponseCode, std::optional<WireReader>)>;

    template <class Response>
    static Completion Decoding(ResponseCallback<Response> callback) {
        return [callback = std::move(callback)](ResponseContext context, AckResponseCode code,
                                                std::optional<WireReader> body) {
            Response response{};
            if (body) {
                body->Record(response);
                context.extra.assign(body->Rest().begin(), body->Rest().end());
            }
            if (callback) {
                Log::Guard("Network", [&] { callback(context, code, response); });
            }
        };
    }

    template <class Response>
    static ResponseCallback<Response> Setting(Signal<RequestOutcome<Response>> signal) {
        return [signal](const ResponseContext& context, AckResponseCode code, const Response& response) {
            signal.Set(RequestOutcome<Response>{context, code, response});
        };
    }

    /// The connection may be null.
    bool BeginRequest(Connection* connection, uint16_t type, const ExtraWriter& record, Completion completion,
                      const RequestOptions& options);
    void ExpireRequests();
    /// Times out the requests to one connection or, with none given, to all.
    void AbandonRequests(std::optional<ConnectionId> connectionId = {});

    void ReceivePacket(const std::shared_ptr<Connection>& connection, ByteSpan packet);
    /// Sees every message first, and returns true for those that it has dealt with.
    virtual bool Intercept(const std::shared_ptr<Connection>& connection, MessageContext& message) = 0;

    TransportLimits Limits() const;

private:
    struct PendingRequest {
        ResponseContext context;
        double deadline = 0;
        Completion completion;
    };

    void Dispatch(const std::shared_ptr<Connection>& connection, MessageContext& message);
    void ReceiveRequest(const std::shared_ptr<Connection>& connection, MessageContext& message);
    void ReceiveResponse(MessageContext& message);
    void Complete(const PendingRequest& request, AckResponseCode code, std::optional<WireReader> body = {});
    void TimeOut(const std::function<bool(const PendingRequest&)>& isDue);

    std::unordered_map<MessageId, MessageHandler> _messageHandlers;
    std::unordered_map<uint16_t, std::function<void(RequestContext, WireReader&, RequestReply)>> _requestHandlers;
    std::unordered_map<uint16_t, Completion> _responseHandlers;
    std::map<uint32_t, PendingRequest> _pendingRequests;
    uint32_t _lastRequestId = 0;
    WireWriter _scratch;
    ThrottledLog _peerLog;
};

} // namespace Orvane::Engine
