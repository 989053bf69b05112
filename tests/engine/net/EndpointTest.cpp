#include "engine/base/Time.h"
#include "engine/net/Carriers.h"
#include "engine/net/LanDiscovery.h"
#include "engine/net/messaging/Connection.h"
#include "engine/net/messaging/NetClient.h"
#include "engine/net/messaging/NetServer.h"
#include "engine/net/transport/PortCheck.h"
#include "support/NetTest.h"
#include "support/ServerProcess.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace Orvane::Engine {
namespace {

using testing::ElementsAre;
using Testing::Eventually;

constexpr MessageId TEXT = 100;

struct Number : WireRecord<Number> {
    int32_t value = 0;

    void Transfer(auto& wire) { wire.Packed(value); }
};

constexpr RequestType<Number, Number> DOUBLE{100};

/// A client that remembers what happens to it.
struct Visitor : NetClient {
    std::vector<std::string> texts;
    std::vector<DisconnectReason> reasons;
    std::vector<uint8_t> kickData;
    std::vector<std::pair<AckResponseCode, int32_t>> answers;

    Visitor() {
        RegisterMessage(TEXT, [this](MessageContext& message) { texts.push_back(message.reader.Read<std::string>()); });
        RegisterResponse(DOUBLE);
        onDisconnected.Add([this](DisconnectReason reason, SocketError, ByteSpan data) {
            reasons.push_back(reason);
            kickData.assign(data.begin(), data.end());
        });
    }

    bool Double(int32_t value, const RequestOptions& options = {}) {
        const auto note = [this](const ResponseContext&, AckResponseCode code, const Number& number) {
            answers.emplace_back(code, number.value);
        };
        return SendRequest(DOUBLE, {.value = value}, note, options);
    }
};

/// A server and two clients over each carrier in turn.
class Endpoints : public Testing::EngineTest, public testing::WithParamInterface<Carrier> {
protected:
    void SetUp() override {
        for (NetEndpoint* endpoint : std::initializer_list<NetEndpoint*>{&server, &client, &other}) {
            CarryOver(GetParam(), *endpoint);
        }
        server.bindAddress = "127.0.0.1";
        server.onPeerDisconnected.Add(
            [this](ConnectionId id, DisconnectReason reason, SocketError) { departures.emplace_back(id, reason); });
        server.RegisterMessage(
            TEXT, [this](MessageContext& message) { heard.push_back(message.reader.Read<std::string>()); });
        ASSERT_TRUE(server.Start(0));
    }

    bool Pump(const std::function<bool()>& condition) {
        return Eventually([&] {
            for (Visitor* visitor : {&client, &other}) {
                visitor->Update();
                visitor->Flush();
            }
            server.Update();
            server.Flush();
            return condition();
        });
    }

    void Connect(Visitor& visitor) {
        ASSERT_TRUE(visitor.Start("127.0.0.1", server.Port()));
        ASSERT_TRUE(Pump([&] { return visitor.IsConnected() || !visitor.IsRunning(); }));
    }

    /// Lets whatever the client has sent arrive, and the server's answers come back.
    void Settle() {
        client.Send({}, TEXT, "marker");
        ASSERT_TRUE(Pump([&] { return std::erase(heard, "marker") > 0; }));
        server.Send(*client.Id(), {}, TEXT, "marker");
        ASSERT_TRUE(Pump([&] { return std::erase(client.texts, "marker") > 0; }));
    }

    NetServer server;
    Visitor client;
    Visitor other;
    std::vector<std::string> heard;
    std::vector<std::pair<ConnectionId, DisconnectReason>> departures;
};

TEST_P(Endpoints, EveryChannelAndDeliveryCarriesMessages) {
    Connect(client);
    for (uint8_t channel = 0; channel < Route::CHANNEL_COUNT; ++channel) {
        for (uint8_t delivery = 0; delivery < 5; ++delivery) {
            server.Send(*client.Id(), {channel, DeliveryMethod{delivery}}, TEXT, "hello");
        }
    }
    EXPECT_TRUE(Pump([&] { return client.texts.size() == 80; }));
}

TEST_P(Endpoints, TheServerCountsWhatItsSocketSends) {
    // A web socket sends it as one message.
    const uint64_t leastSends = GetParam() == Carrier::Udp ? 3 : 1;
    Connect(client);
    Settle();
    const TransportCounters before = server.Counters();
    const std::string text(3000, 'x');
    server.Send(*client.Id(), {}, TEXT, text);
    ASSERT_TRUE(Pump([&] { return std::erase(client.texts, text) > 0; }));
    const TransportCounters after = server.Counters();
    // The text needs three datagrams at least, with the transport's own headers.
    EXPECT_GE(after.datagramsSent - before.datagramsSent, leastSends);
    EXPECT_GT(after.bytesSent - before.bytesSent, text.size());
}

TEST_P(Endpoints, ALargeMessageKeepsItsPlaceAmongSmallOnes) {
    Connect(client);
    const std::vector<std::string> large(20, std::string(50000, 'x'));
    server.RegisterMessage(101, [&](MessageContext& message) {
        heard.push_back(message.reader.Read<std::vector<std::string>>() == large ? "large" : "damaged");
    });
    client.Send({.delivery = DeliveryMethod::ReliableUnordered}, TEXT, "before");
    client.Send({}, 101, large);
    client.Send({.delivery = DeliveryMethod::ReliableSequenced}, TEXT, "after");
    ASSERT_TRUE(Pump([&] { return heard.size() == 3; }));
    EXPECT_THAT(heard, ElementsAre("before", "large", "after"));

    client.SendBytes({}, std::vector<uint8_t>(Connection::MAX_MESSAGE_BYTES + 1));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_P(Endpoints, AWrongKeyOrAFullServerIsRejected) {
    other.connectKey = "wrong";
    Connect(other);
    server.maxConnections = 1;
    Connect(client);
    other.connectKey.clear();
    Connect(other);
    EXPECT_THAT(other.reasons, ElementsAre(DisconnectReason::ConnectionRejected, DisconnectReason::ConnectionRejected));
    EXPECT_EQ(server.ConnectionCount(), 1);
    EXPECT_THAT(departures, testing::IsEmpty());
}

TEST_P(Endpoints, AKickCarriesItsBytesAndTheIdIsNotGivenAgain) {
    Connect(client);
    const ConnectionId first = *client.Id();
    server.Send(first, {}, TEXT, "last words");
    server.Kick(first, std::vector<uint8_t>{7, 8});
    server.Send(first, {}, TEXT, "too late");
    ASSERT_TRUE(Pump([&] { return !client.IsRunning(); }));
    EXPECT_THAT(client.texts, ElementsAre("last words"));
    EXPECT_THAT(client.reasons, ElementsAre(DisconnectReason::DisconnectPeerCalled));
    EXPECT_THAT(client.kickData, ElementsAre(7, 8));
    Connect(client);
    EXPECT_NE(client.Id(), first);
    EXPECT_THAT(departures, ElementsAre(std::pair(first, DisconnectReason::DisconnectPeerCalled)));
}

TEST_P(Endpoints, AKickedClientBusyAsTheServerStopsHearsWhyOnceTheServerHasSeenItOff) {
    Connect(client);
    server.Kick(*client.Id(), std::vector<uint8_t>{7, 8});
    // The client reads nothing for a while, as a game that loads would; its last words wait for it.
    const double busyUntil = Time::Steady() + 0.3;
    ASSERT_TRUE(Eventually([&] {
        server.Update();
        server.Flush();
        return Time::Steady() >= busyUntil;
    }));
    if (GetParam() == Carrier::Udp)
        EXPECT_TRUE(server.IsSeeingOff());
    ASSERT_TRUE(Pump([&] { return !server.IsSeeingOff(); }));
    server.Stop();
    ASSERT_TRUE(Pump([&] { return !client.IsRunning(); }));
    EXPECT_THAT(client.reasons, ElementsAre(DisconnectReason::DisconnectPeerCalled));
    EXPECT_THAT(client.kickData, ElementsAre(7, 8));
}

TEST_P(Endpoints, TheWaysToLoseAServerAreToldApart) {
    const uint16_t port = server.Port();
    client.timeoutSeconds = 0.5f;
    Connect(client);
    ASSERT_TRUE(Eventually([&] {
        client.Update();
        return !client.IsRunning();
    }));
    client.timeoutSeconds = 10;
    Connect(client);
    server.Stop();
    ASSERT_TRUE(Pump([&] { return !client.IsRunning(); }));
    client.timeoutSeconds = 0.5f;
    client.Start("127.0.0.1", port);
    ASSERT_TRUE(Pump([&] { return !client.IsRunning(); }));
    EXPECT_THAT(client.reasons, ElementsAre(DisconnectReason::Timeout, DisconnectReason::RemoteConnectionClose,
                                            DisconnectReason::ConnectionFailed));
}

TEST_P(Endpoints, AQuietConnectionOutlivesItsTimeOutWhileBothEndsRun) {
    client.timeoutSeconds = server.timeoutSeconds = 0.5f;
    Connect(client);
    const double until = Time::Steady() + 2;
    ASSERT_TRUE(Pump([&] { return Time::Steady() >= until; }));
    EXPECT_TRUE(client.IsConnected());
    EXPECT_THAT(client.reasons, testing::IsEmpty());
    EXPECT_THAT(departures, testing::IsEmpty());
}

TEST_P(Endpoints, AClientGivesUpOnASilentServerAtItsSilenceLimitAndNotBefore) {
    client.silenceLimitSeconds = 0.5;
    Connect(client);
    // A server that keeps running answers in time, however quiet the game is.
    const double until = Time::UnscaledNow() + 2;
    ASSERT_TRUE(Pump([&] { return Time::UnscaledNow() >= until; }));
    EXPECT_TRUE(client.IsConnected());
    // One that no longer runs its loop, as a killed one does, is given up long before the transport's time-out.
    const double silentFrom = Time::UnscaledNow();
    ASSERT_TRUE(Eventually(
        [&] {
            client.Update();
            client.Flush();
            return !client.IsRunning();
        },
        5));
    EXPECT_GE(Time::UnscaledNow() - silentFrom, 0.5 - 0.3);
    EXPECT_LT(Time::UnscaledNow() - silentFrom, 1.5);
    EXPECT_THAT(client.reasons, ElementsAre(DisconnectReason::Timeout));
}

TEST_P(Endpoints, AClientRestartsFromInsideItsHandlerWithoutADisconnection) {
    client.RegisterMessage(101, [&](MessageContext& message) {
        client.Stop();
        client.Start("127.0.0.1", message.reader.Read<uint16_t>());
    });
    Connect(client);
    const ConnectionId first = *client.Id();
    server.Send(first, {}, 101, server.Port());
    server.Send(first, {}, TEXT, "of the old connection");
    ASSERT_TRUE(Pump([&] { return client.IsConnected() && client.Id() != first && departures.size() == 1; }));
    EXPECT_THAT(client.texts, testing::IsEmpty());
    EXPECT_THAT(client.reasons, testing::IsEmpty());
}

TEST_P(Endpoints, ARequestEndsExactlyOnceInEachWay) {
    using enum AckResponseCode;
    EXPECT_FALSE(client.Double(0));
    Connect(client);
    client.Double(0);
    Settle();
    EXPECT_EQ(TakeErrors().size(), 1u);

    std::vector<RequestResult<Number>> held;
    server.RegisterRequestHandler(DOUBLE, [&](RequestContext, Number number, RequestResult<Number> result) {
        if (number.value == 0) {
            held.push_back(result);
            return;
        }
        result(number.value > 0 ? Success : Error, {.value = number.value * 2});
        result.Success({.value = 99});
    });
    client.Double(2);
    client.Double(-3);
    client.Double(0, {.timeoutMilliseconds = 20000});
    client.Double(0, {.timeoutMilliseconds = 0});
    Settle();
    Step(200, 0.1);
    Settle();
    held.at(0).Success({.value = 1});
    Settle();
    EXPECT_EQ(client.answers.size(), 5u);
    client.Stop();
    EXPECT_THAT(client.answers, ElementsAre(std::pair(Timeout, 0), std::pair(Unimplemented, 0), std::pair(Success, 4),
                                            std::pair(Error, -6), std::pair(Timeout, 0), std::pair(Timeout, 0)));
}

TEST_P(Endpoints, AnUnregisteredRequestNeverLeaves) {
    Connect(client);
    const auto outcome = client.Ask(RequestType<Number, Number>{101});
    EXPECT_EQ(outcome.Result().code, AckResponseCode::Unimplemented);
    Settle();
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Cannot send request 101")));
}

Task<> EchoExtraLater(RequestContext context, Number number, RequestResult<Number> result) {
    co_await NextFrame();
    result(AckResponseCode::Success, number,
           [&](WireWriter& writer) { writer.String(context.Reader().Read<std::string>() + "!"); });
}

TEST_P(Endpoints, AServerAwaitsItsClientWithExtraDataBothWays) {
    client.RegisterRequestHandler(DOUBLE, EchoExtraLater);
    server.RegisterResponse(DOUBLE);
    Connect(client);
    Connect(other);
    const auto outcome =
        server.Ask(*client.Id(), DOUBLE, {.value = 5}, {.extra = [](WireWriter& writer) { writer.String("hi"); }});
    other.Send({}, LayerMessage::RESPONSE, 1u, AckResponseCode::Success, Number{.value = 666});
    ASSERT_TRUE(Pump([&] { return !outcome.IsRunning(); }));
    EXPECT_EQ(outcome.Result().response.value, 5);
    EXPECT_EQ(outcome.Result().context.Reader().Read<std::string>(), "hi!");
}

TEST_P(Endpoints, AServersRequestEndsOnceWhenItsClientLeaves) {
    client.RegisterRequestHandler(DOUBLE, [](RequestContext, Number, RequestResult<Number>) {});
    server.RegisterResponse(DOUBLE);
    Connect(client);
    const ConnectionId id = *client.Id();
    std::vector<AckResponseCode> codes;
    const auto note = [&](const ResponseContext&, AckResponseCode code, const Number&) { codes.push_back(code); };
    EXPECT_TRUE(server.SendRequest(id, DOUBLE, {.value = 1}, note, {.timeoutMilliseconds = 0}));
    Settle();
    client.Stop();
    ASSERT_TRUE(Pump([&] { return !departures.empty(); }));
    EXPECT_FALSE(server.SendRequest(id, DOUBLE, {.value = 2}, note));
    Step(3);
    EXPECT_THAT(codes, ElementsAre(AckResponseCode::Timeout, AckResponseCode::Timeout));
}

TEST_P(Endpoints, AResponseThatCannotBeReadEndsItsRequestAsAnError) {
    server.RegisterRequestHandler(RequestType<Number, EmptyMessage>{DOUBLE.id},
                                  [](RequestContext, Number, RequestResult<EmptyMessage> result) { result.Success(); });
    Connect(client);
    client.Double(1);
    Settle();
    EXPECT_THAT(client.answers, ElementsAre(std::pair(AckResponseCode::Error, 0)));
}

TEST_P(Endpoints, ARequestThatCannotBeReadIsAnsweredAsAnError) {
    int handled = 0;
    server.RegisterRequestHandler(DOUBLE, [&](RequestContext, Number number, RequestResult<Number> result) {
        ++handled;
        result.Success({.value = number.value * 2});
    });
    constexpr RequestType<EmptyMessage, Number> SHORT{DOUBLE.id};
    client.RegisterResponse(SHORT);
    Connect(client);
    const auto outcome = client.Ask(SHORT);
    ASSERT_TRUE(Pump([&] { return !outcome.IsRunning(); }));
    EXPECT_EQ(outcome.Result().code, AckResponseCode::Error);
    EXPECT_EQ(outcome.Result().response.value, 0);
    EXPECT_EQ(handled, 0);

    // Even when the response cannot be written at its defaults, the code alone ends the request.
    struct Unwritable {
        void Serialize(WireWriter&) const { throw WireError("a record that must be sent is missing"); }
        void Deserialize(WireReader&) {}
    };
    server.RegisterRequestHandler(RequestType<Number, Unwritable>{101},
                                  [&](RequestContext, Number, RequestResult<Unwritable>) { ++handled; });
    constexpr RequestType<EmptyMessage, EmptyMessage> BARE{101};
    client.RegisterResponse(BARE);
    const auto bare = client.Ask(BARE);
    ASSERT_TRUE(Pump([&] { return !bare.IsRunning(); }));
    EXPECT_EQ(bare.Result().code, AckResponseCode::Error);
    EXPECT_EQ(handled, 0);
    EXPECT_THAT(TakeWarnings(),
                ElementsAre(testing::HasSubstr("Dropped message"), testing::HasSubstr("Dropped message")));
}

TEST_P(Endpoints, BadMessagesAreDroppedWithOnlyAFewLogLines) {
    Connect(client);
    for (int count = 0; count < 100; ++count) {
        client.Send({}, TEXT, uint8_t{200});
        client.Send({}, 999);
        client.Send({}, LayerMessage::HELLO);
    }
    client.Send({}, TEXT, "still here");
    Settle();
    EXPECT_THAT(heard, ElementsAre("still here"));
    EXPECT_EQ(TakeWarnings().size(), size_t{ThrottledLog::LINES_PER_SECOND});
}

TEST_P(Endpoints, AStrangerIsNotHeardAndAnotherVersionIsTurnedAway) {
    const auto stranger = ConnectBare(GetParam(), server.Port(), {1000, 10000});
    std::vector<uint8_t> received;
    ASSERT_TRUE(Pump([&] {
        const auto event = stranger->Poll();
        if (event && event->kind == TransportEvent::Kind::Connected) {
            stranger->Send(event->peer, {}, std::vector<uint8_t>{3, TEXT, 0, 0, 2, LayerMessage::HELLO, 77});
        } else if (event) {
            received.assign(event->packet.begin(), event->packet.end());
        }
        return !received.empty();
    }));
    EXPECT_THAT(received,
                ElementsAre(2, LayerMessage::GOODBYE, static_cast<uint8_t>(DisconnectReason::InvalidProtocol)));
    EXPECT_THAT(heard, testing::IsEmpty());
}

TEST_P(Endpoints, APeerThatStopsReadingIsDisconnected) {
    Connect(client);
    server.maxQueuedBytes = 200000;
    // A stream's sockets take some megabytes before anything waits in the transport.
    const bool isStream = GetParam() != Carrier::Udp;
    int sent = 0;
    for (; sent < (isStream ? 2000 : 100) && departures.empty(); ++sent) {
        server.Send(*client.Id(), {}, TEXT, std::string(50000, 'x'));
        server.Flush();
        server.Update();
    }
    if (isStream) {
        EXPECT_LT(sent, 2000);
    } else {
        EXPECT_EQ(sent, 4);
    }
    EXPECT_THAT(departures, ElementsAre(std::pair(*client.Id(), DisconnectReason::Timeout)));
}

TEST_P(Endpoints, AServerOnAPortThatAnotherHoldsSaysWhichPortAndWhyAndHasItOnceItIsLetGo) {
    const uint16_t port = server.Port();
    const bool isWebSocket = GetParam() != Carrier::Udp;
    const std::string inUse = std::strerror(EADDRINUSE);
    EXPECT_EQ(WhyCannotListen("127.0.0.1", port, isWebSocket), inUse);
    EXPECT_EQ(WhyCannotListen("", port, isWebSocket), inUse) << "every interface takes in loopback";

    NetServer second;
    CarryOver(GetParam(), second);
    second.bindAddress = "127.0.0.1";
    EXPECT_FALSE(second.Start(port));
    EXPECT_EQ(second.ListenFailure(), inUse);
    EXPECT_THAT(TakeErrors(), ElementsAre(fmt::format("Cannot listen on port {} ({})", port, inUse)));

    server.Stop();
    EXPECT_EQ(WhyCannotListen("127.0.0.1", port, isWebSocket), "");
    ASSERT_TRUE(second.Start(port));
    EXPECT_EQ(second.ListenFailure(), "");
    EXPECT_EQ(WhyCannotListen("127.0.0.1", 0, isWebSocket), "") << "any free port";
    EXPECT_EQ(WhyCannotListen("not-an-address", port, isWebSocket), "not-an-address is not an address");
}

INSTANTIATE_TEST_SUITE_P(Carriers, Endpoints, ALL_CARRIERS, CarrierName);

using Clock = Testing::EngineTest;
using Discovery = Testing::EngineTest;

TEST_F(Clock, TrustsItsFastestReading) {
    ServerClock clock;
    Time::SetUnixMilliseconds(10000);
    clock.Measure(9900, 50000);
    EXPECT_EQ(clock.Now(), 50050);
    clock.Measure(9000, 49100);
    EXPECT_EQ(clock.Now(), 50050);
    clock.Measure(9980, 50030);
    EXPECT_EQ(clock.Now(), 50040);
}

TEST_F(Discovery, FindsHostsWithItsKeyWhileTheyAnswer) {
    const uint16_t port = Orvane::Testing::ServerProcess::FreePort();
    const auto make = [&](std::string key) {
        return World::Create()->AddComponent<LanDiscovery>([&](LanDiscovery& discovery) {
            discovery.key = discovery.data = key;
            discovery.port = port;
            discovery.broadcastAddress = discovery.bindAddress = "127.0.0.1";
        });
    };
    LanDiscovery* host = make("ours");
    LanDiscovery* seeker = make("ours");
    LanDiscovery* foreigner = make("theirs");
    std::vector<std::string> found;
    for (LanDiscovery* discovery : {seeker, foreigner}) {
        discovery->onAnswer.Add(
            [&](const NetAddress& from, const std::string& data) { found.push_back(from.address + " " + data); });
        ASSERT_TRUE(discovery->StartSearching());
    }
    ASSERT_TRUE(host->StartAnswering());
    host->StopSearching();
    StepSeconds(1.5);
    EXPECT_THAT(found, ElementsAre("127.0.0.1 ours", "127.0.0.1 ours"));
    host->StopAnswering();
    StepSeconds(2);
    EXPECT_EQ(found.size(), 2u);
}

} // namespace
} // namespace Orvane::Engine
