#pragma once

#include "engine/net/NetManager.h"
#include "engine/net/TestAuthority.h"
#include "engine/net/transport/UdpTransport.h"
#include "engine/net/transport/WebSocketTransport.h"

#include <gtest/gtest.h>

namespace Orvane::Engine {

/// The transports that the same tests run over.
enum class Carrier { Udp, WebSocket, SecureWebSocket };

inline const auto ALL_CARRIERS = testing::Values(Carrier::Udp, Carrier::WebSocket, Carrier::SecureWebSocket);

inline std::string CarrierName(const testing::TestParamInfo<Carrier>& info) {
    switch (info.param) {
    case Carrier::Udp:
        return "Udp";
    case Carrier::WebSocket:
        return "WebSocket";
    case Carrier::SecureWebSocket:
        return "SecureWebSocket";
    }
    return "Unknown";
}

inline void PrintTo(Carrier carrier, std::ostream* out) {
    *out << CarrierName({carrier, 0});
}

/// A secure server shows a certificate of the tests' authority for loopback, which its clients trust.
inline void CarryOver(Carrier carrier, NetEndpoint& endpoint) {
    endpoint.useWebSocket = carrier != Carrier::Udp;
    endpoint.webSocketSecure = carrier == Carrier::SecureWebSocket;
    if (auto* server = dynamic_cast<NetServer*>(&endpoint)) {
        server->webSocketCertPath = endpoint.webSocketSecure ? Testing::LoopbackCertificate() : "";
    }
    if (auto* client = dynamic_cast<NetClient*>(&endpoint)) {
        client->webSocketAuthorityPath = endpoint.webSocketSecure ? Testing::SharedAuthority().AuthorityPath() : "";
    }
}

inline void CarryOver(Carrier carrier, NetManager& manager) {
    manager.useWebSocket = carrier != Carrier::Udp;
    manager.webSocketSecure = carrier == Carrier::SecureWebSocket;
    manager.webSocketCertPath = manager.webSocketSecure ? Testing::LoopbackCertificate() : "";
    manager.webSocketAuthorityPath = manager.webSocketSecure ? Testing::SharedAuthority().AuthorityPath() : "";
}

/// A bare transport that connects to a server of that carrier on loopback.
inline std::unique_ptr<Transport> ConnectBare(Carrier carrier, uint16_t port, const TransportLimits& limits) {
    if (carrier == Carrier::Udp) {
        return ConnectUdp("127.0.0.1", port, limits);
    }
    return ConnectWebSocket(
        "127.0.0.1", port, limits,
        {.isSecure = carrier == Carrier::SecureWebSocket, .authorityPath = Testing::SharedAuthority().AuthorityPath()});
}

} // namespace Orvane::Engine
