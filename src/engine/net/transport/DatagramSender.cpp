/*
 * Takes the system calls for a socket's datagrams off the thread that produces them. Add copies
 * datagrams into the filling batch, Submit queues that batch or sends part of it at once, and Run
 * sends the queued batches and keeps their memory as spares. The mutex guards the queue, the
 * waiting counts, the spares and the stop flag; the filling batch and the two used for sorting
 * belong to the submitting thread. An address's datagrams may pass the queue when it has no
 * waiting count, which keeps its order.
 */
#include "engine/net/transport/DatagramSender.h"

#include <pthread.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>

namespace Orvane::Engine {
namespace {

// A burst should not leave its memory with the sender for good.
constexpr size_t MAX_KEPT_SENDER_BATCH_BYTES = 4 << 20;
// Together with the limit above, the spares hold at most 16 MiB of datagram bytes.
constexpr size_t MAX_SPARE_SENDER_BATCHES = 4;
// A socket past these has no sender, and its transport sends at once.
constexpr size_t MAX_SENDER_SOCKETS = 4096;

std::array<std::atomic<DatagramSender*>, MAX_SENDER_SOCKETS>& SendersBySocket() {
    // Never freed: a transport may close after the program's statics are gone.
    static auto& senders = *new std::array<std::atomic<DatagramSender*>, MAX_SENDER_SOCKETS>();
    return senders;
}

} // namespace

// The thread starts while the members are being built. _thread is declared last, so what Run uses
// exists by then; a member declared after it would not.
DatagramSender::DatagramSender(int socket) : _socket(socket), _thread([this] { Run(); }) {
    // As an operator's tools show it beside the main thread.
    pthread_setname_np(_thread.native_handle(), "datagram-send");
    if (CanServe(socket)) {
        SendersBySocket()[static_cast<size_t>(socket)].store(this);
    }
}

DatagramSender::~DatagramSender() {
    if (CanServe(_socket)) {
        SendersBySocket()[static_cast<size_t>(_socket)].store(nullptr);
    }
    // Run returns only when the queue is empty, so the join below waits until this last batch has
    // been sent too.
    Submit();
    {
        const std::scoped_lock lock(_mutex);
        // Set under the lock, or the thread could test the flag just before, fall asleep just
        // after the notification and never end.
        _isStopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

DatagramSender* DatagramSender::For(int socket) {
    return CanServe(socket) ? SendersBySocket()[static_cast<size_t>(socket)].load() : nullptr;
}

bool DatagramSender::CanServe(int socket) {
    return socket >= 0 && static_cast<size_t>(socket) < MAX_SENDER_SOCKETS;
}

size_t DatagramSender::Add(const sockaddr_in& address, std::span<const iovec> pieces) {
    // An offset is kept and not a pointer, because the bytes may move as they grow. Pieces of 12
    // and 100 bytes added at offset 300 make a datagram of 112, and the next one starts at 412.
    Datagram& datagram = _filling.datagrams.emplace_back(Datagram{address, _filling.bytes.size(), 0});
    for (const iovec& piece : pieces) {
        const auto* bytes = static_cast<const uint8_t*>(piece.iov_base);
        _filling.bytes.insert(_filling.bytes.end(), bytes, bytes + piece.iov_len);
        datagram.size += piece.iov_len;
    }
    return datagram.size;
}

void DatagramSender::Submit() {
    if (_filling.datagrams.empty()) {
        return;
    }
    bool isQueued = false;
    {
        const std::scoped_lock lock(_mutex);
        // A frame's many go to the thread whole: sending them here is what the thread saves the frame.
        if (!_waiting.empty() && _filling.datagrams.size() <= DATAGRAMS_PER_CALL) {
            TakeUnwaited(_now);
        }
        // Counted under the same lock that queues them, so that the thread cannot count a datagram
        // down before it was counted up.
        for (const Datagram& datagram : _filling.datagrams) {
            ++_waiting[KeyOf(datagram.address)];
        }
        if (!_filling.datagrams.empty()) {
            isQueued = true;
            _queue.push_back(std::move(_filling));
            _filling = {};
            if (!_spares.empty()) {
                _filling = std::move(_spares.back());
                _spares.pop_back();
            }
        }
    }
    if (isQueued) {
        _changed.notify_all();
    }
    // Sent after the lock is released, so that the thread can go on taking batches and counting
    // them off meanwhile.
    if (!_now.datagrams.empty()) {
        // Nothing waits for these addresses, and what comes for them next is handed over after this has gone.
        Send(_now, _now.datagrams, [](std::span<const Datagram>) {});
        _now.datagrams.clear();
        _now.bytes.clear();
    }
}

uint64_t DatagramSender::KeyOf(const sockaddr_in& address) {
    // The cast comes before the shift, which would otherwise push half of the address out of 32
    // bits. Address 0xAABBCCDD and port 0x1234 give 0xAABBCCDD1234; both stay in network order, as
    // the key is only compared.
    return (static_cast<uint64_t>(address.sin_addr.s_addr) << 16) | address.sin_port;
}

void DatagramSender::TakeUnwaited(Batch& now) {
    _later.datagrams.clear();
    _later.bytes.clear();
    for (const Datagram& datagram : _filling.datagrams) {
        // The counts do not change during this loop, so all of one address's datagrams go the same
        // way and keep their order.
        Batch& into = _waiting.contains(KeyOf(datagram.address)) ? _later : now;
        into.datagrams.push_back({datagram.address, into.bytes.size(), datagram.size});
        const auto bytes = std::span(_filling.bytes).subspan(datagram.offset, datagram.size);
        into.bytes.insert(into.bytes.end(), bytes.begin(), bytes.end());
    }
    // What must wait is now the filling batch, which may be empty; Submit therefore tests it again
    // before queueing.
    std::swap(_filling, _later);
}

void DatagramSender::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return !_queue.empty() || _isStopping; });
        // The wait ends with an empty queue only when stopping, so batches still queued are sent
        // first.
        if (_queue.empty()) {
            return;
        }
        Batch batch = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        // Counted off after they were sent, not before: an address without a count may be sent to
        // directly, and a newer datagram could then overtake these. A count of zero is erased
        // because Submit and TakeUnwaited go by whether an entry exists.
        Send(batch, batch.datagrams, [this](std::span<const Datagram> gone) {
            const std::scoped_lock counting(_mutex);
            for (const Datagram& datagram : gone) {
                if (const auto waiting = _waiting.find(KeyOf(datagram.address));
                    waiting != _waiting.end() && --waiting->second == 0) {
                    _waiting.erase(waiting);
                }
            }
        });
        batch.datagrams.clear();
        batch.bytes.clear();
        lock.lock();
        if (batch.bytes.capacity() <= MAX_KEPT_SENDER_BATCH_BYTES && _spares.size() < MAX_SPARE_SENDER_BATCHES) {
            _spares.push_back(std::move(batch));
        }
    }
}

// May run on both threads at once, so it keeps its working arrays on the stack. 150 datagrams go
// in groups of 64, 64 and 22.
template <typename Sent>
void DatagramSender::Send(const Batch& batch, std::span<const Datagram> datagrams, const Sent& onSent) const {
    std::array<mmsghdr, DATAGRAMS_PER_CALL> messages{};
    std::array<iovec, DATAGRAMS_PER_CALL> pieces{};
    std::array<sockaddr_in, DATAGRAMS_PER_CALL> addresses{};
    for (size_t first = 0; first < datagrams.size(); first += DATAGRAMS_PER_CALL) {
        const size_t count = std::min(DATAGRAMS_PER_CALL, datagrams.size() - first);
        for (size_t index = 0; index < count; ++index) {
            const Datagram& datagram = datagrams[first + index];
            addresses[index] = datagram.address;
            // sendmmsg only reads through the pointer.
            pieces[index] = {const_cast<uint8_t*>(batch.bytes.data() + datagram.offset), datagram.size};
            messages[index].msg_hdr = {.msg_name = &addresses[index],
                                       .msg_namelen = sizeof addresses[index],
                                       .msg_iov = &pieces[index],
                                       .msg_iovlen = 1};
        }
        std::span<mmsghdr> unsent = std::span(messages).first(count);
        while (!unsent.empty()) {
            // Returns how many were sent, or -1 if the first failed. Of 64, a result of 40 leaves
            // 24, and a failure after that drops one and leaves 23, so the loop ends in any case.
            const int sent = sendmmsg(_socket, unsent.data(), static_cast<unsigned>(unsent.size()), MSG_NOSIGNAL);
            // The first of them could not be sent, and the others may still be.
            unsent = unsent.subspan(sent <= 0 ? 1 : static_cast<size_t>(sent));
        }
        // Includes those that failed; otherwise their addresses would count as waiting for good.
        onSent(datagrams.subspan(first, count));
    }
}

} // namespace Orvane::Engine
