#pragma once

#include "engine/net/transport/Transport.h"

#include <memory>
#include <string>

namespace Orvane::Engine {

/// Whether a web-socket connection is encrypted, and what each end needs for that.
struct WebSocketSecurity {
    bool isSecure = false;
    /// A server's certificate chain and private key in one file: PEM, or PKCS#12.
    std::string certificatePath;
    /// Opens a PKCS#12 file, or an encrypted PEM key. A secret: nothing writes it anywhere.
    std::string certificatePassword;
    /// The authorities that a client trusts, as a PEM file; empty for the system's.
    std::string authorityPath;
};

/// A web-socket transport that waits for peers, and the port that it got.
struct WebSocketListener {
    std::unique_ptr<Transport> transport;
    uint16_t port = 0;
    /// Without a transport: why, in the system's words, such as "Address already in use".
    std::string failure;
};

/// An empty address is every interface, and port 0 any free one. The transport is null if the port cannot be had or a
/// secure server cannot load its certificate, whose reason is logged.
WebSocketListener ListenWebSocket(const std::string& address, uint16_t port, size_t maxPeers,
                                  const TransportLimits& limits, const WebSocketSecurity& security);

/// Whether a secure server could load its certificate and key: false, with the reason logged, if not. It warns of a
/// certificate that has expired or soon will, once for each file.
bool CanLoadServerCertificate(const WebSocketSecurity& security);

/// A transport whose first event tells whether the server was reached. A secure one checks the server's certificate
/// against the trusted authorities, its dates and the address connected to, and logs why it refused one. It connects
/// from the address `from` of this machine, or from the one that the system chooses when that is empty.
std::unique_ptr<Transport> ConnectWebSocket(const std::string& address, uint16_t port, const TransportLimits& limits,
                                            const WebSocketSecurity& security, const std::string& from = {});

/// Whether a server that listens on this address can be reached from this machine alone: a loopback address, or
/// "localhost". An empty address, which is every interface, and any other name are not.
bool IsLoopbackAddress(const std::string& address);

/// How an address may name the transport of the server there, before its host: "udp://", "ws://" or "wss://". A
/// client given such an address connects that way.
struct TransportAddress {
    enum class Kind { Unnamed, Udp, WebSocket, SecureWebSocket };

    Kind kind = Kind::Unnamed;
    std::string host;

    /// An address without one of the three is all host, and names no transport.
    static TransportAddress Parse(std::string_view address);
};

} // namespace Orvane::Engine
