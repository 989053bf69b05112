/*
 * Repeats the host's traffic with bare sends on loopback and adds up the CPU time that they take.
 * Post queues a batch, the thread in Run sends it and drains the receivers, and Finish waits for
 * the queue to run dry. The mutex guards the queue, the flags and the sum, while the sockets and
 * the buffer are the thread's own once it runs.
 */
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

// Non-blocking, so that Drain stops at an empty receiver and a send does not wait for room.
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
        // Bound to port 0, the socket gets a free port, which getsockname writes back into the
        // address to send to.
        if (bind(handle, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            getsockname(handle, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            // The destructor does not run for a constructor that throws, so the sockets are closed
            // by hand.
            close(handle);
            for (const int opened : _receivers)
                close(opened);
            close(_sender);
            throw std::system_error(errno, std::generic_category(), "bind");
        }
        _receivers.push_back(handle);
        _addresses.push_back(address);
    }
    // Started last, since Run uses everything set up above.
    _thread = std::thread([this] { Run(); });
}

SendFloor::~SendFloor() {
    {
        const std::scoped_lock lock(_mutex);
        _isStopping = true;
    }
    _changed.notify_all();
    _thread.join();
    close(_sender);
    for (const int handle : _receivers)
        close(handle);
}

void SendFloor::Post(uint64_t datagrams, uint64_t bytes, bool isMeasured) {
    // Send divides by the number of datagrams.
    if (datagrams == 0)
        return;
    {
        const std::scoped_lock lock(_mutex);
        _batches.push_back({datagrams, bytes, isMeasured});
    }
    _changed.notify_all();
}

double SendFloor::Finish() {
    std::unique_lock lock(_mutex);
    // The batch being sent has already left the queue, so an empty queue alone is not enough.
    _changed.wait(lock, [this] { return _batches.empty() && !_isSending; });
    return _measuredSeconds;
}

void SendFloor::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return _isStopping || !_batches.empty(); });
        // Stops only once the queue is empty, so batches already posted are still sent.
        if (_batches.empty())
            return;
        const Batch batch = _batches.front();
        _batches.pop_front();
        _isSending = true;
        // Sending without the lock lets the host's frames post without waiting.
        lock.unlock();
        const double seconds = Send(batch);
        Drain();
        lock.lock();
        _isSending = false;
        if (batch.isMeasured)
            _measuredSeconds += seconds;
        _changed.notify_all();
    }
}

double SendFloor::Send(const Batch& batch) {
    // The average size, rounded down and kept within the buffer: 4005 bytes in 10 datagrams are
    // sent as 400 each.
    const size_t size = std::clamp<size_t>(batch.bytes / batch.datagrams, 1, _datagram.size());
    const double start = ThreadCpuSeconds();
    for (uint64_t count = 0; count < batch.datagrams; ++count) {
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
