/*
 * Sends one empty datagram from a connected, non-blocking socket, and later reads the socket's
 * pending error to learn whether it was refused. The constructor may already find a refusal;
 * otherwise IsRefused looks again at each call until it finds one.
 */
#include "engine/net/transport/UdpPortProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

namespace Orvane::Engine {

UdpPortProbe::UdpPortProbe(const std::string& address, uint16_t port) {
    // Servers give numeric addresses, so this does not wait on a name server.
    const addrinfo hints{.ai_flags = AI_NUMERICSERV, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
        _isRefused = true;
        return;
    }
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, freeaddrinfo);
    _socket = socket(found->ai_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Connected, so that the refusal is reported to this socket.
    if (_socket < 0 || connect(_socket, found->ai_addr, found->ai_addrlen) != 0 || send(_socket, "", 0, 0) < 0)
        _isRefused = _socket >= 0 && errno == ECONNREFUSED;
}

// The source is left with -1, so its destructor does not close the socket that moved here.
UdpPortProbe::UdpPortProbe(UdpPortProbe&& other) noexcept
    : _socket(std::exchange(other._socket, -1)), _isRefused(other._isRefused) {}

// The socket held here before passes to the other probe, whose destructor closes it.
UdpPortProbe& UdpPortProbe::operator=(UdpPortProbe&& other) noexcept {
    std::swap(_socket, other._socket);
    std::swap(_isRefused, other._isRefused);
    return *this;
}

UdpPortProbe::~UdpPortProbe() {
    if (_socket >= 0)
        close(_socket);
}

bool UdpPortProbe::IsRefused() {
    // A refusal is remembered, because reading the socket's error clears it. A default-made probe
    // has no socket and answers false.
    if (_isRefused || _socket < 0)
        return _isRefused;
    char byte = 0;
    if (recv(_socket, &byte, 1, MSG_DONTWAIT) < 0 && errno == ECONNREFUSED)
        _isRefused = true;
    return _isRefused;
}

} // namespace Orvane::Engine
