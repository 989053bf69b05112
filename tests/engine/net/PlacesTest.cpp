// A server's places against connections that never log in: one address takes only its share, a handshake that
// trickles is cut, a connection that never presents its key or never logs in is dropped, a newcomer finds a place
// unless every newcomer's request is being answered, and the newcomers cannot take the places of those who have
// logged in.

#include "engine/net/Carriers.h"
#include "engine/net/Crowd.h"
#include "engine/net/messaging/NetClient.h"
#include "engine/net/messaging/NetServer.h"
#include "support/NetTest.h"

#include <array>
#include <chrono>
#include <map>
#include <span>
#include <thread>

namespace Orvane::Engine {
namespace {

using Clock = std::chrono::steady_clock;
using Testing::Crowd;
using Testing::Eventually;

constexpr int CROWD = 1100;
constexpr int PER_ADDRESS = 8;

class Places : public Testing::EngineTest, public testing::WithParamInterface<Carrier> {
protected:
    void SetUp() override {
        for (NetEndpoint* endpoint : std::initializer_list<NetEndpoint*>{&server, &client}) {
            CarryOver(GetParam(), *endpoint);
        }
        server.bindAddress = "127.0.0.1";
        server.maxConnections = 1000;
        server.maxConnectionsPerAddress = PER_ADDRESS;
        server.loginSeconds = 5;
        server.onPeerConnected.Add([this](ConnectionId id) { server.MarkLoggedIn(id); });
        ASSERT_TRUE(server.Start(0));
    }

    void Pump() {
        if (crowd) {
            crowd->Pump();
        }
        client.Update();
        client.Flush();
        server.Update();
        server.Flush();
    }

    NetServer server;
    NetClient client;
    std::unique_ptr<Crowd> crowd;
};

TEST_P(Places, AThousandIdleConnectionsFromOneAddressLeaveThePlacesOfOthersAndAreCutOff) {
    crowd = std::make_unique<Crowd>(GetParam(), server.Port(), CROWD);
    // The address gets its few places for connections under way and its few for newcomers, and no more: the server
    // closes the others as it takes them.
    const auto start = Clock::now();
    EXPECT_TRUE(Eventually(
        [&] {
            Pump();
            return crowd->Open() <= 2 * PER_ADDRESS;
        },
        3));
    EXPECT_FALSE(Eventually(
        [&] {
            Pump();
            return crowd->Open() > 2 * PER_ADDRESS;
        },
        1));
    ASSERT_TRUE(client.Start("127.0.0.1", server.Port()));
    ASSERT_TRUE(Eventually(
        [&] {
            Pump();
            return client.IsConnected();
        },
        10));
    EXPECT_EQ(server.ConnectionCount(), 1);
    EXPECT_TRUE(server.IsLoggedIn(server.ConnectionIds().at(0)));
    // None of the crowd has said what the server waits for within the few seconds that it has for it.
    EXPECT_TRUE(Eventually(
        [&] {
            Pump();
            return crowd->Open() == 0;
        },
        10));
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 9);
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(server.ConnectionCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(, Places, ALL_CARRIERS, CarrierName);

using UdpPlaces = Testing::EngineTest;

TEST_F(UdpPlaces, ConnectionAttemptsThatAreNeverFinishedGiveTheirAddressItsPlacesBackAfterTheHandshakeDeadline) {
    NetServer server;
    server.bindAddress = "127.0.0.1";
    server.maxConnections = 100;
    server.maxConnectionsPerAddress = PER_ADDRESS;
    server.loginSeconds = 5;
    ASSERT_EQ(server.timeoutSeconds, 10);
    ASSERT_TRUE(server.Start(0));
    EnetMemory::Install();
    const auto hostOf = [](size_t peers) {
        ENetAddress from{.port = 0};
        enet_address_set_host_ip(&from, Testing::CROWD_ADDRESS);
        return enet_host_create(&from, peers, 1, 0, 0);
    };
    ENetAddress to{.port = server.Port()};
    enet_address_set_host_ip(&to, "127.0.0.1");
    // The address's places, each taken by an attempt that sends its first word and never answers the server's.
    ENetHost* unfinished = hostOf(PER_ADDRESS);
    ASSERT_TRUE(unfinished);
    for (int index = 0; index < PER_ADDRESS; ++index) {
        enet_host_connect(unfinished, &to, 1, 0);
    }
    enet_host_flush(unfinished);
    const auto start = Clock::now();
    const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    // A new attempt from the address, made again each second so that its own resends do not space out, gets in
    // once the unfinished ones have been given up.
    ENetHost* probe = nullptr;
    bool isIn = false;
    double madeAt = -1;
    double inAt = 0;
    while (!isIn && seconds() < 14) {
        if (seconds() - madeAt >= 1) {
            if (probe) {
                enet_host_destroy(probe);
            }
            probe = hostOf(1);
            ASSERT_TRUE(probe);
            enet_host_connect(probe, &to, 1, 0);
            madeAt = seconds();
        }
        server.Update();
        server.Flush();
        ENetEvent event;
        while (enet_host_service(probe, &event, 0) > 0) {
            isIn = isIn || event.type == ENET_EVENT_TYPE_CONNECT;
        }
        inAt = seconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(isIn);
    // The handshake's few seconds, not the ten of a connection's silence.
    EXPECT_GT(inAt, 3.5);
    EXPECT_LT(inAt, 7.5);
    if (probe) {
        enet_host_destroy(probe);
    }
    enet_host_destroy(unfinished);
    server.Stop();
}

/// Over UDP, a server of few places whose clients log in, and clients that each have their turn.
class Newcomers : public Testing::EngineTest {
protected:
    static constexpr int MAX_CONNECTIONS = 8;
    /// As many as the newcomers' places.
    static constexpr int IDLE = 32;

    void SetUp() override {
        server.bindAddress = "127.0.0.1";
        server.maxConnections = MAX_CONNECTIONS;
        server.loginSeconds = 30;
    }

    void Start() {
        ASSERT_TRUE(server.Start(0));
        ASSERT_EQ(server.NewcomerPlaces(), size_t{IDLE});
    }

    /// A client that connects from that loopback address.
    NetClient& Add(const std::string& from = "127.0.0.1") {
        auto& client = *clients.emplace_back(std::make_unique<NetClient>());
        client.bindAddress = from;
        client.onDisconnected.Add(
            [this, &client](DisconnectReason reason, SocketError, ByteSpan) { goneFor[&client] = reason; });
        EXPECT_TRUE(client.Start("127.0.0.1", server.Port()));
        return client;
    }

    /// Whether the client got in.
    bool Join(NetClient& client) {
        return Eventually(
                   [&] {
                       Pump();
                       return client.IsConnected() || !client.IsRunning();
                   },
                   10) &&
               client.IsConnected();
    }

    /// A client that got in and logged in.
    NetClient& Player() {
        NetClient& player = Add();
        EXPECT_TRUE(Join(player));
        server.MarkLoggedIn(server.ConnectionIds().back());
        return player;
    }

    /// Until the server counts that many connections.
    void WaitForConnections(int count) {
        ASSERT_TRUE(Eventually(
            [&] {
                Pump();
                return server.ConnectionCount() == count;
            },
            10));
    }

    /// Those of the clients that the server has sent away, each with its reason, once as many as that have gone.
    std::map<NetClient*, DisconnectReason> Gone(std::span<NetClient* const> among, size_t count, double seconds = 10) {
        std::map<NetClient*, DisconnectReason> gone;
        (void)Eventually(
            [&] {
                Pump();
                for (NetClient* client : among) {
                    if (const auto found = goneFor.find(client); found != goneFor.end()) {
                        gone[client] = found->second;
                    }
                }
                return gone.size() >= count;
            },
            seconds);
        return gone;
    }

    void Pump() {
        for (const auto& client : clients) {
            client->Update();
            client->Flush();
        }
        server.Update();
        server.Flush();
    }

    NetServer server;
    std::vector<std::unique_ptr<NetClient>> clients;
    std::map<NetClient*, DisconnectReason> goneFor;
};

TEST_F(Newcomers, TakeOnlyTheirShareOfThePlacesAndOneMoreTakesThePlaceOfTheOldestAtOnce) {
    Start();
    std::vector<NetClient*> players;
    for (int index = 0; index < MAX_CONNECTIONS / 2; ++index) {
        players.push_back(&Player());
    }
    std::vector<NetClient*> idle;
    for (int index = 0; index < IDLE; ++index) {
        idle.push_back(&Add());
    }
    WaitForConnections(MAX_CONNECTIONS / 2 + IDLE);
    // Every newcomer is well within its time to log in, and yet the new one is let in, in the place of one of them.
    EXPECT_TRUE(Join(Add()));
    const auto gone = Gone(idle, 1);
    EXPECT_EQ(gone.size(), 1u);
    for (const auto& [client, reason] : gone) {
        EXPECT_EQ(reason, DisconnectReason::Timeout);
    }
    EXPECT_TRUE(Gone(players, 1, 0.5).empty());
    EXPECT_EQ(server.ConnectionCount(), MAX_CONNECTIONS / 2 + IDLE);
}

TEST_F(Newcomers, AGreetedConnectionThatDoesNotLogInInItsTimeIsDropped) {
    server.loginSeconds = 1;
    Start();
    NetClient* const player = &Player();
    NetClient* const idle = &Add();
    ASSERT_TRUE(Join(*idle));
    const auto start = Clock::now();
    EXPECT_THAT(Gone(std::array{idle}, 1), testing::ElementsAre(testing::Pair(idle, DisconnectReason::Timeout)));
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 3);
    EXPECT_TRUE(player->IsConnected());
    EXPECT_EQ(server.ConnectionCount(), 1);
}

TEST_F(Newcomers, AnAddressHoldsOnlyItsShareOfNewcomersAndAnyNumberOfPlayers) {
    constexpr int PER_ADDRESS = 3;
    server.maxConnectionsPerAddress = PER_ADDRESS;
    Start();
    std::vector<NetClient*> players;
    for (int index = 0; index < MAX_CONNECTIONS - 2; ++index) {
        players.push_back(&Player());
    }
    for (int index = 0; index < PER_ADDRESS; ++index) {
        Add();
    }
    WaitForConnections(MAX_CONNECTIONS - 2 + PER_ADDRESS);
    // One more newcomer from the address is refused, and no player loses its place for it.
    NetClient* const late = &Add();
    EXPECT_FALSE(Join(*late));
    EXPECT_THAT(Gone(std::array{late}, 1),
                testing::ElementsAre(testing::Pair(late, DisconnectReason::ConnectionRejected)));
    EXPECT_TRUE(Gone(players, 1, 0.5).empty());
    EXPECT_EQ(server.ConnectionCount(), MAX_CONNECTIONS - 2 + PER_ADDRESS);
    // Once one of the newcomers has logged in, the address has a place again.
    const std::vector<ConnectionId> ids = server.ConnectionIds();
    server.MarkLoggedIn(*std::ranges::find_if(ids, [&](ConnectionId id) { return !server.IsLoggedIn(id); }));
    EXPECT_TRUE(Join(Add()));
}

TEST_F(Newcomers, WhenAllTheirPlacesAreTakenTheAddressWithTheMostGivesUpItsOldest) {
    Start();
    NetClient* const alone = &Add("127.0.0.3");
    ASSERT_TRUE(Join(*alone));
    std::vector<NetClient*> crowd;
    for (int index = 1; index < IDLE; ++index) {
        crowd.push_back(&Add("127.0.0.2"));
    }
    WaitForConnections(IDLE);
    // The newcomer of a third address, and those of the crowd's own that keep coming, push out only the crowd.
    EXPECT_TRUE(Join(Add("127.0.0.4")));
    for (int index = 0; index < 8; ++index) {
        crowd.push_back(&Add("127.0.0.2"));
        EXPECT_TRUE(Join(*crowd.back()));
    }
    EXPECT_EQ(Gone(crowd, 9).size(), 9u);
    EXPECT_TRUE(alone->IsConnected());
    EXPECT_EQ(server.ConnectionCount(), IDLE);
}

TEST_F(Newcomers, KeepTheirPlacesWhileTheirRequestsAreBeingAnsweredAndTheNextIsRefusedWhenAllAre) {
    constexpr RequestType<EmptyMessage, EmptyMessage> LOG_IN{100};
    std::map<ConnectionId, RequestResult<EmptyMessage>> unanswered;
    server.RegisterRequestHandler(LOG_IN,
                                  [&](RequestContext context, EmptyMessage, RequestResult<EmptyMessage> result) {
                                      unanswered.emplace(context.connectionId, std::move(result));
                                  });
    Start();
    std::vector<NetClient*> newcomers;
    for (int index = 0; index < IDLE; ++index) {
        newcomers.push_back(&Add());
        newcomers.back()->RegisterResponse(LOG_IN);
        ASSERT_TRUE(Join(*newcomers.back()));
    }
    const std::vector<ConnectionId> ids = server.ConnectionIds();
    const auto ask = [&](NetClient& newcomer, size_t count) {
        EXPECT_TRUE(newcomer.SendRequest(LOG_IN, {}, {}, {.timeoutMilliseconds = 0}));
        EXPECT_TRUE(Eventually(
            [&] {
                Pump();
                return unanswered.size() == count;
            },
            10));
    };
    // The oldest newcomer is being answered: the next oldest gives up its place instead.
    ask(*newcomers[0], 1);
    EXPECT_TRUE(Join(Add()));
    EXPECT_THAT(Gone(newcomers, 1), testing::ElementsAre(testing::Pair(newcomers[1], DisconnectReason::Timeout)));
    for (size_t index = 2; index < newcomers.size(); ++index) {
        ask(*newcomers[index], index);
    }
    NetClient* const idle = clients.back().get();
    idle->RegisterResponse(LOG_IN);
    ask(*idle, IDLE);
    // Every place is held by one being answered.
    NetClient* const late = &Add();
    EXPECT_FALSE(Join(*late));
    EXPECT_THAT(Gone(std::array{late}, 1),
                testing::ElementsAre(testing::Pair(late, DisconnectReason::ConnectionRejected)));
    newcomers.push_back(idle);
    EXPECT_EQ(Gone(newcomers, 2, 0.5).size(), 1u);
    EXPECT_EQ(server.ConnectionCount(), IDLE);
    // Once answered, or once its answer is dropped unsent, the oldest is again the one to go.
    unanswered.at(ids[0]).Success();
    EXPECT_TRUE(Join(Add()));
    EXPECT_EQ(Gone(std::array{newcomers[0]}, 1).size(), 1u);
    unanswered.erase(ids[2]);
    EXPECT_TRUE(Join(Add()));
    EXPECT_EQ(Gone(std::array{newcomers[2]}, 1).size(), 1u);
    EXPECT_EQ(Gone(newcomers, 4, 0.5).size(), 3u);
    EXPECT_EQ(server.ConnectionCount(), IDLE);
}

TEST_F(Newcomers, AreToldThatTheServerIsFullOnceAllItsPlacesAreLoggedIn) {
    Start();
    for (int index = 0; index < MAX_CONNECTIONS; ++index) {
        Player();
    }
    NetClient* const late = &Add();
    EXPECT_FALSE(Join(*late));
    EXPECT_THAT(Gone(std::array{late}, 1),
                testing::ElementsAre(testing::Pair(late, DisconnectReason::ConnectionRejected)));
}

} // namespace
} // namespace Orvane::Engine
