#pragma once

#include "engine/net/messaging/Messages.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace Orvane::Engine {

class Connection;

/// A request's id, paired with the records that travel each way.
template <class RequestRecord, class ResponseRecord>
struct RequestType {
    using Request = RequestRecord;
    using Response = ResponseRecord;

    uint16_t id = 0;
};

/// What comes with a request or its response. It owns its bytes, so a routine may keep it.
struct RequestContext {
    /// Chosen by the sender of the request.
    uint32_t requestId = 0;
    uint16_t requestType = 0;
    ConnectionId connectionId = SERVER_CONNECTION_ID;
    /// Whatever was written after the record.
    std::vector<uint8_t> extra;

    WireReader Reader() const { return WireReader(extra); }
};

using ResponseContext = RequestContext;

/// Runs exactly once for each request. Unless the code is Success or Error, the response is a new record.
template <class Response>
using ResponseCallback = std::function<void(const ResponseContext&, AckResponseCode, const Response&)>;

/// How an awaited request ended.
template <class Response>
struct RequestOutcome {
    ResponseContext context;
    AckResponseCode code = AckResponseCode::Timeout;
    Response response;

    bool IsSuccess() const { return code == AckResponseCode::Success; }
};

/// What a request needs beside its record.
struct RequestOptions {
    /// In unscaled time. With 0 the request lasts as long as its connection.
    int timeoutMilliseconds = 30000;
    ExtraWriter extra;
};

/// The way back to the sender of one request. Copies share it, and only the first answer counts. Until then the
/// request counts among its connection's requests being answered, and it stops counting once the last copy is dropped
/// unanswered too.
class RequestReply {
public:
    /// An answer that stays in this process: its code and the bytes of its body.
    using LocalAnswer = std::function<void(AckResponseCode, std::span<const uint8_t>)>;

    RequestReply() = default;
    RequestReply(const std::shared_ptr<Connection>& connection, uint32_t requestId);
    /// For a request that this process asks of a handler of its own, with no connection between them.
    explicit RequestReply(LocalAnswer answer) : _local(std::make_shared<LocalAnswer>(std::move(answer))) {}

    /// Nothing happens if the sender has gone.
    void Send(AckResponseCode code, const ExtraWriter& body) const;

private:
    /// The connection until the request is answered.
    struct Unanswered {
        std::weak_ptr<Connection> connection;

        explicit Unanswered(const std::shared_ptr<Connection>& to);
        Unanswered(const Unanswered&) = delete;
        ~Unanswered() { Answered(); }
        /// The connection if it is still there; the request no longer counts as being answered either way.
        std::shared_ptr<Connection> Answered();
    };

    std::shared_ptr<Unanswered> _connection;
    std::shared_ptr<LocalAnswer> _local;
    uint32_t _requestId = 0;
};

/// What a request's handler answers with, now or on a later frame.
template <class Response>
class RequestResult {
public:
    RequestResult() = default;
    explicit RequestResult(RequestReply reply) : _reply(std::move(reply)) {}

    void operator()(AckResponseCode code, const Response& response = {}, const ExtraWriter& extra = {}) const {
        _reply.Send(code, [&](WireWriter& writer) {
            writer.Record(response);
            if (extra) {
                extra(writer);
            }
        });
    }
    void Success(const Response& response = {}) const { (*this)(AckResponseCode::Success, response); }
    void Error(const Response& response = {}) const { (*this)(AckResponseCode::Error, response); }
    void Unimplemented() const { (*this)(AckResponseCode::Unimplemented); }

private:
    RequestReply _reply;
};

} // namespace Orvane::Engine
