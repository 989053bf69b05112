#include "engine/net/transport/UdpTransport.h"
#include "engine/base/MainThreadWake.h"

#include "engine/net/messaging/ThrottledLog.h"
#include "engine/net/transport/DatagramSender.h"
#include "engine/net/transport/EnetMemory.h"
#include "engine/net/transport/UnreliableLanes.h"

#include <enet/enet.h>
#include <enet/time.h>
#include <netinet/in.h>
#include <poll.h>
#include <sodium.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Orvane::Engine {
namespace {

// ENet holds an unreliable packet back until the reliable ones sent before it on its channel have arrived, so each of
// our channels takes two of ENet's. The last one carries what the two transports tell each other.
constexpr size_t ENET_CHANNEL_COUNT = Route::CHANNEL_COUNT * 2 + 1;
constexpr enet_uint8 INTRODUCTION_CHANNEL = Route::CHANNEL_COUNT * 2;
constexpr int SERVER_SOCKET_BUFFER_BYTES = 4 << 20;
constexpr uint32_t PINGS_PER_TIMEOUT = 5;
// ENet doubles the wait before each resend of a reliable packet, and has no bound for it: after a few losses in a
// row on a bad link it waits seconds, and a handshake, which begins at half a second, times out or stalls a join. So
// the wait is held to this, or to the first wait on a slower link. A peer still waits the whole time-out for an
// answer before it gives up. A handshake needs three datagrams in a row to arrive: on a link that loses a quarter of
// them, with a second between tries, one join in some hundreds took longer than the time-out.
constexpr enet_uint32 MAX_RESEND_WAIT_MILLISECONDS = 250;
constexpr enet_uint32 RESEND_WAIT_CHECK_MILLISECONDS = 10;
constexpr size_t MAX_SPARE_PAYLOADS = 8192;
// A packet's memory changes hands with a connection's, which grows by doubling past a datagram's size.
constexpr size_t MAX_SPARE_PAYLOAD_BYTES = 4 * ENET_HOST_DEFAULT_MTU;
constexpr int MAX_SOCKET_READS_PER_POLL = 64;
// ENet walks every slot of its host each time it sends or reads, and a server's host has thousands: it is shown those
// up to the last one in use and this many more, which are as many connections as may come in one read.
constexpr size_t SPARE_PEER_SLOTS = 64;
constexpr size_t DATAGRAMS_PER_CALL = DatagramSender::DATAGRAMS_PER_CALL;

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

/// ENet keeps a sequenced packet in its place among the others of its channel, so that a small one does not overtake a
/// large one that waits for its last fragment. The labels then drop only what the bare datagrams overtook.
enet_uint32 PacketFlags(Route route) {
    if (route.IsReliable()) {
        return ENET_PACKET_FLAG_RELIABLE;
    }
    const enet_uint32 order = route.delivery == DeliveryMethod::Unreliable ? ENET_PACKET_FLAG_UNSEQUENCED : 0;
    return order | ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
}

using Label = UnreliableLanes::Label;

/// How a peer takes our unreliable packets as bare datagrams: by the slot that it keeps us in, with the token that it
/// made for us. It tells both once it is connected, on the introduction channel.
struct Introduction {
    static constexpr size_t BYTES = 2 + 8;

    uint16_t slot = 0;
    uint64_t token = 0;

    void Write(uint8_t* out) const {
        out[0] = static_cast<uint8_t>(slot);
        out[1] = static_cast<uint8_t>(slot >> 8);
        std::memcpy(out + 2, &token, sizeof token);
    }
    static Introduction Read(const uint8_t* bytes) {
        Introduction introduction{static_cast<uint16_t>(bytes[0] | bytes[1] << 8)};
        std::memcpy(&introduction.token, bytes + 2, sizeof introduction.token);
        return introduction;
    }
};

/// The packets of unreliable lanes go to the socket by themselves, which spares the work that ENet does for each of
/// its own packets. Such a bare datagram starts with a marker and the introduction that the receiver gave. Then come
/// one or more packets of that peer, each after its label and its length in two bytes.
///
/// ENet marks a datagram whose commands are compressed with a bit of its first byte, and compresses nothing unless it
/// is given a compressor. No datagram of ENet's own has that bit then, and ENet ignores any that has it.
constexpr uint8_t ENET_COMPRESSED_BIT = 0x40;
constexpr uint8_t BARE_MARKER = 0x7E;
constexpr size_t BARE_HEADER_BYTES = 1 + Introduction::BYTES;
constexpr size_t BARE_PACKET_HEADER_BYTES = Label::SIZE + 2;
static_assert((BARE_MARKER & ENET_COMPRESSED_BIT) != 0);
// The pieces of as many datagrams as go out in one call.
constexpr size_t BARE_PIECES_PER_CALL = DATAGRAMS_PER_CALL * 8;
/// The most that ENet puts before the bytes of a packet, but for a fragment's.
constexpr size_t ENET_COMMAND_BYTES = sizeof(ENetProtocolSendUnsequenced);

/// A token that nobody else could guess. 0 is none.
uint64_t NewToken() {
    static const bool isReady = sodium_init() >= 0;
    uint64_t token = 0;
    while (isReady && token == 0) {
        randombytes_buf(&token, sizeof token);
    }
    return token;
}

std::string AddressText(const ENetAddress& address) {
    std::array<char, 64> host{};
    enet_address_get_host_ip(&address, host.data(), host.size());
    return fmt::format("{}:{}", host.data(), address.port);
}

bool IsEstablished(const ENetPeer& peer) {
    return peer.state == ENET_PEER_STATE_CONNECTED || peer.state == ENET_PEER_STATE_DISCONNECT_LATER;
}

/// The sockets of the process's transports, for waiting on them all at once.
struct OpenSockets {
    std::mutex mutex;
    std::vector<ENetSocket> sockets;

    static OpenSockets& Instance() {
        // Never freed: a transport may close after the program's statics are gone.
        static OpenSockets& instance = *new OpenSockets();
        return instance;
    }

    void Add(ENetSocket socket) {
        const std::scoped_lock lock(mutex);
        sockets.push_back(socket);
    }

    void Remove(ENetSocket socket) {
        const std::scoped_lock lock(mutex);
        std::erase(sockets, socket);
    }
};

class UdpTransport final : public Transport {
public:
    UdpTransport(ENetHost* host, const TransportLimits& limits)
        : _host(host), _limits(limits), _peers(host->peerCount), _peerCapacity(host->peerCount),
          _sender(limits.sendsOnItsOwnThread && DatagramSender::CanServe(host->socket)
                      ? std::make_unique<DatagramSender>(host->socket)
                      : nullptr) {
        FitPeerSlots();
        host->maximumPacketSize = limits.maxPacketBytes;
        host->maximumWaitingData = limits.maxPacketBytes * 2;
        host->intercept = Intercept;
        OpenSockets::Instance().Add(host->socket);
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
        _strangerLog.Sweep();
        if (std::optional<TransportEvent> queued = NextQueuedEvent()) {
            return queued;
        }
        if (std::optional<TransportEvent> arrival = NextArrival()) {
            return arrival;
        }
        _arrivals.clear();
        _arrivalBytes.clear();
        _nextArrival = 0;
        if (_host && enet_time_get() - _resendWaitsCheckedAt >= RESEND_WAIT_CHECK_MILLISECONDS) {
            BoundResendWaits();
        }
        // One call of ENet reads a bounded number of datagrams, and they may all be acknowledgements.
        for (int reads = 0; _host && !_failure && reads < MAX_SOCKET_READS_PER_POLL; ++reads) {
            ENetEvent event;
            const int result = Service(event);
            const int error = errno;
            if (result > 0) {
                if (std::optional<TransportEvent> translated = Translate(event)) {
                    return translated;
                }
                ReleasePolledPacket();
                continue;
            }
            if (std::optional<TransportEvent> arrival = NextArrival()) {
                return arrival;
            }
            if (result < 0) {
                NoteSocketError(static_cast<SocketError>(error));
            }
            if (!HasDatagramWaiting()) {
                break;
            }
        }
        if (std::optional<TransportEvent> arrival = NextArrival()) {
            return arrival;
        }
        return std::exchange(_failure, std::nullopt);
    }

    void Send(PeerHandle peer, Route route, ByteSpan bytes) override {
        if (!_host) {
            return;
        }
        Payload& payload = SparePayload();
        payload.bytes.clear();
        if (!route.IsReliable()) {
            const Label label = _peers[peer].lanes.Next(route);
            if (CanSendBare(peer, bytes.size())) {
                QueueBare(peer, label, bytes.size()).bytes.assign(bytes.begin(), bytes.end());
                return;
            }
            payload.bytes.resize(Label::SIZE);
            label.Write(payload.bytes.data());
        }
        payload.bytes.insert(payload.bytes.end(), bytes.begin(), bytes.end());
        Queue(peer, route, payload);
    }

    void Hand(PeerHandle peer, Route route, std::vector<uint8_t>& packet) override {
        if (!_host) {
            return;
        }
        if (!route.IsReliable()) {
            const Label label = _peers[peer].lanes.Next(route);
            if (CanSendBare(peer, packet.size())) {
                std::swap(QueueBare(peer, label, packet.size()).bytes, packet);
                return;
            }
            packet.insert(packet.begin(), Label::SIZE, 0);
            label.Write(packet.data());
        }
        Payload& payload = SparePayload();
        std::swap(payload.bytes, packet);
        Queue(peer, route, payload);
    }

    void Flush() override {
        if (!_host) {
            return;
        }
        TakeBarePacketsAlong();
        // Each servicing of ENet sends what it had, and walks every peer to do so.
        if (std::exchange(_hasQueuedForEnet, false)) {
            enet_host_flush(_host);
        }
        // After ENet's, so that a packet too large for a bare datagram is not overtaken by a later one of its lane.
        SendBareDatagrams();
        Submit();
    }

    void Close(PeerHandle peer, DisconnectReason reason) override {
        if (_host) {
            _peers[peer].farewell = reason;
            enet_peer_disconnect_later(&_host->peers[peer], ToDisconnectWord(reason));
            _hasQueuedForEnet = true;
        }
    }

    void Drop(PeerHandle peer, DisconnectReason reason) override {
        if (_host) {
            enet_peer_disconnect_now(&_host->peers[peer], ToDisconnectWord(reason));
            Submit();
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
        _host->peerCount = _peerCapacity;
        // Its farewells go before the socket closes.
        _sender.reset();
        OpenSockets::Instance().Remove(_host->socket);
        enet_host_destroy(std::exchange(_host, nullptr));
        _strangerLog.WriteAll();
        // The bytes of the packet polled last stay until the next Poll.
        _nextArrival = _arrivals.size();
    }

    bool IsClosing() const override {
        if (!_host) {
            return false;
        }
        // A peer closed waits until all that was sent before has been acknowledged, and then for the acknowledgement
        // of its end.
        return std::any_of(_host->peers, _host->peers + _host->peerCount, [](const ENetPeer& peer) {
            return peer.state == ENET_PEER_STATE_DISCONNECT_LATER || peer.state == ENET_PEER_STATE_DISCONNECTING;
        });
    }

    int64_t RoundTripMilliseconds(PeerHandle peer) const override {
        return _host ? _host->peers[peer].roundTripTime : 0;
    }

    size_t QueuedBytes(PeerHandle peer) const override { return _peers[peer].queuedBytes; }

    std::string PeerAddress(PeerHandle peer) const override {
        return _host && peer < _host->peerCount ? AddressText(_host->peers[peer].address) : std::string();
    }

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
        UnreliableLanes lanes;
        /// What the peer must show in its bare datagrams; 0 while there is no connection.
        uint64_t token = 0;
        /// How the peer takes bare datagrams from us, once it has said so.
        std::optional<Introduction> introduction;
        /// What ENet has for the peer in the flush of that number.
        uint32_t flushNumber = 0;
        size_t enetBytes = 0;
    };

    /// The bytes of a packet that ENet has yet to send, or to see acknowledged.
    struct Payload {
        UdpTransport* transport = nullptr;
        PeerState* peer = nullptr;
        std::vector<uint8_t> bytes;
    };

    /// A packet that goes in a bare datagram with the next Flush.
    struct BarePacket {
        PeerHandle peer = 0;
        /// The peer's when the packet was sent.
        uint64_t token = 0;
        Label label;
        /// The label and the length.
        std::array<uint8_t, BARE_PACKET_HEADER_BYTES> header{};
        std::vector<uint8_t> bytes;
    };

    /// A packet that came as a bare datagram, in _arrivalBytes.
    struct Arrival {
        PeerHandle peer = 0;
        Label label;
        size_t offset = 0;
        size_t size = 0;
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
        _hasQueuedForEnet = true;
    }

    static void RecyclePayload(ENetPacket* packet) {
        std::unique_ptr<Payload> payload(static_cast<Payload*>(packet->userData));
        payload->peer->queuedBytes -= payload->bytes.size();
        auto& spares = payload->transport->_sparePayloads;
        if (payload->bytes.capacity() <= MAX_SPARE_PAYLOAD_BYTES && spares.size() < MAX_SPARE_PAYLOADS) {
            spares.push_back(std::move(payload));
        }
    }

    /// Whether the packet can go by itself: the peer has told how, and it fits into one datagram.
    bool CanSendBare(PeerHandle peer, size_t bytes) const {
        const ENetPeer& enetPeer = _host->peers[peer];
        return _peers[peer].introduction && IsEstablished(enetPeer) &&
               BARE_HEADER_BYTES + BARE_PACKET_HEADER_BYTES + bytes <= enetPeer.mtu;
    }

    /// A packet for the next Flush, with its header. Its bytes are memory to reuse.
    BarePacket& QueueBare(PeerHandle peer, const Label& label, size_t bytes) {
        if (_bareCount == _barePackets.size()) {
            _barePackets.emplace_back();
        }
        BarePacket& packet = _barePackets[_bareCount++];
        packet.peer = peer;
        packet.token = _peers[peer].introduction->token;
        packet.label = label;
        label.Write(packet.header.data());
        packet.header[Label::SIZE] = static_cast<uint8_t>(bytes);
        packet.header[Label::SIZE + 1] = static_cast<uint8_t>(bytes >> 8);
        return packet;
    }

    /// A datagram is lost, as a packet of these lanes may be, if the socket has no room for it.
    void SendBareDatagrams() {
        std::array<mmsghdr, DATAGRAMS_PER_CALL> messages;
        std::array<sockaddr_in, DATAGRAMS_PER_CALL> addresses;
        std::array<std::array<uint8_t, BARE_HEADER_BYTES>, DATAGRAMS_PER_CALL> headers;
        std::array<iovec, BARE_PIECES_PER_CALL> pieces;
        size_t count = 0;
        size_t piecesUsed = 0;
        for (size_t index = 0; index < _bareCount;) {
            BarePacket& first = _barePackets[index];
            const PeerState& state = _peers[first.peer];
            const ENetPeer& peer = _host->peers[first.peer];
            // The peer may have left since, and another have come in its place.
            if (!state.introduction || state.introduction->token != first.token || !IsEstablished(peer)) {
                ++index;
                continue;
            }
            if (count == DATAGRAMS_PER_CALL || piecesUsed + 3 > pieces.size()) {
                SendBatch(std::span(messages).first(count));
                count = 0;
                piecesUsed = 0;
            }
            headers[count][0] = BARE_MARKER;
            state.introduction->Write(&headers[count][1]);
            const size_t firstPiece = piecesUsed;
            pieces[piecesUsed++] = {headers[count].data(), BARE_HEADER_BYTES};
            // The packets that the peer's connection handed over together go together, as far as they fit.
            size_t size = BARE_HEADER_BYTES;
            do {
                BarePacket& packet = _barePackets[index++];
                pieces[piecesUsed++] = {packet.header.data(), packet.header.size()};
                pieces[piecesUsed++] = {packet.bytes.data(), packet.bytes.size()};
                size += BARE_PACKET_HEADER_BYTES + packet.bytes.size();
            } while (index < _bareCount && _barePackets[index].peer == first.peer &&
                     _barePackets[index].token == first.token && piecesUsed + 2 <= pieces.size() &&
                     size + BARE_PACKET_HEADER_BYTES + _barePackets[index].bytes.size() <= peer.mtu);
            addresses[count] = {
                .sin_family = AF_INET, .sin_port = htons(peer.address.port), .sin_addr = {.s_addr = peer.address.host}};
            messages[count].msg_hdr = {.msg_name = &addresses[count],
                                       .msg_namelen = sizeof addresses[count],
                                       .msg_iov = &pieces[firstPiece],
                                       .msg_iovlen = piecesUsed - firstPiece};
            ++count;
        }
        SendBatch(std::span(messages).first(count));
        // A burst should not leave its memory with the transport for good.
        if (_barePackets.size() > MAX_SPARE_PAYLOADS) {
            _barePackets.resize(MAX_SPARE_PAYLOADS);
        }
        _bareCount = 0;
    }

    /// A datagram that ENet sends the peer anyway can take a small packet along, which spares a datagram. One that
    /// would not fit beside what ENet has goes bare: ENet ends a datagram at the first command that does not fit.
    void TakeBarePacketsAlong() {
        ++_flushNumber;
        for (size_t index = 0; index < _bareCount; ++index) {
            BarePacket& packet = _barePackets[index];
            const PeerState& state = _peers[packet.peer];
            if (state.introduction && state.introduction->token == packet.token && TakeAlong(packet)) {
                // No peer's token is 0.
                packet.token = 0;
            }
        }
    }

    bool TakeAlong(BarePacket& bare) {
        PeerState& state = _peers[bare.peer];
        const ENetPeer& peer = _host->peers[bare.peer];
        if (state.flushNumber != _flushNumber) {
            state.flushNumber = _flushNumber;
            state.enetBytes = PendingEnetBytes(peer);
        }
        const size_t bytes = ENET_COMMAND_BYTES + Label::SIZE + bare.bytes.size();
        if (state.enetBytes == 0 || state.enetBytes + bytes > peer.mtu) {
            return false;
        }
        state.enetBytes += bytes;
        QueueForEnet(bare);
        return true;
    }

    /// About what ENet will put into its first datagram for the peer, or 0 if it has nothing to send.
    static size_t PendingEnetBytes(const ENetPeer& peer) {
        size_t bytes = 0;
        for (const ENetList* list : {&peer.acknowledgements, &peer.outgoingCommands}) {
            for (auto node = enet_list_begin(list); node != enet_list_end(list); node = enet_list_next(node)) {
                bytes += list == &peer.acknowledgements
                             ? sizeof(ENetProtocolAcknowledge)
                             : ENET_COMMAND_BYTES + reinterpret_cast<const ENetOutgoingCommand*>(node)->fragmentLength;
            }
        }
        return bytes == 0 ? 0 : bytes + sizeof(ENetProtocolHeader);
    }

    /// The label goes before the bytes in a spare payload, which has room for both: put before the packet's own
    /// bytes, it would move them all, and often into new memory.
    void QueueForEnet(BarePacket& bare) {
        Payload& payload = SparePayload();
        payload.bytes.resize(Label::SIZE);
        bare.label.Write(payload.bytes.data());
        payload.bytes.insert(payload.bytes.end(), bare.bytes.begin(), bare.bytes.end());
        const DeliveryMethod delivery =
            bare.label.IsSequenced() ? DeliveryMethod::Sequenced : DeliveryMethod::Unreliable;
        Queue(bare.peer, {bare.label.Channel(), delivery}, payload);
    }

    void SendBatch(std::span<mmsghdr> messages) {
        if (_sender) {
            for (const mmsghdr& message : messages) {
                const std::span pieces(message.msg_hdr.msg_iov, message.msg_hdr.msg_iovlen);
                _counters.bytesSent += _sender->Add(*static_cast<const sockaddr_in*>(message.msg_hdr.msg_name), pieces);
                ++_counters.datagramsSent;
            }
            return;
        }
        while (!messages.empty()) {
            const int sent = sendmmsg(_host->socket, messages.data(), static_cast<unsigned>(messages.size()), 0);
            if (sent <= 0) {
                // The first of them could not be sent, and the others may still be.
                messages = messages.subspan(1);
                continue;
            }
            for (const mmsghdr& message : messages.first(static_cast<size_t>(sent))) {
                ++_counters.datagramsSent;
                _counters.bytesSent += message.msg_len;
            }
            messages = messages.subspan(static_cast<size_t>(sent));
        }
    }

    /// Lets the sender's thread send what ENet and the bare datagrams gave it.
    void Submit() {
        if (_sender) {
            _sender->Submit();
        }
    }

    /// Runs ENet, which hands every datagram that it reads to Intercept first.
    int Service(ENetEvent& event) {
        UdpTransport* const outer = std::exchange(_servicing, this);
        errno = 0;
        const int result = enet_host_service(_host, &event, 0);
        // ENet sends what it has, and acknowledges what it read, each time that it is serviced.
        Submit();
        _servicing = outer;
        _hasQueuedForEnet = false;
        FitPeerSlots();
        return result;
    }

    /// A connection takes the first free slot, and ENet hears nothing of slots past those that it is shown, so they
    /// reach past the last slot in use by the spares, which a new connection can take at once.
    void FitPeerSlots() {
        size_t used = _host->peerCount;
        while (used > 0 && _host->peers[used - 1].state == ENET_PEER_STATE_DISCONNECTED) {
            --used;
        }
        _host->peerCount = std::min(used + SPARE_PEER_SLOTS, _peerCapacity);
    }

    static int Intercept(ENetHost* host, ENetEvent*) {
        UdpTransport* const transport = _servicing;
        if (!transport || transport->_host != host || host->receivedDataLength == 0) {
            return 0;
        }
        const ByteSpan datagram(host->receivedData, host->receivedDataLength);
        if ((datagram[0] & ENET_COMPRESSED_BIT) == 0) {
            // Ignored before ENet gives it a slot, as an attempt that is made again would be.
            return IsConnectionAttempt(datagram) && transport->HasAllItsAttempts(host->receivedAddress) ? 1 : 0;
        }
        transport->TakeBareDatagram(datagram, host->receivedAddress);
        return 1;
    }

    /// Whether an ENet datagram asks for a new connection: it names no peer yet, and begins with a connect command,
    /// which ENet takes only there.
    static bool IsConnectionAttempt(ByteSpan datagram) {
        if (datagram.size() < sizeof(enet_uint16)) {
            return false;
        }
        const auto header = static_cast<enet_uint16>(datagram[0] << 8 | datagram[1]);
        const enet_uint16 peer = header & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
        const size_t commandAt =
            (header & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) != 0 ? sizeof(ENetProtocolHeader) : sizeof(enet_uint16);
        return peer == ENET_PROTOCOL_MAXIMUM_PEER_ID && datagram.size() > commandAt &&
               (datagram[commandAt] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT;
    }

    /// Whether the address has as many connections under way as it may. Those that are open are the server's to count,
    /// as it knows which of them are players in play.
    bool HasAllItsAttempts(const ENetAddress& from) const {
        if (_limits.maxPeersPerAddress == 0) {
            return false;
        }
        size_t underWay = 0;
        for (size_t slot = 0; slot < _host->peerCount; ++slot) {
            const ENetPeer& peer = _host->peers[slot];
            underWay += peer.address.host == from.host && (peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
                                                           peer.state == ENET_PEER_STATE_CONNECTION_PENDING ||
                                                           peer.state == ENET_PEER_STATE_CONNECTION_SUCCEEDED)
                            ? 1
                            : 0;
        }
        return underWay >= _limits.maxPeersPerAddress;
    }

    /// Keeps the packets of a bare datagram for Poll, if it comes from a connected peer, as far as they were not
    /// overtaken. The peer is checked before anything else is read.
    void TakeBareDatagram(ByteSpan datagram, const ENetAddress& from) {
        if (datagram.size() < BARE_HEADER_BYTES || datagram[0] != BARE_MARKER) {
            _strangerLog.Note(AddressText(from), "it is not one of ours");
            return;
        }
        const Introduction introduction = Introduction::Read(&datagram[1]);
        const PeerHandle peer = introduction.slot;
        if (peer >= _peers.size() || !IsEstablished(_host->peers[peer]) || _peers[peer].token == 0 ||
            _peers[peer].token != introduction.token || _host->peers[peer].address.host != from.host ||
            _host->peers[peer].address.port != from.port) {
            _strangerLog.Note(AddressText(from), "it names no peer of that address");
            return;
        }
        const ByteSpan packets = datagram.subspan(BARE_HEADER_BYTES);
        if (packets.empty() || !ForEachBarePacket(packets, [](const Label&, ByteSpan) {})) {
            _log.Write(Log::Level::Warning, "Dropped a datagram from {}: its packets are not whole", AddressText(from));
            return;
        }
        ForEachBarePacket(packets, [&](const Label& label, ByteSpan packet) {
            _arrivals.push_back({peer, label, _arrivalBytes.size(), packet.size()});
            _arrivalBytes.insert(_arrivalBytes.end(), packet.begin(), packet.end());
        });
    }

    /// False if the bytes are not labelled packets, end to end.
    static bool ForEachBarePacket(ByteSpan bytes, const auto& visit) {
        while (!bytes.empty()) {
            const std::optional<Label> label = Label::Read(bytes);
            if (!label || bytes.size() < BARE_PACKET_HEADER_BYTES) {
                return false;
            }
            const size_t size = bytes[Label::SIZE] | bytes[Label::SIZE + 1] << 8;
            if (size > bytes.size() - BARE_PACKET_HEADER_BYTES) {
                return false;
            }
            visit(*label, bytes.subspan(BARE_PACKET_HEADER_BYTES, size));
            bytes = bytes.subspan(BARE_PACKET_HEADER_BYTES + size);
        }
        return true;
    }

    /// The next packet of a bare datagram that was not overtaken. Whether it was is decided in the order of delivery,
    /// since ENet's packets wait in its queue while the bare ones behind them come in.
    std::optional<TransportEvent> NextArrival() {
        while (_nextArrival < _arrivals.size()) {
            const Arrival& arrival = _arrivals[_nextArrival++];
            if (_peers[arrival.peer].lanes.Admit(arrival.label)) {
                return TransportEvent{.kind = TransportEvent::Kind::Packet,
                                      .peer = arrival.peer,
                                      .packet = ByteSpan(_arrivalBytes).subspan(arrival.offset, arrival.size)};
            }
        }
        return std::nullopt;
    }

    /// What ENet has waiting from datagrams that it has already read.
    std::optional<TransportEvent> NextQueuedEvent() {
        ENetEvent event;
        while (_host && enet_host_check_events(_host, &event) > 0) {
            if (std::optional<TransportEvent> translated = Translate(event)) {
                return translated;
            }
            ReleasePolledPacket();
        }
        return std::nullopt;
    }

    /// Null for what the transport keeps to itself, or drops.
    std::optional<TransportEvent> Translate(const ENetEvent& event) {
        const PeerHandle peer = event.peer->incomingPeerID;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            _polledPacket = event.packet;
            return Unwrap(peer, event.channelID, {event.packet->data, event.packet->dataLength});
        }
        ClearSlot(peer);
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            _peers[peer].wasReached = true;
            _peers[peer].farewell = DisconnectReason::RemoteConnectionClose;
            SetTimeout(*event.peer);
            // ENet would answer a wobbling round-trip time by dropping unreliable packets, and a frame loop always
            // makes it wobble.
            event.peer->packetThrottleDeceleration = 0;
            Introduce(peer);
            return TransportEvent{TransportEvent::Kind::Connected, peer};
        }
        const DisconnectReason reason =
            _peers[peer].wasReached ? FromDisconnectWord(event.data) : DisconnectReason::ConnectionFailed;
        return TransportEvent{.kind = TransportEvent::Kind::Disconnected, .peer = peer, .reason = reason};
    }

    std::optional<TransportEvent> Unwrap(PeerHandle peer, enet_uint8 channel, ByteSpan bytes) {
        if (channel == INTRODUCTION_CHANNEL) {
            if (bytes.size() != Introduction::BYTES || Introduction::Read(bytes.data()).token == 0) {
                _log.Write(Log::Level::Warning, "Dropped an introduction of {} bytes", bytes.size());
                return std::nullopt;
            }
            _peers[peer].introduction = Introduction::Read(bytes.data());
            return std::nullopt;
        }
        if (channel % 2 == 1) {
            const std::optional<Label> label = Label::Read(bytes);
            if (!label || label->Channel() != channel / 2) {
                _log.Write(Log::Level::Warning, "Dropped an unreliable packet of {} bytes: it names no lane",
                           bytes.size());
                return std::nullopt;
            }
            if (!_peers[peer].lanes.Admit(*label)) {
                return std::nullopt;
            }
            bytes = bytes.subspan(Label::SIZE);
        }
        return TransportEvent{.kind = TransportEvent::Kind::Packet, .peer = peer, .packet = bytes};
    }

    /// A connection begins or ends in the slot: what was known of the last one there no longer holds.
    void ClearSlot(PeerHandle peer) {
        PeerState& state = _peers[peer];
        state.lanes.Reset();
        state.token = 0;
        state.introduction.reset();
        const auto unread = _arrivals.begin() + static_cast<std::ptrdiff_t>(_nextArrival);
        _arrivals.erase(
            std::remove_if(unread, _arrivals.end(), [&](const Arrival& arrival) { return arrival.peer == peer; }),
            _arrivals.end());
    }

    /// Tells the peer how to send us bare datagrams.
    void Introduce(PeerHandle peer) {
        _peers[peer].token = NewToken();
        if (_peers[peer].token == 0) {
            return;
        }
        std::array<uint8_t, Introduction::BYTES> bytes{};
        Introduction{static_cast<uint16_t>(peer), _peers[peer].token}.Write(bytes.data());
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        if (!packet) {
            throw std::bad_alloc();
        }
        if (enet_peer_send(&_host->peers[peer], INTRODUCTION_CHANNEL, packet) != 0) {
            enet_packet_destroy(packet);
        }
        _hasQueuedForEnet = true;
    }

    /// Takes effect from the next resend of each packet that waits for its acknowledgement, or waits to be resent.
    void BoundResendWaits() {
        _resendWaitsCheckedAt = enet_time_get();
        for (size_t index = 0; index < _host->peerCount; ++index) {
            ENetPeer& peer = _host->peers[index];
            if (peer.state == ENET_PEER_STATE_DISCONNECTED) {
                continue;
            }
            // A server's peer that answers a connection attempt would otherwise give up after ENet's own five
            // seconds, and without a word: its client, which may have had the answer, times out later. An attempt
            // that is never finished holds one of its address's places, so it has no longer than any other
            // transport's handshake.
            if (peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT && HandshakeMilliseconds() != 0 &&
                peer.timeoutMaximum != HandshakeMilliseconds()) {
                SetTimeout(peer, HandshakeMilliseconds());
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

    void SetTimeout(ENetPeer& peer) const { SetTimeout(peer, _limits.timeoutMilliseconds); }

    void SetTimeout(ENetPeer& peer, enet_uint32 milliseconds) const {
        enet_peer_timeout(&peer, 0, milliseconds, milliseconds);
        // On a crowded server the pings and their answers are a good part of all datagrams.
        enet_peer_ping_interval(&peer, milliseconds / PINGS_PER_TIMEOUT);
    }

    /// How long a server's peer may take to finish its connection attempt.
    enet_uint32 HandshakeMilliseconds() const {
        return _limits.handshakeMilliseconds != 0 ? std::min(_limits.handshakeMilliseconds, _limits.timeoutMilliseconds)
                                                  : _limits.timeoutMilliseconds;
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

    /// The transport whose ENet host is being serviced on this thread.
    static thread_local UdpTransport* _servicing;

    ENetHost* _host;
    TransportLimits _limits;
    std::vector<PeerState> _peers;
    /// The slots that the host was made with; ENet is shown only some of them.
    size_t _peerCapacity;
    std::vector<std::unique_ptr<Payload>> _sparePayloads;
    ENetPacket* _polledPacket = nullptr;
    /// The first _bareCount go with the next Flush. The others keep their memory for later packets.
    std::vector<BarePacket> _barePackets;
    size_t _bareCount = 0;
    uint32_t _flushNumber = 0;
    std::vector<Arrival> _arrivals;
    size_t _nextArrival = 0;
    std::vector<uint8_t> _arrivalBytes;
    ThrottledLog _log;
    /// Datagrams of senders that are not our peers, such as the clients of a server that ran here before: one line for
    /// each sender's first, and a count of the others.
    TalliedLog _strangerLog;
    std::optional<TransportEvent> _failure;
    mutable TransportCounters _counters;
    mutable enet_uint32 _lastSentPackets = 0;
    mutable enet_uint32 _lastSentData = 0;
    enet_uint32 _resendWaitsCheckedAt = 0;
    bool _isClient = false;
    /// Whether ENet has been given something since it last sent what it had.
    bool _hasQueuedForEnet = false;
    /// Sends the socket's datagrams, ENet's among them, in the order that they were made. Null where they go at once.
    std::unique_ptr<DatagramSender> _sender;
};

thread_local UdpTransport* UdpTransport::_servicing = nullptr;

} // namespace

UdpListener ListenUdp(const std::string& address, uint16_t port, size_t maxPeers, const TransportLimits& limits) {
    ENetAddress local{.host = ENET_HOST_ANY, .port = port};
    if (!address.empty() && enet_address_set_host(&local, address.c_str()) != 0) {
        return {.failure = fmt::format("{} is not an address", address)};
    }
    maxPeers = std::min<size_t>(maxPeers, ENET_PROTOCOL_MAXIMUM_PEER_ID);
    EnetMemory::Install();
    errno = 0;
    ENetHost* host = enet_host_create(&local, maxPeers, ENET_CHANNEL_COUNT, 0, 0);
    if (!host) {
        // What the socket's creation or its bind said: nothing after them in the failed creation touches errno.
        const int error = errno;
        return {.failure = error != 0 ? std::strerror(error) : "no socket could be made"};
    }
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, SERVER_SOCKET_BUFFER_BYTES);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, SERVER_SOCKET_BUFFER_BYTES);
    return {std::make_unique<UdpTransport>(host, limits), host->address.port};
}

void WaitForDatagrams(double seconds) {
    if (seconds <= 0)
        return;
    // What another thread hands to the main thread ends the wait too.
    std::vector<pollfd> waits{{.fd = MainThreadWakeDescriptor(), .events = POLLIN, .revents = 0}};
    {
        OpenSockets& open = OpenSockets::Instance();
        const std::scoped_lock lock(open.mutex);
        for (const ENetSocket socket : open.sockets)
            waits.push_back({.fd = socket, .events = POLLIN, .revents = 0});
    }
    const auto nanoseconds = static_cast<long>(seconds * 1e9);
    const timespec timeout{.tv_sec = nanoseconds / 1'000'000'000, .tv_nsec = nanoseconds % 1'000'000'000};
    // An interruption only ends the wait early, as a datagram would.
    (void)ppoll(waits.data(), waits.size(), &timeout, nullptr);
    if (waits.front().revents != 0)
        ClearMainThreadWake();
}

std::unique_ptr<Transport> ConnectUdp(const std::string& address, uint16_t port, const TransportLimits& limits,
                                      const std::string& from) {
    EnetMemory::Install();
    ENetAddress own{.host = ENET_HOST_ANY, .port = 0};
    if (!from.empty() && enet_address_set_host_ip(&own, from.c_str()) != 0) {
        return nullptr;
    }
    ENetHost* host = enet_host_create(from.empty() ? nullptr : &own, 1, ENET_CHANNEL_COUNT, 0, 0);
    if (!host) {
        return nullptr;
    }
    auto transport = std::make_unique<UdpTransport>(host, limits);
    transport->Connect(address, port);
    return transport;
}

} // namespace Orvane::Engine

/// ENet sends every datagram through this function of its own, which this one stands in for: a socket with a sender
/// hands its datagrams to it, and the others send at once, as ENet's would. ENet's buffers are laid out as the system's
/// pieces of a message are.
extern "C" int enet_socket_send(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers,
                                size_t bufferCount) {
    static_assert(sizeof(ENetBuffer) == sizeof(iovec) && offsetof(ENetBuffer, data) == offsetof(iovec, iov_base) &&
                  offsetof(ENetBuffer, dataLength) == offsetof(iovec, iov_len));
    sockaddr_in to{};
    if (address) {
        to = {.sin_family = AF_INET, .sin_port = htons(address->port), .sin_addr = {.s_addr = address->host}};
    }
    const std::span pieces(reinterpret_cast<const iovec*>(buffers), bufferCount);
    if (Orvane::Engine::DatagramSender* sender = Orvane::Engine::DatagramSender::For(socket); sender && address) {
        return static_cast<int>(sender->Add(to, pieces));
    }
    msghdr message{};
    if (address) {
        message.msg_name = &to;
        message.msg_namelen = sizeof to;
    }
    message.msg_iov = const_cast<iovec*>(pieces.data());
    message.msg_iovlen = pieces.size();
    const ssize_t sent = sendmsg(socket, &message, MSG_NOSIGNAL);
    if (sent < 0) {
        return errno == EWOULDBLOCK ? 0 : -1;
    }
    return static_cast<int>(sent);
}
