#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <netinet/in.h>

namespace Orvane::Crowd {

/// The least that sending a tick's datagrams can cost: as many datagrams, of as many bytes in all, handed to bare
/// `sendto` towards as many sockets on loopback as there are players, with nothing around them.
///
/// The sending runs on a thread of its own, so that measuring it takes nothing from the host's frames.
class SendFloor {
public:
    explicit SendFloor(int receivers);
    ~SendFloor();
    SendFloor(const SendFloor&) = delete;
    SendFloor& operator=(const SendFloor&) = delete;

    /// Sends as many datagrams of as many bytes in all, soon. Only measured batches count towards `Finish`.
    void Post(uint64_t datagrams, uint64_t bytes, bool isMeasured);
    /// Waits until every batch is sent, and returns the CPU seconds that the measured ones took.
    double Finish();

private:
    struct Batch {
        uint64_t datagrams = 0;
        uint64_t bytes = 0;
        bool isMeasured = false;
    };

    void Run();
    /// Returns the CPU seconds that the sending took.
    double Send(const Batch& batch);
    /// Empties the receivers, so that their buffers never fill and drop what comes.
    void Drain();

    int _sender = -1;
    std::vector<int> _receivers;
    std::vector<sockaddr_in> _addresses;
    std::array<uint8_t, 1500> _datagram{};
    size_t _next = 0;

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Batch> _batches;
    bool _isSending = false;
    bool _isStopping = false;
    double _measuredSeconds = 0;
    std::thread _thread;
};

} // namespace Orvane::Crowd
