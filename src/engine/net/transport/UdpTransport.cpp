#include "engine/net/transport/UdpTransport.h"

#include <enet/enet.h>
#include <enet/time.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace Orvane::Engine {
namespace {

// ENet holds an unreliable packet back until the reliable ones sent before it on its channel have arrived, so each of
// our channels takes two of ENet's.
constexpr size_t ENET_CHANNEL_COUNT = Route::CHANNEL_COUNT * 2;
constexpr int SERVER_SOCKET_BUFFER_BYTES = 4 << 20;
constexpr uint32_t PINGS_PER_TIMEOUT = 5;
// ENet doubles the wait before each resend of a reliable packet, and has no bound for it: after a few losses in a
// row on a bad link it waits seconds, and a handshake, which begins at half a second, times out or stalls a join. So
// the wait is held to this, or to the first wait on a slower link. A peer still waits the whole time-out for an
// answer before it gives up.
constexpr enet_uint32 MAX_RESEND_WAIT_MILLISECONDS = 1000;
constexpr enet_uint32 RESEND_WAIT_CHECK_MILLISECONDS = 10;
constexpr size_t MAX_SPARE_PAYLOADS = 8192;
// A packet's memory changes hands with a connection's, which grows by doubling past a datagram's size.
constexpr size_t MAX_SPARE_PAYLOAD_BYTES = 4 * ENET_HOST_DEFAULT_MTU;
constexpr int MAX_SOCKET_READS_PER_POLL = 64;

/// ENet reports a time-out as a disconnection with the word 0, so reasons are sent one higher.
enet_uint32 ToDisconnectWord(DisconnectReason reason) {
    return static_cast<enet_uint32>(reason) + 1;
}

DisconnectReason FromDisconnectWord(enet_uint32 word) {
    if (word == 0) {
        return DisconnectReason::Timeout;
    }
    return word <= ToDisconnectWord(DisconnectReason::InvalidProtocol) ? static_cast<DisconnectReason>(word - 1)
                                                                       : DisconnectReason::RemoteConnectionClose;
}

enet_uint32 PacketFlags(Route route) {
    if (route.IsReliable()) {
        return ENET_PACKET_FLAG_RELIABLE;
    }
    const enet_uint32 order = route.delivery == DeliveryMethod::Unreliable ? ENET_PACKET_FLAG_UNSEQUENCED : 0;
    return order | ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
}

class UdpTransport final : public Transport {
public:
    UdpTransport(ENetHost* host, const UdpLimits& limits) : _host(host), _limits(limits), _peers(host->peerCount) {
        host->maximumPacketSize = limits.maxPacketBytes;
        host->maximumWaitingData = limits.maxPacketBytes * 2;
    }
    UdpTransport(const UdpTransport&) = delete;

    ~UdpTransport() override {
        Shutdown();
        ReleasePolledPacket();
    }

    void Connect(const std::string& hostName, uint16_t port) {
        _isClient = true;
        ENetAddress address{.port = port};
        if (enet_address_set_host(&address, hostName.c_str()) != 0) {
            _failure = {.kind = TransportEvent::Kind::Disconnected, .reason = DisconnectReason::HostUnreachable};
            return;
        }
        SetTimeout(*enet_host_connect(_host, &address, ENET_CHANNEL_COUNT, 0));
    }

    std::optional<TransportEvent> Poll() override {
        ReleasePolledPacket();
        if (_host && enet_time_get() - _resendWaitsCheckedAt >= RESEND_WAIT_CHECK_MILLISECONDS) {
            BoundResendWaits();
        }
        // One call of ENet reads a bounded number of datagrams, and they may all be acknowledgements.
        for (int reads = 0; _host && !_failure && reads < MAX_SOCKET_READS_PER_POLL; ++reads) {
            ENetEvent event;
            errno = 0;
            const int result = enet_host_service(_host, &event, 0);
            if (result > 0) {
                return Translate(event);
            }
            if (result < 0) {
                NoteSocketError(static_cast<SocketError>(errno));
            }
            if (!HasDatagramWaiting()) {
                break;
            }
        }
        return std::exchange(_failure, std::nullopt);
    }

    void Send(PeerHandle peer, Route route, ByteSpan bytes) override {
        if (_host) {
            Payload& payload = SparePayload();
            payload.bytes.assign(bytes.begin(), bytes.end());
            Queue(peer, route, payload);
        }
    }

    void Hand(PeerHandle peer, Route route, std::vector<uint8_t>& packet) override {
        if (_host) {
            Payload& payload = SparePayload();
            std::swap(payload.bytes, packet);
            Queue(peer, route, payload);
        }
    }

    void Flush() override {
        if (_host) {
            enet_host_flush(_host);
        }
    }

    void Close(PeerHandle peer, DisconnectReason reason) override {
        if (_host) {
            _peers[peer].farewell = reason;
            enet_peer_disconnect_later(&_host->peers[peer], ToDisconnectWord(reason));
        }
    }

    void Drop(PeerHandle peer, DisconnectReason reason) override {
        if (_host) {
            enet_peer_disconnect_now(&_host->peers[peer], ToDisconnectWord(reason));
        }
    }

    void Shutdown() override {
        if (!_host) {
            return;
        }
        Flush();
        for (PeerHandle peer = 0; peer < _peers.size(); ++peer) {
            Drop(peer, _peers[peer].farewell);
        }
        enet_host_destroy(std::exchange(_host, nullptr));
    }

    int64_t RoundTripMilliseconds(PeerHandle peer) const override {
        return _host ? _host->peers[peer].roundTripTime : 0;
    }

    size_t QueuedBytes(PeerHandle peer) const override { return _peers[peer].queuedBytes; }

    TransportCounters Counters() const override {
        if (!_host) {
            return _counters;
        }
        // ENet's own counts are 32 bits wide, and a busy server wraps them within minutes.
        _counters.datagramsSent += static_cast<enet_uint32>(_host->totalSentPackets - _lastSentPackets);
        _counters.bytesSent += static_cast<enet_uint32>(_host->totalSentData - _lastSentData);
        _lastSentPackets = _host->totalSentPackets;
        _lastSentData = _host->totalSentData;
        return _counters;
    }

private:
    struct PeerState {
        size_t queuedBytes = 0;
        bool wasReached = false;
        DisconnectReason farewell = DisconnectReason::RemoteConnectionClose;
    };

    /// The bytes of a packet that ENet has yet to send, or to see acknowledged.
    struct Payload {
        UdpTransport* transport = nullptr;
        PeerState* peer = nullptr;
        std::vector<uint8_t> bytes;
    };

    Payload& SparePayload() {
        if (_sparePayloads.empty()) {
            _sparePayloads.push_back(std::make_unique<Payload>(this));
            // Packets of all sizes take turns with the spares, which should then never need to grow.
            _sparePayloads.back()->bytes.reserve(ENET_HOST_DEFAULT_MTU);
        }
        return *_sparePayloads.back();
    }

    /// Gives the spare payload on top, which holds the packet's bytes, to ENet.
    void Queue(PeerHandle peer, Route route, Payload& payload) {
        PeerState& state = _peers[peer];
        payload.peer = &state;
        ENetPacket* packet = enet_packet_create(payload.bytes.data(), payload.bytes.size(),
                                                PacketFlags(route) | ENET_PACKET_FLAG_NO_ALLOCATE);
        if (!packet) {
            throw std::bad_alloc();
        }
        packet->userData = _sparePayloads.back().release();
        packet->freeCallback = RecyclePayload;
        _sparePayloads.pop_back();
        state.queuedBytes += payload.bytes.size();
        const auto channel = static_cast<enet_uint8>(route.channel * 2 + (route.IsReliable() ? 0 : 1));
        if (enet_peer_send(&_host->peers[peer], channel, packet) != 0) {
            enet_packet_destroy(packet);
        }
    }

    static void RecyclePayload(ENetPacket* packet) {
        std::unique_ptr<Payload> payload(static_cast<Payload*>(packet->userData));
        payload->peer->queuedBytes -= payload->bytes.size();
        auto& spares = payload->transport->_sparePayloads;
        if (payload->bytes.capacity() <= MAX_SPARE_PAYLOAD_BYTES && spares.size() < MAX_SPARE_PAYLOADS) {
            spares.push_back(std::move(payload));
        }
    }

    TransportEvent Translate(const ENetEvent& event) {
        const PeerHandle peer = event.peer->incomingPeerID;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            _polledPacket = event.packet;
            return {TransportEvent::Kind::Packet, peer, {event.packet->data, event.packet->dataLength}};
        }
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            _peers[peer].wasReached = true;
            _peers[peer].farewell = DisconnectReason::RemoteConnectionClose;
            SetTimeout(*event.peer);
            // ENet would answer a wobbling round-trip time by dropping unreliable packets, and a frame loop always
            // makes it wobble.
            event.peer->packetThrottleDeceleration = 0;
            return {TransportEvent::Kind::Connected, peer};
        }
        const DisconnectReason reason =
            _peers[peer].wasReached ? FromDisconnectWord(event.data) : DisconnectReason::ConnectionFailed;
        return {.kind = TransportEvent::Kind::Disconnected, .peer = peer, .reason = reason};
    }

    /// Takes effect from the next resend of each packet that waits for its acknowledgement, or waits to be resent.
    void BoundResendWaits() {
        _resendWaitsCheckedAt = enet_time_get();
        for (size_t index = 0; index < _host->peerCount; ++index) {
            ENetPeer& peer = _host->peers[index];
            if (peer.state == ENET_PEER_STATE_DISCONNECTED) {
                continue;
            }
            const enet_uint32 bound =
                std::max(MAX_RESEND_WAIT_MILLISECONDS, peer.roundTripTime + 4 * peer.roundTripTimeVariance);
            for (ENetList* commands : {&peer.sentReliableCommands, &peer.outgoingCommands}) {
                for (ENetListIterator node = enet_list_begin(commands); node != enet_list_end(commands);
                     node = enet_list_next(node)) {
                    auto& command = *reinterpret_cast<ENetOutgoingCommand*>(node);
                    command.roundTripTimeout = std::min(command.roundTripTimeout, bound);
                    // ENet looks at its packets only once the earliest of them is due, as it was then.
                    const enet_uint32 due = command.sentTime + command.roundTripTimeout;
                    if (commands == &peer.sentReliableCommands && ENET_TIME_LESS(due, peer.nextTimeout)) {
                        peer.nextTimeout = due;
                    }
                }
            }
        }
    }

    void SetTimeout(ENetPeer& peer) const {
        enet_peer_timeout(&peer, 0, _limits.timeoutMilliseconds, _limits.timeoutMilliseconds);
        // On a crowded server the pings and their answers are a good part of all datagrams.
        enet_peer_ping_interval(&peer, _limits.timeoutMilliseconds / PINGS_PER_TIMEOUT);
    }

    /// A server cannot tell which peer an error concerns; that one times out.
    void NoteSocketError(SocketError error) {
        if (_isClient && (error == SocketError::host_unreachable || error == SocketError::network_unreachable)) {
            _failure = {.kind = TransportEvent::Kind::Disconnected,
                        .reason = error == SocketError::host_unreachable ? DisconnectReason::HostUnreachable
                                                                         : DisconnectReason::NetworkUnreachable,
                        .socketError = error};
        }
    }

    bool HasDatagramWaiting() const {
        enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
        return enet_socket_wait(_host->socket, &condition, 0) == 0 && (condition & ENET_SOCKET_WAIT_RECEIVE) != 0;
    }

    void ReleasePolledPacket() { enet_packet_destroy(std::exchange(_polledPacket, nullptr)); }

    ENetHost* _host;
    UdpLimits _limits;
    std::vector<PeerState> _peers;
    std::vector<std::unique_ptr<Payload>> _sparePayloads;
    ENetPacket* _polledPacket = nullptr;
    std::optional<TransportEvent> _failure;
    mutable TransportCounters _counters;
    mutable enet_uint32 _lastSentPackets = 0;
    mutable enet_uint32 _lastSentData = 0;
    enet_uint32 _resendWaitsCheckedAt = 0;
    bool _isClient = false;
};

} // namespace

UdpListener ListenUdp(const std::string& address, uint16_t port, size_t maxPeers, const UdpLimits& limits) {
    ENetAddress local{.host = ENET_HOST_ANY, .port = port};
    if (!address.empty() && enet_address_set_host(&local, address.c_str()) != 0) {
        return {};
    }
    maxPeers = std::min<size_t>(maxPeers, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    ENetHost* host = enet_host_create(&local, maxPeers, ENET_CHANNEL_COUNT, 0, 0);
    if (!host) {
        return {};
    }
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, SERVER_SOCKET_BUFFER_BYTES);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, SERVER_SOCKET_BUFFER_BYTES);
    return {std::make_unique<UdpTransport>(host, limits), host->address.port};
}

std::unique_ptr<Transport> ConnectUdp(const std::string& address, uint16_t port, const UdpLimits& limits) {
    ENetHost* host = enet_host_create(nullptr, 1, ENET_CHANNEL_COUNT, 0, 0);
    if (!host) {
        return nullptr;
    }
    auto transport = std::make_unique<UdpTransport>(host, limits);
    transport->Connect(address, port);
    return transport;
}

} // namespace Orvane::Engine
