/*
 * Exercises the network layer from single packet labels up to whole servers and clients over real
 * loopback sockets. The Datagrams tests each run twice, once with the server sending at once and
 * once from a thread of its own. Their endpoints get on only while Pump updates and flushes both
 * in turn; the handlers collect what arrives in heard and numbers, which the tests then compare
 * with what was sent. The other tests work one layer down and poll and flush transports
 * themselves. Servers start on port 0 and report the port that the system picked, so a client can
 * be made only after its server.
 */
#include "engine/base/Handoff.h"
#include "engine/base/MainThreadWake.h"
#include "engine/base/Time.h"
#include "engine/net/messaging/NetClient.h"
#include "engine/net/messaging/NetServer.h"
#include "engine/net/transport/DatagramSender.h"
#include "engine/net/transport/LocalTransport.h"
#include "engine/net/transport/UdpPortProbe.h"
#include "engine/net/transport/UdpTransport.h"
#include "engine/net/transport/UnreliableLanes.h"
#include "support/LossyRelay.h"
#include "support/NetTest.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <numeric>
#include <random>
#include <set>
#include <thread>

namespace Orvane::Engine {
namespace {

using Label = UnreliableLanes::Label;
using Testing::Eventually;

// The three share channel 3 and differ only in delivery, so whatever a test sees differ between
// them comes from the delivery method.
constexpr Route SEQUENCED{3, DeliveryMethod::Sequenced};
constexpr Route UNRELIABLE{3, DeliveryMethod::Unreliable};
constexpr Route RELIABLE{3, DeliveryMethod::ReliableOrdered};
// TEXT goes from the client to the server and NUMBER the other way, each with a handler on its
// receiving side alone. The forged packet below puts TEXT into a single byte, so an id above 255
// would not compile there.
constexpr MessageId TEXT = 100;
constexpr MessageId NUMBER = 101;

/// What a sender labels a packet of that number with on the route.
Label Numbered(Route route, uint16_t number) {
    // Next on fresh lanes supplies the part of the label that names the lane, and the number is
    // then replaced. That lets a test play any order of arrival, such as 65535 followed by 0,
    // without sending thousands of packets first.
    Label label = UnreliableLanes{}.Next(route);
    label.number = number;
    return label;
}

// A number gets in only if it lies ahead of the newest one admitted on its lane, counted around
// the circle of 65536. After 65535, 0 is one ahead and gets in; 65535 is then one behind and is
// dropped, and so is a second 0. With 1 as the newest, 32769 is 32768 away, exactly half the
// circle, and counts as behind, while 200 is 199 ahead.
TEST(UnreliableLanes, ASequencedLaneDropsWhatALaterPacketOvertookAcrossTheWrap) {
    UnreliableLanes lanes;
    const struct {
        Route route;
        uint16_t number;
        bool isAdmitted;
    } cases[] = {
        {SEQUENCED, 65534, true},  {SEQUENCED, 65535, true},
        {SEQUENCED, 65534, false}, {SEQUENCED, 0, true},
        {SEQUENCED, 65535, false}, {SEQUENCED, 0, false},
        {SEQUENCED, 1, true},      {{4, DeliveryMethod::Sequenced}, 0, true},
        {SEQUENCED, 32769, false}, {SEQUENCED, 200, true},
    };
    // One object takes all the cases in turn, so each result depends on the rows above it and they
    // cannot be reordered. Channel 4 lets its 0 in although channel 3 has just refused one,
    // because the two keep separate numbers.
    for (const auto& [route, number, isAdmitted] : cases) {
        SCOPED_TRACE(number);
        EXPECT_EQ(lanes.Admit(Numbered(route, number)), isAdmitted);
    }
}

// Here a late number is welcome if it is new and not too old. 11 gets in after 12, but not a
// second time. Once 312 has come, 11 is 301 behind and is refused, while 300 is only 12 behind and
// gets in once.
TEST(UnreliableLanes, AnUnreliableLaneDropsOnlyCopiesAndWhatComesFarTooLate) {
    UnreliableLanes lanes;
    const struct {
        uint16_t number;
        bool isAdmitted;
    } cases[] = {{10, true},  {12, true},  {11, true},  {11, false}, {10, false},
                 {312, true}, {11, false}, {300, true}, {300, false}};
    for (const auto& [number, isAdmitted] : cases) {
        SCOPED_TRACE(number);
        EXPECT_EQ(lanes.Admit(Numbered(UNRELIABLE, number)), isAdmitted);
    }
}

TEST(UnreliableLanes, ALabelMustNameALane) {
    EXPECT_FALSE(Label::Read(std::vector<uint8_t>{}));
    // The first byte is a good one, but half of the two-byte number is missing.
    EXPECT_FALSE(Label::Read(std::vector<uint8_t>{0x13, 1}));
    // The upper half of the first byte is 0 here and 3 in the next line. Neither is accepted,
    // although the lower half names the same channel as the good label below.
    EXPECT_FALSE(Label::Read(std::vector<uint8_t>{0x03, 1, 2}));
    EXPECT_FALSE(Label::Read(std::vector<uint8_t>{0x33, 1, 2}));
    // The lower half of 0x13 is the channel, 3, and the upper half, 1, makes the lane a sequenced
    // one. The number follows with its low byte first, so 1, 2 reads as 0x0201, which is 513.
    const std::optional<Label> label = Label::Read(std::vector<uint8_t>{0x13, 1, 2});
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Channel(), 3);
    EXPECT_TRUE(label->IsSequenced());
    EXPECT_EQ(label->number, 0x0201);
}

/// A server and a client over real UDP, with what each has heard; the server sends at once, or on a thread of its own.
class Datagrams : public Testing::EngineTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The address, the way of sending and the handlers are all set before Start, so that the
        // first packet finds them in place.
        server.bindAddress = "127.0.0.1";
        server.sendsOnItsOwnThread = GetParam();
        server.RegisterMessage(
            TEXT, [this](MessageContext& message) { heard.push_back(message.reader.Read<std::string>()); });
        client.RegisterMessage(NUMBER,
                               [this](MessageContext& message) { numbers.push_back(message.reader.Read<int32_t>()); });
        // Port 0 leaves the choice to the system, so tests that run side by side do not collide. A
        // fatal failure in SetUp keeps the test's body from running.
        ASSERT_TRUE(server.Start(0));
    }

    // Runs rounds until the condition holds or Eventually gives up, and returns which it was. The
    // condition is asked at the end of a round, after both ends have had their turn, so one that
    // is simply true lets a single round through.
    bool Pump(const std::function<bool()>& condition) {
        return Eventually([&] {
            if (relay) {
                relay->Pump();
            }
            // The handlers fill heard and numbers without a lock. That is right only as long as
            // they run within these calls, on the test's own thread, even when the server sends on
            // another.
            client.Update();
            client.Flush();
            server.Update();
            server.Flush();
            return condition();
        });
    }

    // The port is a parameter because a test with a relay has to connect to the relay's port in
    // place of the server's.
    void Connect(uint16_t port) {
        ASSERT_TRUE(client.Start("127.0.0.1", port));
        ASSERT_TRUE(Pump([&] { return client.IsConnected(); }));
    }

    NetServer server;
    NetClient client;
    // Null unless a test puts one between the two ends. It must be set before Connect, which pumps
    // and needs its port.
    std::unique_ptr<Testing::LossyRelay> relay;
    std::vector<std::string> heard;
    std::vector<int32_t> numbers;
};

TEST_P(Datagrams, ForgedDatagramsAreDroppedAndLoggedOncePerSenderAndReasonWithACount) {
    Connect(server.Port());
    const sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(server.Port()), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    // Each call binds one socket and sends everything through it, so forged datagrams and garbage
    // of one call have the same address and port and differ only in the reason for dropping them.
    const auto sendFrom = [&](uint32_t address, int forgedCount, int garbageCount) {
        const int sender = socket(AF_INET, SOCK_DGRAM, 0);
        const sockaddr_in from{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(address)}};
        EXPECT_EQ(bind(sender, reinterpret_cast<const sockaddr*>(&from), sizeof from), 0);
        // The fixed seed makes the guessed tokens the same in every run. The second call starts
        // over with it and repeats the first 20 tokens.
        std::mt19937_64 random(7);
        for (int count = 0; count < forgedCount; ++count) {
            // A bare datagram with a guessed token, which carries a whole TEXT message.
            const uint8_t slot = count % 4;
            // The token goes in right after these three bytes. Offset 3 is not aligned for a
            // uint64_t, which is why it is copied with memcpy and not assigned through a pointer.
            std::vector<uint8_t> forged{0x7E, slot, 0};
            const uint64_t token = random();
            forged.resize(forged.size() + sizeof token);
            std::memcpy(forged.data() + 3, &token, sizeof token);
            const std::vector<uint8_t> packet{9, TEXT, 7, 0, 'f', 'o', 'r', 'g', 'e', 'd'};
            // The label names the sequenced lane of channel 3, as SEQUENCED does, with count as
            // its number; 199 at most, so it fits in the low byte. The whole datagram has 3 + 8 +
            // 5 + 10 = 26 bytes.
            forged.insert(forged.end(), {0x13, static_cast<uint8_t>(count), 0, static_cast<uint8_t>(packet.size()), 0});
            forged.insert(forged.end(), packet.begin(), packet.end());
            sendto(sender, forged.data(), forged.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        }
        for (int count = 0; count < garbageCount; ++count) {
            const std::vector<uint8_t> garbage{0x40, 1, 2, 3};
            sendto(sender, garbage.data(), garbage.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        }
        close(sender);
    };
    sendFrom(INADDR_LOOPBACK, 200, 50);
    sendFrom(INADDR_LOOPBACK + 1, 20, 0);
    // This is sent after the 270 unwanted datagrams and queues behind them at the server's socket,
    // so once it is heard they have been read too, and the warnings can be checked.
    client.Send(SEQUENCED, TEXT, "real");
    EXPECT_TRUE(Pump([&] { return !heard.empty(); }));
    EXPECT_THAT(heard, testing::ElementsAre("real"));
    using testing::AllOf;
    using testing::HasSubstr;
    // The matcher also fails on a fourth warning, so it proves both that each pair was logged and
    // that none was logged twice.
    EXPECT_THAT(TakeWarnings(),
                testing::UnorderedElementsAre(
                    AllOf(HasSubstr("Dropped a datagram from 127.0.0.1:"), HasSubstr("names no peer")),
                    AllOf(HasSubstr("Dropped a datagram from 127.0.0.1:"), HasSubstr("not one of ours")),
                    AllOf(HasSubstr("Dropped a datagram from 127.0.0.2:"), HasSubstr("names no peer"))));
    // The others are counted, and told of once the interval ends, or the server stops.
    server.Stop();
    EXPECT_THAT(TakeWarnings(),
                testing::UnorderedElementsAre(
                    AllOf(HasSubstr("Dropped 199 more datagrams from 127.0.0.1:"), HasSubstr("names no peer")),
                    AllOf(HasSubstr("Dropped 49 more datagrams from 127.0.0.1:"), HasSubstr("not one of ours")),
                    AllOf(HasSubstr("Dropped 19 more datagrams from 127.0.0.2:"), HasSubstr("names no peer"))));
}

// 5000 characters do not fit in one packet of an ordinary 1500-byte network, so the message needs
// another way than a single bare datagram.
TEST_P(Datagrams, AnUnreliableMessageLargerThanADatagramStillArrives) {
    Connect(server.Port());
    const std::string large(5000, 'x');
    for (const Route route : {SEQUENCED, UNRELIABLE}) {
        SCOPED_TRACE(static_cast<int>(route.delivery));
        heard.clear();
        client.Send(route, TEXT, large);
        client.Send(route, TEXT, "small");
        // Both messages have to come on either route, but in any order: the small one may overtake
        // the large one, which is why the comparison ignores order.
        EXPECT_TRUE(Pump([&] { return heard.size() == 2; }));
        EXPECT_THAT(heard, testing::UnorderedElementsAre(large, "small"));
    }
}

TEST_P(Datagrams, ThroughABadNetworkSequencedMessagesKeepTheirOrderAndNothingArrivesTwice) {
    // The relay stands between the two ends, so the client is given its port and not the server's.
    relay = std::make_unique<Testing::LossyRelay>(server.Port(), 11, Testing::LossyRelay::Faults{});
    Connect(relay->Port());
    const ConnectionId id = server.ConnectionIds().at(0);
    for (const Route route : {SEQUENCED, UNRELIABLE}) {
        SCOPED_TRACE(static_cast<int>(route.delivery));
        // Both passes send the same numbers, 0 to 299, so a leftover from the first would look
        // like a copy in the second.
        numbers.clear();
        for (int32_t number = 0; number < 300; ++number) {
            server.Send(id, route, NUMBER, number);
            // One round for each number spreads the sends out, so that they leave in many
            // datagrams and the relay has something to lose, copy and reorder.
            ASSERT_TRUE(Pump([] { return true; }));
        }
        // What is still held back arrives, or is lost.
        const double until = Time::Steady() + 0.2;
        ASSERT_TRUE(Pump([&] { return Time::Steady() >= until; }));
        std::vector<int32_t> sorted = numbers;
        std::ranges::sort(sorted);
        // Equal numbers lie side by side once sorted, so finding no such pair means that nothing
        // came twice.
        EXPECT_EQ(std::ranges::adjacent_find(sorted), sorted.end());
        if (route.delivery == DeliveryMethod::Sequenced) {
            // Most are overtaken on the way, and then dropped.
            EXPECT_FALSE(numbers.empty());
            // Sorting changed nothing, so the numbers came in rising order. Gaps are allowed: 1,
            // 4, 9 passes, but 1, 9, 4 does not.
            EXPECT_EQ(sorted, numbers);
        } else {
            // More than half of the 300 must get through, since this route drops nothing merely
            // for being overtaken.
            EXPECT_GT(numbers.size(), 150u);
            EXPECT_NE(sorted, numbers) << "the relay should have reordered some";
        }
    }
}

TEST_P(Datagrams, WhatTheServerSendsArrivesInOrderAndItsFarewellBeforeItsSocketCloses) {
    Connect(server.Port());
    const ConnectionId id = server.ConnectionIds().at(0);
    // Starts as a reason that a stopping server does not give, so the check at the end can pass
    // only if the callback ran with the farewell's own reason.
    DisconnectReason farewell = DisconnectReason::Timeout;
    client.onDisconnected.Add([&](DisconnectReason reason, SocketError, ByteSpan) { farewell = reason; });
    // Many to a flush, bare and by ENet: loopback loses and reorders nothing, so every one must come, in order.
    for (const Route route : {SEQUENCED, RELIABLE}) {
        SCOPED_TRACE(static_cast<int>(route.delivery));
        numbers.clear();
        std::vector<int32_t> sent;
        for (int32_t number = 0; number < 3000; ++number) {
            server.Send(id, route, NUMBER, number);
            sent.push_back(number);
            // Flushes after 499, 999 and so on up to 2999, which makes six flushes of 500 messages
            // and leaves none unsent before the pumping starts.
            if (number % 500 == 499) {
                server.Flush();
            }
        }
        // Waiting for at least as many as were sent lets a surplus copy show up as a difference in
        // the next line, and not as a wait that never ends.
        ASSERT_TRUE(Pump([&] { return numbers.size() >= sent.size(); }));
        EXPECT_EQ(numbers, sent);
    }
    // Nothing is pumped between the last check and this, so Stop itself has to get the farewell
    // out before the socket goes. With a sending thread that means waiting for what the thread
    // still holds.
    server.Stop();
    EXPECT_TRUE(Pump([&] { return !client.IsConnected(); }));
    EXPECT_EQ(farewell, DisconnectReason::RemoteConnectionClose);
}

// Bool yields false and then true. The names replace the indexes 0 and 1 in the tests' names,
// where only letters, digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(Senders, Datagrams, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "OnItsOwnThread" : "AtOnce";
});

TEST(DatagramSender, ToEachAddressDatagramsGoInTheOrderHandedOverThoughSomeOvertakeAFramesMany) {
    // One reader that each frame's many go to, and one that only ever gets a few between them: those may go at once,
    // past the many, but never past what waits for their own address.
    struct Reader {
        int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        std::vector<uint32_t> numbers;
        // Atomic because the main thread watches it while the reader's thread is still counting.
        // The numbers themselves are not guarded and may be looked at only after the join.
        std::atomic<uint32_t> count = 0;
    };
    Reader busy;
    Reader quiet;
    for (Reader* reader : {&busy, &quiet}) {
        const timeval patience{.tv_sec = 5, .tv_usec = 0};
        // Without a time limit, a single lost datagram would leave recv, and with it the join
        // below, waiting forever. With it recv fails after 5 seconds and the reader ends with too
        // few numbers.
        setsockopt(reader->socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        ASSERT_EQ(bind(reader->socket, reinterpret_cast<const sockaddr*>(&reader->address), sizeof reader->address), 0);
        socklen_t length = sizeof reader->address;
        // The socket was bound to port 0, so the address has to be read back to learn where to
        // send.
        getsockname(reader->socket, reinterpret_cast<sockaddr*>(&reader->address), &length);
    }
    // A round's datagrams fit in a socket's buffer, however slowly its reader takes them.
    constexpr uint32_t ROUNDS = 20;
    constexpr uint32_t MANY = 100;
    constexpr uint32_t FEW = 3;
    // A round brings 100 + 3 datagrams to busy and 3 to quiet, so 20 rounds make 2060 and 60.
    constexpr uint32_t TO_BUSY = ROUNDS * (MANY + FEW);
    constexpr uint32_t TO_QUIET = ROUNDS * FEW;
    // Read as they come, so that no socket's buffer runs over.
    std::vector<std::thread> readers;
    for (const auto& [reader, expected] : {std::pair{&busy, TO_BUSY}, std::pair{&quiet, TO_QUIET}}) {
        readers.emplace_back([reader, expected] {
            uint32_t number = 0;
            while (reader->numbers.size() < expected && recv(reader->socket, &number, sizeof number, 0) > 0) {
                reader->numbers.push_back(number);
                // Counted after the number is stored, so the count never runs ahead of what the
                // reader holds.
                ++reader->count;
            }
        });
    }
    const int out = socket(AF_INET, SOCK_DGRAM, 0);
    {
        // The inner scope destroys the sender before the readers are joined and well before its
        // socket is closed.
        DatagramSender sender(out);
        uint32_t toBusy = 0;
        uint32_t toQuiet = 0;
        const auto add = [&](const Reader& reader, uint32_t& number) {
            // The piece points at the caller's counter, which goes up right after Add. The
            // expected numbers come out only if Add has taken the four bytes by the time it
            // returns.
            const iovec piece{.iov_base = &number, .iov_len = sizeof number};
            sender.Add(reader.address, std::span(&piece, 1));
            ++number;
        };
        for (uint32_t round = 0; round < ROUNDS; ++round) {
            for (uint32_t count = 0; count < MANY; ++count)
                add(busy, toBusy);
            // Hands over the many as one batch; the few after it are submitted in pairs, one for
            // each reader, while the batch may still be on its way. Busy's three must stay behind
            // its hundred, and quiet's need not wait for them.
            sender.Submit();
            for (uint32_t count = 0; count < FEW; ++count) {
                add(busy, toBusy);
                add(quiet, toQuiet);
                sender.Submit();
            }
            // The next round starts only when both readers have caught up, so at most 103
            // datagrams wait in a socket. The limit of 5 seconds keeps a loss from stopping the
            // test here.
            const double patience = Time::Steady() + 5;
            while ((busy.count < toBusy || quiet.count < toQuiet) && Time::Steady() < patience)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    for (std::thread& reader : readers)
        reader.join();
    for (const auto& [reader, expected] : {std::pair{&busy, TO_BUSY}, std::pair{&quiet, TO_QUIET}}) {
        // Each address was sent its own count from 0 up, so the list must be exactly 0, 1, 2 and
        // so on; a loss, a copy or a swap breaks the equality.
        std::vector<uint32_t> inOrder(expected);
        std::iota(inOrder.begin(), inOrder.end(), 0u);
        EXPECT_EQ(reader->numbers, inOrder);
        close(reader->socket);
    }
    close(out);
}

TEST(LocalTransport, PacketsArriveWholeAndInOrderWhetherCopiedOrHandedOver) {
    LocalTransport here;
    LocalTransport there;
    here.Connect(there);
    // Each side has its own Connected event to take first. The one on this side also yields the
    // handle that the sends below need.
    ASSERT_EQ(there.Poll()->kind, TransportEvent::Kind::Connected);
    const PeerHandle peer = here.Poll()->peer;

    // Every round hands over memory that the receiver has read from before.
    std::vector<uint8_t> memory;
    // Sizes and values change with the round: 1 byte of 1 and 200 of 101, then 2 of 2 and 200 of
    // 102, and so on. Bytes left over in reused memory would therefore show.
    for (uint8_t round = 1; round <= 3; ++round) {
        const std::vector<uint8_t> copied(round, round);
        const std::vector<uint8_t> handed(200, static_cast<uint8_t>(100 + round));
        here.Send(peer, SEQUENCED, copied);
        memory = handed;
        here.Hand(peer, SEQUENCED, memory);
        EXPECT_TRUE(memory.empty()) << "what the sender gets back holds nothing of an earlier packet";
        // Both ways of sending count toward the queue, so it holds 201 bytes in the first round
        // and 203 in the third, and drops to 0 once the receiver has polled both.
        EXPECT_EQ(here.QueuedBytes(peer), copied.size() + handed.size());

        const std::optional<TransportEvent> first = there.Poll();
        ASSERT_TRUE(first && first->kind == TransportEvent::Kind::Packet);
        EXPECT_THAT(first->packet, testing::ElementsAreArray(copied));
        const std::optional<TransportEvent> second = there.Poll();
        ASSERT_TRUE(second && second->kind == TransportEvent::Kind::Packet);
        EXPECT_THAT(second->packet, testing::ElementsAreArray(handed));
        EXPECT_FALSE(there.Poll());
        EXPECT_EQ(here.QueuedBytes(peer), 0u);
    }
}

// A server with nothing due sleeps until a datagram reaches any of the process's sockets, and no longer.
TEST(UdpPeers, AWaitEndsWhenADatagramComesAndOtherwiseLastsItsTime) {
    const TransportLimits limits{1000, 10000};
    const UdpListener server = ListenUdp("127.0.0.1", 0, 4, limits);
    ASSERT_TRUE(server.transport);
    // Takes whatever events are there before the quiet wait is timed.
    while (server.transport->Poll()) {
    }
    double start = Time::Steady();
    WaitForDatagrams(0.05);
    // A little less than the 0.05 seconds asked for, to allow for a timer that is slightly coarse.
    EXPECT_GE(Time::Steady() - start, 0.045);

    // The client's greeting reaches the server's socket while the wait is under way.
    const std::unique_ptr<Transport> client = ConnectUdp("127.0.0.1", server.port, limits);
    ASSERT_TRUE(client);
    client->Poll();
    client->Flush();
    start = Time::Steady();
    WaitForDatagrams(5);
    // Half of the 5 seconds is far more than a greeting on loopback needs, even on a busy machine,
    // and still proves that the wait did not run its full time.
    EXPECT_LT(Time::Steady() - start, 2.5);
}

// A server that lives lets its empty datagram go unread and stays connected to its client; one that has gone is
// told apart at once on this machine.
TEST(UdpPeers, AProbeTellsAPortThatNothingHasFromALiveServerWhichItDoesNotDisturb) {
    const TransportLimits limits{1000, 10000};
    UdpListener server = ListenUdp("127.0.0.1", 0, 4, limits);
    ASSERT_TRUE(server.transport);
    const std::unique_ptr<Transport> client = ConnectUdp("127.0.0.1", server.port, limits);
    ASSERT_TRUE(client);
    // Both ends must be driven in the same loop, since the connection takes messages in both
    // directions.
    ASSERT_TRUE(Eventually([&] {
        server.transport->Poll();
        server.transport->Flush();
        const std::optional<TransportEvent> event = client->Poll();
        client->Flush();
        return event && event->kind == TransportEvent::Kind::Connected;
    }));
    UdpPortProbe live("127.0.0.1", server.port);
    // Twenty rounds give the probe's datagram time to reach the server and do harm, if it did any,
    // before the answer is read.
    for (int frame = 0; frame < 20; ++frame) {
        while (const std::optional<TransportEvent> event = server.transport->Poll())
            EXPECT_NE(event->kind, TransportEvent::Kind::Disconnected);
        server.transport->Flush();
        client->Poll();
        client->Flush();
    }
    EXPECT_FALSE(live.IsRefused());

    const uint16_t port = server.port;
    // Destroying the transport frees the port, so the second probe has to be made after this line.
    server.transport.reset();
    UdpPortProbe gone("127.0.0.1", port);
    EXPECT_TRUE(gone.IsRefused());
}

// What another thread hands over ends the main thread's wait as a datagram would, and is taken with it.
TEST(UdpPeers, AWaitEndsWhenAnotherThreadHandsOverAValue) {
    const UdpListener server = ListenUdp("127.0.0.1", 0, 4, {1000, 10000});
    ASSERT_TRUE(server.transport);
    // A wake left from earlier in the process would end the wait at once and make the test pass
    // without the worker.
    ClearMainThreadWake();
    Handoff<int> handoff;
    // The lambda takes a copy of the handoff, yet the original sees the delivery below: the copies
    // share one state.
    std::thread worker([handoff] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        handoff.Deliver(7);
    });
    const double start = Time::Steady();
    WaitForDatagrams(5);
    EXPECT_LT(Time::Steady() - start, 2.5);
    worker.join();
    EXPECT_TRUE(handoff.IsDelivered());

    // The wake must have been used up by the first wait; if it were still set, this one would
    // return at once.
    const double again = Time::Steady();
    WaitForDatagrams(0.05);
    EXPECT_GE(Time::Steady() - again, 0.045);
}

// A server made for thousands of peers is worked on as far as its connections reach, and still takes every one that
// comes, also more at once than it has slots to spare, and also in the slots of those that left.
TEST(UdpPeers, AServerTakesEveryConnectionThatComesAndHearsEachPeer) {
    const TransportLimits limits{1000, 10000};
    const UdpListener server = ListenUdp("127.0.0.1", 0, 4000, limits);
    ASSERT_TRUE(server.transport);
    std::vector<std::unique_ptr<Transport>> clients;
    std::set<PeerHandle> connected;
    std::set<PeerHandle> heard;
    std::vector<int> answers;
    // One round for the server and all the clients. The server sends each packet back to its peer,
    // so an answer shows that the connection carries data both ways and that the handle leads to
    // the right client.
    const auto pump = [&] {
        std::optional<TransportEvent> event;
        while ((event = server.transport->Poll())) {
            if (event->kind == TransportEvent::Kind::Connected) {
                connected.insert(event->peer);
            } else if (event->kind == TransportEvent::Kind::Disconnected) {
                connected.erase(event->peer);
            } else if (event->kind == TransportEvent::Kind::Packet) {
                heard.insert(event->peer);
                server.transport->Send(event->peer, RELIABLE, event->packet);
            }
        }
        server.transport->Flush();
        for (size_t index = 0; index < clients.size(); ++index) {
            while ((event = clients[index]->Poll())) {
                if (event->kind == TransportEvent::Kind::Connected) {
                    // Two bytes, low one first, carry indexes past 255: client 299 says 43, 1, and
                    // the answer is put together again as 43 + 256 = 299.
                    const std::vector<uint8_t> hello{static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8)};
                    clients[index]->Send(event->peer, RELIABLE, hello);
                } else if (event->kind == TransportEvent::Kind::Packet && event->packet.size() == 2) {
                    answers.push_back(event->packet[0] | event->packet[1] << 8);
                }
            }
            clients[index]->Flush();
        }
    };
    // Connects that many clients and waits until each has been connected, heard and answered. The
    // set of connected peers is not emptied here, so the caller must first see the earlier ones
    // leave, or the sizes will not match.
    const auto connectAll = [&](size_t count) {
        heard.clear();
        answers.clear();
        clients.clear();
        for (size_t index = 0; index < count; ++index) {
            clients.push_back(ConnectUdp("127.0.0.1", server.port, limits));
        }
        return Eventually([&] {
            pump();
            return connected.size() == count && heard.size() == count && answers.size() == count;
        });
    };
    // Three times the spare slots in one go.
    ASSERT_TRUE(connectAll(200));
    // Answers come in any order. Sorted, they must be 0 to 199 with each number once, so no client
    // was left out and none was answered twice.
    std::ranges::sort(answers);
    for (int index = 0; index < 200; ++index) {
        EXPECT_EQ(answers[static_cast<size_t>(index)], index);
    }
    // They go, and fewer come in their place, then more than were there before.
    for (const std::unique_ptr<Transport>& client : clients) {
        client->Close(0, DisconnectReason::RemoteConnectionClose);
        // Close alone may leave the farewell waiting, and this loop does not pump, so it is
        // flushed here.
        client->Flush();
    }
    ASSERT_TRUE(Eventually([&] {
        pump();
        return connected.empty();
    }));
    ASSERT_TRUE(connectAll(20));
    // The set holds 20 different handles, so all of them being below 20 means that the freed slots
    // are filled again from the bottom and not from 200 on.
    EXPECT_TRUE(std::ranges::all_of(connected, [](PeerHandle peer) { return peer < 20; }));
    ASSERT_TRUE(connectAll(300));
}

} // namespace
} // namespace Orvane::Engine
