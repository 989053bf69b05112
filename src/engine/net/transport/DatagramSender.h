#pragma once

#include <netinet/in.h>
#include <sys/uio.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Orvane::Engine {

/// Sends the datagrams of one UDP socket on a thread of its own, to each address in the order that they were handed
/// over.
///
/// Sending is most of what a busy server's frame costs: each datagram is a walk through the kernel's stack, and on
/// loopback also the delivery to the reader and its wake-up. Handed over, a datagram costs a copy of its bytes, and the
/// frame goes on reading and stepping the world while the thread sends. A datagram that the socket has no room for is
/// lost, as one sent at once would be.
///
/// A few datagrams handed over while the thread is still busy with a frame's many, such as the answers of a frame that
/// only read the network, are sent at once by the thread that hands them over, to every address that has none
/// waiting: to each address, datagrams still go in the order that they were handed over.
///
/// One thread hands datagrams over (the one that serves the socket).
class DatagramSender {
public:
    /// A system call costs about as much again as the datagram that it sends, so datagrams go out in batches.
    static constexpr size_t DATAGRAMS_PER_CALL = 64;

    explicit DatagramSender(int socket);
    DatagramSender(const DatagramSender&) = delete;
    DatagramSender& operator=(const DatagramSender&) = delete;
    /// Sends what it was handed before it ends.
    ~DatagramSender();

    /// Copies a datagram of these pieces for sending to the address, with the next Submit. Returns its size.
    size_t Add(const sockaddr_in& address, std::span<const iovec> pieces);
    /// Lets the thread send what was added since the last Submit; sends some of it at once, as said above.
    void Submit();

    /// The sender of that socket, if it has one. Any thread may ask.
    static DatagramSender* For(int socket);
    /// Whether a sender of that socket would be found by For: ENet's datagrams of any other would not reach it, and
    /// would overtake those that wait for the thread.
    static bool CanServe(int socket);

private:
    struct Datagram {
        sockaddr_in address{};
        size_t offset = 0;
        size_t size = 0;
    };
    /// Datagrams in the order that they were added, and their bytes end to end.
    struct Batch {
        std::vector<Datagram> datagrams;
        std::vector<uint8_t> bytes;
    };

    /// An address as a key of the counts of datagrams that wait for it.
    static uint64_t KeyOf(const sockaddr_in& address);

    void Run();
    /// Sends the datagrams in turn, and tells after each call which of them have gone.
    template <typename Sent>
    void Send(const Batch& batch, std::span<const Datagram> datagrams, const Sent& onSent) const;
    /// Moves to the batch that goes at once those of the filling batch whose addresses have none waiting.
    void TakeUnwaited(Batch& now);

    int _socket;
    Batch _filling;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Batch> _queue;
    /// How many datagrams handed to the thread each address still waits for; only those that wait are here.
    std::unordered_map<uint64_t, uint32_t> _waiting;
    /// Where Submit sorts out what goes at once.
    Batch _now;
    Batch _later;
    /// Batches sent, whose memory the next ones reuse.
    std::vector<Batch> _spares;
    bool _isStopping = false;
    std::thread _thread;
};

} // namespace Orvane::Engine
