#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <netinet/in.h>

namespace Orvane::Crowd {

/// The least that sending a tick's datagrams can cost: as many datagrams, of as many bytes in all, handed to bare
/// `sendto` towards as many sockets on loopback as there are players, with nothing around them.
class SendFloor {
public:
    explicit SendFloor(int receivers);
    ~SendFloor();
    SendFloor(const SendFloor&) = delete;

    /// Returns the CPU seconds that the sending took.
    double Send(uint64_t datagrams, uint64_t bytes);
    /// Empties the receivers, so that their buffers never fill and drop what comes.
    void Drain();

private:
    int _sender = -1;
    std::vector<int> _receivers;
    std::vector<sockaddr_in> _addresses;
    std::array<uint8_t, 1500> _datagram{};
    size_t _next = 0;
};

} // namespace Orvane::Crowd
