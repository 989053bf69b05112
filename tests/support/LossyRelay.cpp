/*
 * Passes datagrams between clients and a server through a list of held copies. Pump empties the
 * sockets into Take, which decides on loss, duplication and delay, and then sends the copies that
 * are due. Each client gets an upstream socket of its own, so the server sees a separate address
 * for each and its answers can be led back to the right client.
 */
#include "support/LossyRelay.h"

#include <algorithm>
#include <system_error>

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orvane::Testing {
namespace {

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

/// A non-blocking datagram socket on a free loopback port.
int OpenSocket() {
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in any = Loopback(0);
    if (socket < 0 || bind(socket, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0)
        throw std::system_error(errno, std::generic_category(), "a relay socket");
    return socket;
}

bool SameAddress(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
}

} // namespace

LossyRelay::LossyRelay(uint16_t serverPort, uint64_t seed, Faults faults)
    : _faults(faults), _random(seed), _server(Loopback(serverPort)), _front(OpenSocket()) {
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    // The socket was bound to port 0, which lets the system choose, so the real port has to be
    // asked for.
    getsockname(_front, reinterpret_cast<sockaddr*>(&bound), &size);
    _port = ntohs(bound.sin_port);
}

LossyRelay::~LossyRelay() {
    close(_front);
    for (const Client& client : _clients)
        close(client.upstream);
}

// An unknown address becomes a new client. The reference holds only until the next client is
// added, since the vector may then move its elements.
LossyRelay::Client& LossyRelay::ClientAt(const sockaddr_in& address) {
    const auto known = std::ranges::find_if(_clients, [&](const Client& c) { return SameAddress(c.address, address); });
    if (known != _clients.end())
        return *known;
    return _clients.emplace_back(Client{address, OpenSocket()});
}

void LossyRelay::Take(int socket, const sockaddr_in& to, std::vector<uint8_t> bytes) {
    ++_counts.received;
    std::uniform_real_distribution<double> chance(0, 1);
    // A lost datagram uses up one random draw; others draw for duplication and then for the jitter
    // of each copy. Adding or reordering draws changes what a given seed produces.
    if (chance(_random) < _faults.loss) {
        ++_counts.lost;
        return;
    }
    const int copies = chance(_random) < _faults.duplication ? 2 : 1;
    _counts.duplicated += copies - 1;
    std::uniform_int_distribution<int64_t> jitter(0, _faults.jitter.count());
    for (int copy = 0; copy < copies; ++copy) {
        // With a delay of 20 ms and a jitter of 40 ms a copy waits 20 to 60 ms. One that drew 35
        // is due after 55 ms, so one that came 10 ms later and drew 0, due at 30 ms, overtakes it.
        const auto due = Clock::now() + _faults.delay + std::chrono::milliseconds(jitter(_random));
        _held.push_back({due, ++_taken, socket, to, bytes});
    }
}

void LossyRelay::Pump() {
    std::vector<uint8_t> buffer(65536);
    // Goes round until a whole pass finds every socket empty. The sockets do not block, so an
    // empty one returns -1, while 0 is a datagram without content and is forwarded like others.
    for (bool any = true; any;) {
        any = false;
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t count =
            recvfrom(_front, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (count >= 0) {
            any = true;
            Take(ClientAt(from).upstream, _server, {buffer.begin(), buffer.begin() + count});
        }
        for (const Client& client : _clients) {
            const ssize_t back = recv(client.upstream, buffer.data(), buffer.size(), 0);
            if (back >= 0) {
                any = true;
                Take(_front, client.address, {buffer.begin(), buffer.begin() + back});
            }
        }
    }

    const auto now = Clock::now();
    // Stable, so copies due at the same moment leave in the order they were taken.
    std::ranges::stable_sort(_held, {}, &Held::due);
    const auto due = std::ranges::find_if(_held, [&](const Held& held) { return held.due > now; });
    for (auto held = _held.begin(); held != due; ++held) {
        // Compares with the highest number sent so far: if copies 1, 2 and 3 leave as 2, 3, 1,
        // only copy 1 counts as overtaken.
        if (held->order < _lastSent)
            ++_counts.overtaken;
        _lastSent = std::max(_lastSent, held->order);
        sendto(held->socket, held->bytes.data(), held->bytes.size(), 0, reinterpret_cast<const sockaddr*>(&held->to),
               sizeof held->to);
    }
    _held.erase(_held.begin(), due);
}

} // namespace Orvane::Testing
