#pragma once

#include "engine/net/transport/Transport.h"

#include <memory>
#include <string>

namespace Orvane::Engine {

/// A reliable-UDP transport that waits for peers, and the port that it got.
struct UdpListener {
    std::unique_ptr<Transport> transport;
    uint16_t port = 0;
    /// Without a transport: why, in the system's words, such as "Address already in use".
    std::string failure;
};

/// An empty address is every interface, and port 0 any free one. The transport is null if the port cannot be had.
UdpListener ListenUdp(const std::string& address, uint16_t port, size_t maxPeers, const TransportLimits& limits);

/// A transport whose first event tells whether the server was reached. Null if there is no socket to be had. It
/// connects from the address `from` of this machine, or from the one that the system chooses when that is empty.
std::unique_ptr<Transport> ConnectUdp(const std::string& address, uint16_t port, const TransportLimits& limits,
                                      const std::string& from = {});

/// Waits until a datagram reaches the socket of any UDP transport of this process, another thread wakes the main thread
/// (WakeMainThread), or that many seconds pass: a server with nothing due sleeps here rather than spin. Meant for the
/// main thread, whose wake it takes.
void WaitForDatagrams(double seconds);

} // namespace Orvane::Engine
