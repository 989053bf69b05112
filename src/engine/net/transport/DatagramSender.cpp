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
constexpr size_t MAX_SPARE_SENDER_BATCHES = 4;
// A socket past these has no sender, and its transport sends at once.
constexpr size_t MAX_SENDER_SOCKETS = 4096;

std::array<std::atomic<DatagramSender*>, MAX_SENDER_SOCKETS>& SendersBySocket() {
    // Never freed: a transport may close after the program's statics are gone.
    static auto& senders = *new std::array<std::atomic<DatagramSender*>, MAX_SENDER_SOCKETS>();
    return senders;
}

} // namespace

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
    Submit();
    {
        const std::scoped_lock lock(_mutex);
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
    {
        const std::scoped_lock lock(_mutex);
        _queue.push_back(std::move(_filling));
        _filling = {};
        if (!_spares.empty()) {
            _filling = std::move(_spares.back());
            _spares.pop_back();
        }
    }
    _changed.notify_all();
}

void DatagramSender::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return !_queue.empty() || _isStopping; });
        if (_queue.empty()) {
            return;
        }
        Batch batch = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        Send(batch);
        batch.datagrams.clear();
        batch.bytes.clear();
        lock.lock();
        if (batch.bytes.capacity() <= MAX_KEPT_SENDER_BATCH_BYTES && _spares.size() < MAX_SPARE_SENDER_BATCHES) {
            _spares.push_back(std::move(batch));
        }
    }
}

void DatagramSender::Send(const Batch& batch) const {
    std::array<mmsghdr, DATAGRAMS_PER_CALL> messages{};
    std::array<iovec, DATAGRAMS_PER_CALL> pieces{};
    std::array<sockaddr_in, DATAGRAMS_PER_CALL> addresses{};
    for (size_t first = 0; first < batch.datagrams.size(); first += DATAGRAMS_PER_CALL) {
        const size_t count = std::min(DATAGRAMS_PER_CALL, batch.datagrams.size() - first);
        for (size_t index = 0; index < count; ++index) {
            const Datagram& datagram = batch.datagrams[first + index];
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
            const int sent = sendmmsg(_socket, unsent.data(), static_cast<unsigned>(unsent.size()), MSG_NOSIGNAL);
            // The first of them could not be sent, and the others may still be.
            unsent = unsent.subspan(sent <= 0 ? 1 : static_cast<size_t>(sent));
        }
    }
}

} // namespace Orvane::Engine
