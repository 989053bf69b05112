/*
 * Checks that packets come out the same whichever way the messages get into them. One test sends
 * the same messages through connections that share an outbox and through connections without one,
 * all onto a single recording transport that tells them apart by peer number, and compares the
 * recordings once each connection is flushed. The other compares two ways of writing counted bytes
 * with a WireWriter.
 */
#include "engine/net/messaging/Connection.h"

#include <gmock/gmock.h>

namespace Orvane::Engine {
namespace {

using Bytes = std::vector<uint8_t>;

/// Keeps every packet that it is given, with its peer and route.
class RecordingTransport : public Transport {
public:
    struct Packet {
        PeerHandle peer = 0;
        Route route;
        Bytes bytes;
        bool operator==(const Packet&) const = default;
    };

    std::vector<Packet> packets;

    std::optional<TransportEvent> Poll() override { return std::nullopt; }
    void Send(PeerHandle peer, Route route, ByteSpan packet) override {
        packets.push_back({peer, route, Bytes(packet.begin(), packet.end())});
    }
    void Flush() override {}
    void Close(PeerHandle, DisconnectReason) override {}
    void Drop(PeerHandle, DisconnectReason) override {}
    void Shutdown() override {}
    int64_t RoundTripMilliseconds(PeerHandle) const override { return 0; }
    size_t QueuedBytes(PeerHandle) const override { return 0; }

    /// The packets of one peer, in the order in which they were given.
    std::vector<Packet> Of(PeerHandle peer) const {
        std::vector<Packet> own;
        for (const Packet& packet : packets) {
            if (packet.peer == peer) {
                own.push_back(packet);
                // The defaulted comparison of packets includes the peer, so it is zeroed here:
                // packets of two peers are then equal when route and bytes agree.
                own.back().peer = 0;
            }
        }
        return own;
    }
};

TEST(Packing, MessagesWaitingInAnOutboxLeaveInTheSamePacketsAsMessagesPackedAtOnce) {
    // Routes that alternate, messages of either length form, and enough of them to fill several packets of each lane,
    // some sent to one connection only and some to both.
    const auto transport = std::make_shared<RecordingTransport>();
    const auto outbox = std::make_shared<Outbox>();
    Connection alone(transport, 1, 1);
    Connection first(transport, 2, 2, outbox);
    Connection second(transport, 3, 3, outbox);
    Connection secondAlone(transport, 4, 4);
    const Route routes[] = {{3, DeliveryMethod::Sequenced},
                            {0, DeliveryMethod::ReliableOrdered},
                            {0, DeliveryMethod::ReliableUnordered},
                            {1, DeliveryMethod::Unreliable},
                            {3, DeliveryMethod::Sequenced}};
    for (int index = 0; index < 400; ++index) {
        // Indexes 0 to 6 pick routes 0, 1, 2, 3, 4, 0, 1. Routes 4 and 0 are the same, so the
        // messages also include runs on one route.
        const Route route = routes[index % 7 % std::size(routes)];
        // Lengths run 0, 37, 74 and so on, wrapping at 300 (index 9 gives 333 % 300 = 33), and the
        // first 300 messages have each length from 0 to 299 once.
        const Bytes message(static_cast<size_t>(index * 37 % 300), static_cast<uint8_t>(index));
        alone.Send(route, message);
        first.Send(route, message);
        // Indexes 0, 3, 6 and so on go to the first connection alone, so the two that share the
        // outbox need different packets from it.
        if (index % 3 != 0) {
            second.Send(route, message);
            secondAlone.Send(route, message);
        }
    }
    alone.Flush();
    first.Flush();
    second.Flush();
    secondAlone.Flush();

    const std::vector<RecordingTransport::Packet> expected = transport->Of(1);
    // Two empty recordings would also be equal, so the comparison needs proof that packets were
    // sent.
    ASSERT_GT(expected.size(), 8u);
    EXPECT_EQ(transport->Of(2), expected);
    EXPECT_EQ(transport->Of(3), transport->Of(4));
    for (const RecordingTransport::Packet& packet : transport->packets) {
        EXPECT_LE(packet.bytes.size(), Connection::PACKET_BYTES);
    }
}

TEST(Packing, CountedBytesAreWrittenAsTheirPackedCountAndThemselves) {
    for (const size_t size : {0, 1, 240, 241, 2287, 2288}) {
        SCOPED_TRACE(size);
        const Bytes bytes(size, 0x5A);
        WireWriter counted;
        counted.CountedBytes(bytes);
        WireWriter apart;
        apart.Packed(size);
        apart.Bytes(bytes);
        EXPECT_EQ(Bytes(counted.Data().begin(), counted.Data().end()), Bytes(apart.Data().begin(), apart.Data().end()));
    }
}

} // namespace
} // namespace Orvane::Engine
