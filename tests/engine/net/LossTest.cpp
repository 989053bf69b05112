/*
 * Tests that the network recovers when datagrams get lost, doubled or held up. The first test
 * sends three clients through relays that misbehave, makes random changes on the server and at the
 * owners, and waits until every copy equals the server's object and every request has ended once.
 * The second cuts a handshake off after its first datagram and measures how often both sides try
 * again. The relay works in its component's Update, so the world's frames move its traffic, while
 * the second test has no world and drives transports and wall by hand.
 */
#include "engine/base/Time.h"
#include "engine/net/GameFixture.h"
#include "engine/net/transport/UdpTransport.h"

#include <netinet/in.h>
#include <random>
#include <thread>
#include <unistd.h>

namespace Orvane::Engine {
namespace {

using Testing::Eventually;

/// Stands between one client and its server. It loses a quarter of the datagrams, doubles some and delays all by
/// different times.
class BadRelay : public Component {
public:
    // Counts both directions together.
    int lostCount = 0;

    ~BadRelay() override { close(_socket); }

    /// Returns the port for the client.
    uint16_t Open(uint16_t serverPort, unsigned seed) {
        _random.seed(seed);
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        // Copied while the port is still 0, so the server gets the same loopback address with its
        // own port, and the bind below still lets the system choose one. The getsockname call then
        // reads back which it was.
        _server = address;
        _server.sin_port = htons(serverPort);
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(_socket, reinterpret_cast<sockaddr*>(&address), size), 0);
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size);
        return ntohs(address.sin_port);
    }

protected:
    void Update() override {
        while (Receive()) {
        }
        // The map is sorted by due time, so the first entry that is not due ends the loop.
        // Datagrams leave in the order of their delays and not in that of their arrival.
        while (!_delayed.empty() && _delayed.begin()->first <= Time::Steady()) {
            // The node taken out is a temporary that dies with this statement, so the datagram is
            // copied out of it.
            const Datagram datagram = _delayed.extract(_delayed.begin()).mapped();
            sendto(_socket, datagram.bytes.data(), datagram.bytes.size(), 0,
                   reinterpret_cast<const sockaddr*>(&datagram.to), sizeof datagram.to);
        }
    }

private:
    struct Datagram {
        sockaddr_in to{};
        std::vector<uint8_t> bytes;
    };

    bool Receive() {
        // Must hold the largest datagram, since recvfrom drops what does not fit.
        std::vector<uint8_t> bytes(2000);
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t count =
            recvfrom(_socket, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
        // The socket does not block, so a negative count is how an empty queue ends the loop in
        // Update.
        if (count < 0) {
            return false;
        }
        bytes.resize(count);
        // Everything runs on loopback, so the port alone tells the sides apart. Whatever is not
        // from the server counts as the client, whose address is learnt from its own datagrams.
        const bool isFromServer = from.sin_port == _server.sin_port;
        if (!isFromServer) {
            _client = from;
        }
        const unsigned fate = _random() % 100;
        // Of the hundred fates 0 to 24 lose the datagram, 25 to 39 double it and 40 to 99 pass it
        // once: 10 gives no copy, 30 gives two, 70 gives one.
        const int copies = fate < 25 ? 0 : fate < 40 ? 2 : 1;
        lostCount += copies == 0;
        for (int copy = 0; copy < copies; ++copy) {
            // Each copy draws its own delay of 0 to 39 milliseconds, so 17 means 0.017 seconds.
            // Two copies can thus arrive apart, and a later datagram can overtake an earlier one.
            _delayed.emplace(Time::Steady() + _random() % 40 / 1000.0,
                             Datagram{isFromServer ? _client : _server, bytes});
        }
        return true;
    }

    int _socket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in _server{};
    sockaddr_in _client{};
    std::mt19937 _random;
    std::multimap<double, Datagram> _delayed;
};

constexpr RequestType<EmptyMessage, EmptyMessage> KNOCK{100};

/// Over UDP each client goes through a bad relay of its own. A stream cannot lose anything, and goes straight.
class Loss : public CarriedGameFixture {
protected:
    // The relay stays null over a stream. Own is the server's object and not the client's copy.
    struct Player {
        BadRelay* relay = nullptr;
        TestGame* client = nullptr;
        Probe* own = nullptr;
    };

    void SetUp() override {
        CarriedGameFixture::SetUp();
        // Server and clients get the same long patience, so that an unlucky run of losses does not
        // end a connection that the test needs to the end.
        server->timeoutSeconds = PATIENCE;
        server->Server().RegisterRequestHandler(
            KNOCK, [this](RequestContext, EmptyMessage, RequestResult<EmptyMessage> result) {
                // Counts each time the handler runs, so a request handled twice would make this
                // exceed the number sent.
                ++knocksHeard;
                result.Success();
            });
        server->StartServer();
        // Clients are all started before any is waited for, so their handshakes run side by side.
        for (Player& player : players) {
            if (carrier == Carrier::Udp) {
                player.relay = World::Create()->AddComponent<BadRelay>();
            }
            player.client = NewManager();
            player.client->timeoutSeconds = PATIENCE;
            player.client->Client().RegisterResponse(KNOCK);
            const uint16_t port = server->Server().Port();
            player.client->StartClient("127.0.0.1", player.relay ? player.relay->Open(port, random()) : port);
        }
        for (Player& player : players) {
            ASSERT_TRUE(Eventually([&] { return player.client->isReady; }, PATIENCE));
            // The id is asked for once the client is ready. The objects all stand at the origin,
            // within one another's range, so each client should see all three.
            player.own = SpawnProbe(player.client->Id());
        }
    }

    // Does one of nine things with equal chance to a random player's object. The player, the value
    // and the action come from the seeded generator, in that order.
    void DoSomething() {
        const Player& player = players[random() % players.size()];
        Probe& probe = *player.own;
        const auto value = static_cast<int32_t>(random() % 1000);
        switch (random() % 9) {
        case 0:
            probe.health = value;
            break;
        case 1:
            probe.stamina = value;
            break;
        case 2:
            probe.secret = std::to_string(value);
            break;
        case 3:
            probe.aim = value;
            break;
        case 4:
            // The owner writes through his own copy, which is missing until the spawn has got
            // through the relay.
            if (Probe* copy = Twin(player.client, &probe)) {
                copy->aim = value;
            }
            break;
        case 5:
            // One more than the count is allowed here, as inserting at the end is valid: with
            // three elements a value of 7 gives 7 % 4 = 3, the end.
            probe.buffs.Insert(value % (probe.buffs.Count() + 1), value);
            probe.bag.Add(std::to_string(value));
            break;
        case 6:
            // An empty list has no index to remove, and the remainder by zero below would be
            // undefined.
            if (!probe.buffs.IsEmpty()) {
                probe.buffs.RemoveAt(value % probe.buffs.Count());
            }
            break;
        case 7:
            // Hides the object one time in ten and shows it otherwise, so viewers lose and regain
            // it during the run.
            probe.Identity().SetHidden(value < 100);
            break;
        default:
            Knock(*player.client);
        }
    }

    void Knock(TestGame& client) {
        completions.push_back(0);
        // Captures the index and not a reference, because later knocks grow the vector and may
        // move its elements.
        const auto count = [this, index = completions.size() - 1](const ResponseContext&, AckResponseCode code,
                                                                  const EmptyMessage&) {
            ++completions[index];
            EXPECT_EQ(code, AckResponseCode::Success);
        };
        client.Client().SendRequest(KNOCK, {}, count, {.timeoutMilliseconds = 0});
    }

    // A missing copy is no match. The secret and the bag are compared only at the owner, as other
    // viewers are not sent them.
    static bool Matches(const Probe& truth, const Probe* copy) {
        return copy && copy->health.Value() == truth.health.Value() && copy->stamina.Value() == truth.stamina.Value() &&
               copy->aim.Value() == truth.aim.Value() && copy->buffs.Elements() == truth.buffs.Elements() &&
               (!copy->IsOwnerClient() ||
                (copy->secret.Value() == truth.secret.Value() && copy->bag.Elements() == truth.bag.Elements()));
    }

    // Checks each of the three objects at each of the three clients, nine pairs in all.
    bool AllAgree() const {
        return std::ranges::all_of(players, [&](const Player& owner) {
            return std::ranges::all_of(
                players, [&](const Player& viewer) { return Matches(*owner.own, Twin(viewer.client, owner.own)); });
        });
    }

    /// A run of losses makes the transport wait ever longer before it tries again.
    static constexpr float PATIENCE = 120;

    // A fixed seed repeats the draws; which datagram meets which fate still depends on timing.
    std::mt19937 random{1};
    std::array<Player, 3> players;
    std::vector<int> completions;
    size_t knocksHeard = 0;
};

TEST_P(Loss, EveryClientEndsEqualToTheServerAndEveryRequestEndsOnce) {
    int actions = 0;
    ASSERT_TRUE(Eventually([&] {
        // The condition itself acts, once each time it is tried, so the changes mix with traffic
        // that is still under way.
        DoSomething();
        return ++actions == 1500;
    }));
    for (const Player& player : players) {
        // An object left hidden would have no copy at the other clients, and AllAgree could not
        // come true.
        player.own->Identity().SetHidden(false);
    }
    ASSERT_TRUE(Eventually([&] { return AllAgree() && !Contains(completions, 0); }, PATIENCE));

    // Stragglers and duplicates must not undo it.
    EXPECT_FALSE(Eventually([&] { return !AllAgree(); }, 0.5));
    // A 0 would be a request without an answer, a 2 one that was answered twice.
    EXPECT_THAT(completions, testing::Each(1));
    EXPECT_EQ(knocksHeard, completions.size());
    if (players[0].relay) {
        // Shows that the relay really did lose datagrams, without which the rest would prove
        // little.
        EXPECT_GT(players[0].relay->lostCount, 20);
    }
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Carriers, Loss, ALL_CARRIERS, CarrierName);

/// Lets the first datagram from a client through to its server, then nothing either way, and notes when each side
/// sent again.
class Wall {
public:
    std::vector<double> clientSends;
    std::vector<double> serverSends;

    Wall(uint16_t serverPort) {
        _server = {.sin_family = AF_INET, .sin_port = htons(serverPort), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        // The client talks to the front socket, and the server sees the back one as its client.
        for (int socket : {_front, _back}) {
            sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
            EXPECT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        }
    }
    ~Wall() {
        close(_front);
        close(_back);
    }

    uint16_t Port() const {
        sockaddr_in address{};
        socklen_t size = sizeof address;
        getsockname(_front, reinterpret_cast<sockaddr*>(&address), &size);
        return ntohs(address.sin_port);
    }

    void Pump() {
        std::vector<uint8_t> bytes(2000);
        while (recv(_front, bytes.data(), bytes.size(), 0) >= 0) {
            // Empty only for the first datagram, so this has to be asked before the time is added
            // below.
            if (clientSends.empty()) {
                sendto(_back, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&_server),
                       sizeof _server);
            }
            clientSends.push_back(Time::Steady());
        }
        // What the server sends is noted and goes no further, so the client hears nothing.
        while (recv(_back, bytes.data(), bytes.size(), 0) >= 0) {
            serverSends.push_back(Time::Steady());
        }
    }

private:
    int _front = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    int _back = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in _server{};
};

// Gives 0 for fewer than two times. For 0, 0.5 and 1.5 it gives 1.
double LongestWait(const std::vector<double>& times) {
    double longest = 0;
    for (size_t index = 1; index < times.size(); ++index) {
        longest = std::max(longest, times[index] - times[index - 1]);
    }
    return longest;
}

// On a bad link each side of a handshake must keep trying at a steady pace, or a few losses in a row leave it
// waiting for longer than a join may take.
TEST(Resends, BothSidesOfAHandshakeKeepTryingOftenUntilTheyGiveUp) {
    const TransportLimits limits{1000, 10000};
    const UdpListener server = ListenUdp("127.0.0.1", 0, 4, limits);
    ASSERT_TRUE(server.transport);
    Wall wall(server.port);
    const std::unique_ptr<Transport> client = ConnectUdp("127.0.0.1", wall.Port(), limits);
    const double start = Time::Steady();
    const double end = start + 8;
    while (Time::Steady() < end) {
        // Poll is emptied before Flush, and the wall is pumped after both sides have sent. With
        // the 5 millisecond sleep, the noted times lag the sends by little.
        for (Transport* transport : {server.transport.get(), client.get()}) {
            while (transport->Poll()) {
            }
            transport->Flush();
        }
        wall.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The first wait is half a second while the round trip is unknown. Without a bound the waits would double to
    // four seconds by now. And neither side gives up before its time-out.
    for (const std::vector<double>* sends : {&wall.clientSends, &wall.serverSends}) {
        // Stops the test on a short list: with fewer than two entries the longest wait would be 0
        // and pass, and back() needs at least one.
        ASSERT_GE(sends->size(), 5u);
        EXPECT_LT(LongestWait(*sends), 1.5);
        // A side that still tries, with waits below 1.5 seconds, must have sent within the last
        // 1.5 of the 8 seconds, hence after 6.5.
        EXPECT_GT(sends->back() - start, 6.5);
    }
}

} // namespace
} // namespace Orvane::Engine
