#pragma once

#include <cstdint>
#include <string>

namespace Orvane::Engine {

/// Why a server of this process could not listen on the port of the address now (every interface when empty), in the
/// system's words such as "Address already in use"; empty when it could. It binds a socket as the server's transport
/// would, a UDP one or for web sockets a TCP one, and lets it go at once: a port that can be had now may be taken by
/// another program a moment later.
std::string WhyCannotListen(const std::string& address, uint16_t port, bool isWebSocket);

} // namespace Orvane::Engine
