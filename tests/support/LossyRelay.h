#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include <netinet/in.h>

namespace Orvane::Testing {

/// A bad network between clients and a server, all on loopback: clients send to its port instead of the server's,
/// and every datagram either way may be lost, held back, sent twice or overtaken by later ones. It forwards only
/// while it is pumped, from the thread that owns it, and the same seed makes the same choices for the same traffic.
class LossyRelay {
public:
    struct Faults {
        double loss = 0.25;
        double duplication = 0.1;
        /// Each copy waits this long, plus up to `jitter` more, so that later datagrams often overtake it.
        std::chrono::milliseconds delay{20};
        std::chrono::milliseconds jitter{40};
    };

    /// What passed through, for the test's report.
    struct Counts {
        int received = 0;
        int lost = 0;
        int duplicated = 0;
        int overtaken = 0;
    };

    LossyRelay(uint16_t serverPort, uint64_t seed, Faults faults);
    ~LossyRelay();
    LossyRelay(const LossyRelay&) = delete;

    /// Where the clients should connect.
    uint16_t Port() const { return _port; }
    /// Takes what has come in and sends what is due. Never blocks.
    void Pump();
    const Counts& Totals() const { return _counts; }

private:
    using Clock = std::chrono::steady_clock;

    /// One client, and the socket that speaks for it to the server.
    struct Client {
        sockaddr_in address{};
        int upstream = -1;
    };
    struct Held {
        Clock::time_point due;
        uint64_t order = 0;
        int socket = -1;
        sockaddr_in to{};
        std::vector<uint8_t> bytes;
    };

    void Take(int socket, const sockaddr_in& to, std::vector<uint8_t> bytes);
    Client& ClientAt(const sockaddr_in& address);

    Faults _faults;
    std::mt19937_64 _random;
    sockaddr_in _server{};
    int _front = -1;
    uint16_t _port = 0;
    std::vector<Client> _clients;
    std::vector<Held> _held;
    uint64_t _taken = 0;
    uint64_t _lastSent = 0;
    Counts _counts;
};

} // namespace Orvane::Testing
