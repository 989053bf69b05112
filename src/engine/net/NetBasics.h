#pragma once

#include <cstdint>
#include <system_error>

namespace Orvane::Engine {

/// Names a client on its server. An id is never given out twice.
using ConnectionId = int64_t;

/// The server itself: the sender of what a client receives, and the owner of what no client owns.
constexpr ConnectionId SERVER_CONNECTION_ID = -1;

using MessageId = uint16_t;

/// Names a spawned object on every peer. 0 is none.
using NetObjectId = uint32_t;

/// What a message may suffer on its way. The three reliable kinds share one order within their channel.
enum class DeliveryMethod : uint8_t {
    ReliableUnordered,
    /// May be lost, but never arrives after a later one.
    Sequenced,
    ReliableOrdered,
    ReliableSequenced,
    /// May be lost or overtaken.
    Unreliable,
};

/// How a message travels. Traffic on one channel never waits for another's.
struct Route {
    static constexpr uint8_t CHANNEL_COUNT = 16;

    uint8_t channel = 0;
    DeliveryMethod delivery = DeliveryMethod::ReliableOrdered;

    bool operator==(const Route&) const = default;
    constexpr bool IsReliable() const {
        return delivery != DeliveryMethod::Sequenced && delivery != DeliveryMethod::Unreliable;
    }
};

/// Why a connection ended, or never began.
enum class DisconnectReason : uint8_t {
    ConnectionFailed,
    Timeout,
    HostUnreachable,
    NetworkUnreachable,
    /// The other end left or shut down.
    RemoteConnectionClose,
    /// The server dropped the client.
    DisconnectPeerCalled,
    /// The server is full, or the connect key is wrong.
    ConnectionRejected,
    /// The two ends speak different versions of the protocol.
    InvalidProtocol,
};

/// The system's reason for a failed connection. `SocketError{}` is none.
using SocketError = std::errc;

/// How a request ended.
enum class AckResponseCode : uint8_t { Success, Timeout, Error, Unimplemented };

} // namespace Orvane::Engine
