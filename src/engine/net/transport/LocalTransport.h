#pragma once

#include "engine/net/transport/Transport.h"

#include <deque>
#include <map>
#include <vector>

namespace Orvane::Engine {

/// Joins endpoints of one process without a socket. Everything arrives, in order, at the receiver's next Poll.
class LocalTransport final : public Transport {
public:
    LocalTransport() = default;
    LocalTransport(const LocalTransport&) = delete;
    ~LocalTransport() override { Shutdown(); }

    /// Both ends will report a new peer.
    void Connect(LocalTransport& other);

    std::optional<TransportEvent> Poll() override;
    void Send(PeerHandle peer, Route route, ByteSpan packet) override;
    /// Passes the packet's memory on, and gives the caller memory that the receiver has read from.
    void Hand(PeerHandle peer, Route route, std::vector<uint8_t>& packet) override;
    void Flush() override {}
    void Close(PeerHandle peer, DisconnectReason reason) override;
    void Drop(PeerHandle peer, DisconnectReason reason) override { Close(peer, reason); }
    void Shutdown() override;
    int64_t RoundTripMilliseconds(PeerHandle peer) const override { return 0; }
    size_t QueuedBytes(PeerHandle peer) const override;

private:
    struct Link {
        LocalTransport* other = nullptr;
        PeerHandle handleThere = 0;
        size_t unreadBytes = 0;
    };
    struct Arrival {
        TransportEvent event;
        std::vector<uint8_t> bytes;
    };

    /// How much of the memory of read packets an end keeps.
    static constexpr size_t MAX_SPARES = 256;
    static constexpr size_t MAX_SPARE_BYTES = 64 << 10;

    void Deliver(const Link& link, std::vector<uint8_t> packet);
    std::vector<uint8_t> TakeSpare();
    void Recycle(std::vector<uint8_t> bytes);

    std::map<PeerHandle, Link> _links;
    std::deque<Arrival> _inbox;
    std::vector<uint8_t> _polledBytes;
    /// Memory of packets that this end has read, for the next ones sent to it.
    std::vector<std::vector<uint8_t>> _spares;
    PeerHandle _nextHandle = 0;
};

} // namespace Orvane::Engine
