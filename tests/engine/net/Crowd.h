#pragma once

#include "engine/net/Carriers.h"
#include "engine/net/transport/EnetMemory.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

namespace Orvane::Testing {

/// Where the crowd comes from: another loopback address than the real clients'.
inline constexpr char CROWD_ADDRESS[] = "127.0.0.2";
/// Connections from one address that never say a word that the server waits for: over UDP they connect and never
/// present a key, over TCP they send the first bytes of a handshake one each second.
class Crowd {
public:
    using Clock = std::chrono::steady_clock;

    Crowd(Engine::Carrier carrier, uint16_t port, int count) : _carrier(carrier) {
        sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port)};
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        if (carrier == Engine::Carrier::Udp) {
            // ENet's memory is the transports', whoever made the host.
            Engine::EnetMemory::Install();
            ENetAddress from{.port = 0};
            enet_address_set_host_ip(&from, CROWD_ADDRESS);
            _host = enet_host_create(&from, static_cast<size_t>(count), 1, 0, 0);
            EXPECT_TRUE(_host);
            const ENetAddress server{.host = to.sin_addr.s_addr, .port = port};
            for (int index = 0; _host && index < count; ++index) {
                enet_host_connect(_host, &server, 1, 0);
            }
            return;
        }
        for (int index = 0; index < count; ++index) {
            const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in from{.sin_family = AF_INET, .sin_port = 0};
            inet_pton(AF_INET, CROWD_ADDRESS, &from.sin_addr);
            EXPECT_EQ(bind(socket, reinterpret_cast<const sockaddr*>(&from), sizeof from), 0);
            connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to);
            _sockets.push_back(socket);
        }
    }
    Crowd(const Crowd&) = delete;
    ~Crowd() {
        for (const int socket : _sockets) {
            close(socket);
        }
        if (_host) {
            enet_host_destroy(_host);
        }
    }

    void Pump() {
        if (_host) {
            ENetEvent event;
            while (enet_host_service(_host, &event, 0) > 0) {
                _connected += event.type == ENET_EVENT_TYPE_CONNECT ? 1 : 0;
                _connected -= event.type == ENET_EVENT_TYPE_DISCONNECT && _connected > 0 ? 1 : 0;
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    enet_packet_destroy(event.packet);
                }
            }
            return;
        }
        // A TLS record of a client's hello, or the words of a web socket's upgrade, a byte at a time.
        const std::string_view opening = _carrier == Engine::Carrier::SecureWebSocket
                                             ? std::string_view("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11)
                                             : std::string_view("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        if (Clock::now() >= _nextByte && _sent < opening.size()) {
            for (const int socket : _sockets) {
                send(socket, &opening[_sent], 1, MSG_NOSIGNAL);
            }
            ++_sent;
            _nextByte = Clock::now() + std::chrono::seconds(1);
        }
        for (int& socket : _sockets) {
            pollfd state{.fd = socket, .events = POLLIN};
            char byte = 0;
            if (socket >= 0 && poll(&state, 1, 0) > 0 && recv(socket, &byte, 1, 0) <= 0) {
                close(std::exchange(socket, -1));
            }
        }
    }

    /// The connections that the server still holds, as far as the crowd can tell.
    int Open() const {
        if (_host) {
            return _connected;
        }
        return static_cast<int>(std::ranges::count_if(_sockets, [](int socket) { return socket >= 0; }));
    }

private:
    Engine::Carrier _carrier;
    ENetHost* _host = nullptr;
    int _connected = 0;
    std::vector<int> _sockets;
    size_t _sent = 0;
    Clock::time_point _nextByte;
};

} // namespace Orvane::Testing
