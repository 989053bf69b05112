#pragma once

#include <cstdint>
#include <string>

namespace Orvane::Engine {

/// Asks whether anything still listens on a UDP port, without speaking to it: an empty datagram, which a listening
/// transport drops unread, and whose refusal comes back at once from a machine where nothing has the port. So a server
/// that has died on a machine that still runs is told apart from one that lives; a machine that is gone, or that drops
/// the refusal, looks alive, and so does any port until its refusal has come back.
class UdpPortProbe {
public:
    UdpPortProbe() = default;
    /// Sends the datagram. An address that cannot be resolved or reached counts as refused.
    UdpPortProbe(const std::string& address, uint16_t port);
    UdpPortProbe(UdpPortProbe&& other) noexcept;
    UdpPortProbe& operator=(UdpPortProbe&& other) noexcept;
    UdpPortProbe(const UdpPortProbe&) = delete;
    UdpPortProbe& operator=(const UdpPortProbe&) = delete;
    ~UdpPortProbe();

    /// Whether the port's machine has said that nothing has it, by now. Does not wait.
    bool IsRefused();

private:
    int _socket = -1;
    bool _isRefused = false;
};

} // namespace Orvane::Engine
