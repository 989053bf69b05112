#include "SendFloor.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "CrowdGame.h"

namespace Orvane::Crowd {
namespace {

/// As much as the host's own socket has.
constexpr int SOCKET_BUFFER_BYTES = 4 << 20;

int OpenSocket() {
    const int handle = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    if (handle < 0)
        throw std::system_error(errno, std::generic_category(), "socket");
    return handle;
}

} // namespace

SendFloor::SendFloor(int receivers) : _sender(OpenSocket()) {
    setsockopt(_sender, SOL_SOCKET, SO_SNDBUF, &SOCKET_BUFFER_BYTES, sizeof SOCKET_BUFFER_BYTES);
    for (int index = 0; index < std::max(receivers, 1); ++index) {
        const int handle = OpenSocket();
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        if (bind(handle, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            close(handle);
            throw std::system_error(errno, std::generic_category(), "bind");
        }
        _receivers.push_back(handle);
        _addresses.push_back(address);
    }
}

SendFloor::~SendFloor() {
    close(_sender);
    for (const int handle : _receivers)
        close(handle);
}

double SendFloor::Send(uint64_t datagrams, uint64_t bytes) {
    if (datagrams == 0)
        return 0;
    const size_t size = std::clamp<size_t>(bytes / datagrams, 1, _datagram.size());
    const double start = ThreadCpuSeconds();
    for (uint64_t count = 0; count < datagrams; ++count) {
        const sockaddr_in& address = _addresses[_next];
        _next = (_next + 1) % _addresses.size();
        sendto(_sender, _datagram.data(), size, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    return ThreadCpuSeconds() - start;
}

void SendFloor::Drain() {
    for (const int handle : _receivers) {
        while (recv(handle, _datagram.data(), _datagram.size(), 0) > 0) {
        }
    }
}

} // namespace Orvane::Crowd
