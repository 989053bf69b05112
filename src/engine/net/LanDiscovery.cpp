/*
 * Finds hosts by exchanging small datagrams over two ENet sockets, either of which can be open
 * without the other. The answering socket is bound to the shared port and the searching one to a
 * free port, and each answer goes back to the address that its search came from. Update drains
 * both sockets without blocking, passing over datagrams that cannot be read, carry another key or
 * are of the wrong kind.
 */
#include "engine/net/LanDiscovery.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/net/wire/WireRecord.h"

#include <enet/enet.h>

namespace Orvane::Engine {
namespace {

// Counts for each socket apart. What lies beyond it stays in the socket for the next frame, so
// that a flood does not hold up this one.
constexpr int MAX_DATAGRAMS_PER_FRAME = 64;

std::string& BroadcastOverride() {
    static std::string address;
    return address;
}

/// A search, or with its data an answer.
struct DiscoveryDatagram {
    std::string key;
    bool isAnswer = false;
    std::string data;

    void Transfer(auto& wire) { wire.Values(key, isAnswer, data); }
};

} // namespace

/// A datagram socket that never blocks.
class LanDiscovery::Socket {
public:
    struct Arrival {
        ENetAddress sender{};
        /// Empty for anything else that came to the port.
        std::optional<DiscoveryDatagram> datagram;
    };

    static std::unique_ptr<Socket> Open(const std::string& address, int port) {
        auto socket = std::make_unique<Socket>();
        ENetAddress local{.host = ENET_HOST_ANY, .port = static_cast<uint16_t>(port)};
        enet_socket_set_option(socket->_handle, ENET_SOCKOPT_NONBLOCK, 1);
        enet_socket_set_option(socket->_handle, ENET_SOCKOPT_BROADCAST, 1);
        // Several hosts on one machine all hear a broadcast.
        enet_socket_set_option(socket->_handle, ENET_SOCKOPT_REUSEADDR, port != 0);
        // An empty address skips the parsing and leaves ENET_HOST_ANY in place. On either failure
        // the unique_ptr closes the handle on return.
        if ((!address.empty() && enet_address_set_host_ip(&local, address.c_str()) != 0) ||
            enet_socket_bind(socket->_handle, &local) != 0) {
            Log::Error("LanDiscovery", "Cannot open port {}", port);
            return nullptr;
        }
        return socket;
    }

    Socket() = default;
    // A copy would destroy the same handle a second time.
    Socket(const Socket&) = delete;
    ~Socket() { enet_socket_destroy(_handle); }

    void Send(const ENetAddress& to, const DiscoveryDatagram& datagram) const {
        std::vector<uint8_t> bytes = ToWireBytes(datagram);
        const ENetBuffer buffer{bytes.data(), bytes.size()};
        enet_socket_send(_handle, &to, &buffer, 1);
    }

    std::optional<Arrival> Receive() const {
        // Twice the longest data text, 2048 bytes, so that 1024 remain for the key, the flag and
        // the encoding.
        std::array<uint8_t, 2 * MAX_DATA_BYTES> bytes;
        ENetBuffer buffer{bytes.data(), bytes.size()};
        Arrival arrival;
        const int size = enet_socket_receive(_handle, &arrival.sender, &buffer, 1);
        if (size == 0) {
            return std::nullopt;
        }
        try {
            // A failed receive gives a negative size, which must not turn into a huge unsigned
            // length; it is read as no bytes.
            arrival.datagram = WireReader(ByteSpan(bytes).first(std::max(size, 0))).Read<DiscoveryDatagram>();
        } catch (const WireError&) {
            // Anybody on the network may use this port for something else.
        }
        return arrival;
    }

private:
    ENetSocket _handle = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
};

void LanDiscovery::Describe(TypeBuilder<LanDiscovery>& type) {
    type.Field("data", &LanDiscovery::data);
    type.Field("key", &LanDiscovery::key);
    type.Field("port", &LanDiscovery::port);
    type.Field("broadcastAddress", &LanDiscovery::broadcastAddress);
    type.Field("bindAddress", &LanDiscovery::bindAddress);
    type.Field("searchInterval", &LanDiscovery::searchInterval);
}

void LanDiscovery::OverrideBroadcastAddress(std::string address) {
    BroadcastOverride() = std::move(address);
}

LanDiscovery::LanDiscovery() = default;
LanDiscovery::~LanDiscovery() = default;

bool LanDiscovery::StartAnswering() {
    if (data.size() > MAX_DATA_BYTES) {
        Log::Error("LanDiscovery", "The data text is longer than {} bytes", MAX_DATA_BYTES);
        return false;
    }
    // A running socket is kept, so a new port or bindAddress takes effect only after
    // StopAnswering.
    if (!_answering) {
        _answering = Socket::Open(bindAddress, port);
    }
    return IsAnswering();
}

bool LanDiscovery::StartSearching() {
    if (!_searching) {
        // Port 0 lets the system choose, so a search does not compete for the port with a host on
        // the same machine.
        _searching = Socket::Open(bindAddress, 0);
        // Makes the next Update search at once.
        _nextSearchTime = 0;
    }
    return IsSearching();
}

void LanDiscovery::StopAnswering() {
    _answering = nullptr;
}

void LanDiscovery::StopSearching() {
    _searching = nullptr;
}

void LanDiscovery::Update() {
    AnswerSearches();
    Search();
}

void LanDiscovery::OnDestroy() {
    StopAnswering();
    StopSearching();
}

void LanDiscovery::AnswerSearches() {
    for (int count = 0; _answering && count < MAX_DATAGRAMS_PER_FRAME; ++count) {
        const auto arrival = _answering->Receive();
        if (!arrival) {
            return;
        }
        // Answers are ignored here, or two hosts could go on answering each other.
        if (arrival->datagram && arrival->datagram->key == key && !arrival->datagram->isAnswer) {
            _answering->Send(arrival->sender, {key, true, data});
        }
    }
}

void LanDiscovery::Search() {
    if (_searching && Time::UnscaledNow() >= _nextSearchTime) {
        // Counted from now and not from the time that was due: with an interval of 1, a search due
        // at 5 but sent at 7.5 puts the next at 8.5, with no burst to catch up.
        _nextSearchTime = Time::UnscaledNow() + searchInterval;
        ENetAddress hosts{.port = static_cast<uint16_t>(port)};
        const std::string& to = BroadcastOverride().empty() ? broadcastAddress : BroadcastOverride();
        if (enet_address_set_host_ip(&hosts, to.c_str()) == 0) {
            _searching->Send(hosts, {key});
        }
    }
    // A listener may stop the search.
    for (int count = 0; _searching && count < MAX_DATAGRAMS_PER_FRAME; ++count) {
        const auto arrival = _searching->Receive();
        if (!arrival) {
            return;
        }
        if (arrival->datagram && arrival->datagram->key == key && arrival->datagram->isAnswer) {
            // Fits the longest dotted address, 15 characters, and its closing zero.
            std::array<char, 16> address{};
            enet_address_get_host_ip(&arrival->sender, address.data(), address.size());
            onAnswer.Raise({address.data(), arrival->sender.port}, arrival->datagram->data);
        }
    }
}

} // namespace Orvane::Engine
