// The database service, the central server and a map server as processes of their own, on UDP and on web sockets,
// while 800 strangers from 40 loopback addresses, 20 of each, crowd the central server's and the map server's ports:
// each connects as the game's client does, greets with the public connect key, never logs in, and connects again as
// soon as it is dropped. A real player, who comes from an address of its own, still logs in and enters the map within
// a few seconds.

#include "ProcessCluster.h"
#include "engine/net/Carriers.h"
#include "mmo/servers/config/ServerConfig.h"
#include "support/ServerProcess.h"

namespace Orvane::MMO::Testing {
namespace {

using Engine::Carrier;
using Orvane::Testing::ServerProcess;

constexpr int ADDRESSES = 40;
constexpr int PER_ADDRESS = 20;

/// Strangers who greet a server from several addresses and keep coming back.
class Strangers {
public:
    Strangers(Carrier carrier, int port) : _port(static_cast<uint16_t>(port)) {
        for (int address = 0; address < ADDRESSES; ++address) {
            for (int index = 0; index < PER_ADDRESS; ++index) {
                auto& client = *_clients.emplace_back(std::make_unique<Engine::NetClient>());
                Engine::CarryOver(carrier, client);
                client.connectKey = "Orvane";
                client.bindAddress = fmt::format("127.0.0.{}", 10 + address);
                client.onConnected.Add([this] { ++_welcomes; });
            }
        }
    }

    /// Goes on through the strangers, each in its turn, for a moment: the test's player, whose frames are the same,
    /// is not held up by them.
    void Pump() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        for (size_t count = 0; count < _clients.size() && std::chrono::steady_clock::now() < until; ++count) {
            Engine::NetClient& client = *_clients[_next];
            _next = (_next + 1) % _clients.size();
            if (!client.IsRunning()) {
                _opened += client.Start("127.0.0.1", _port) ? 1 : 0;
            }
            client.Update();
            client.Flush();
        }
    }

    /// Those that the server has welcomed and not dropped yet.
    int Welcomed() const {
        return static_cast<int>(
            std::ranges::count_if(_clients, [](const auto& client) { return client->IsConnected(); }));
    }
    int Opened() const { return _opened; }
    /// How often a server has welcomed one of them.
    int Welcomes() const { return _welcomes; }

private:
    uint16_t _port;
    std::vector<std::unique_ptr<Engine::NetClient>> _clients;
    size_t _next = 0;
    int _opened = 0;
    int _welcomes = 0;
};

class GreetingStrangers : public ProcessCluster<>, public testing::WithParamInterface<Carrier> {
public:
    void SetUp() override {
        ProcessCluster::SetUp();
        if (HasFatalFailure())
            return;
        folder = ServerProcess::TestFolder("greeting-strangers");
        std::vector<std::string> transport;
        if (GetParam() != Carrier::Udp) {
            transport.emplace_back("-useWebSocket");
        }
        StartCluster({.database = "database", .central = "central", .map = "map"}, transport);
        driver.tell = [](const std::string& words) { ADD_FAILURE() << words; };
        driver.carryCentral = [carrier = GetParam()](Engine::NetManager& manager) { CarryOver(carrier, manager); };
        driver.carryMap = [carrier = GetParam()](Engine::NetEndpoint& endpoint) { CarryOver(carrier, endpoint); };
    }

    void Pump() override {
        for (const auto& crowd : crowds)
            crowd->Pump();
        if (player.map)
            player.Pump();
    }

    std::vector<std::unique_ptr<Strangers>> crowds;
    ClusterPlayer player;
};

TEST_P(GreetingStrangers, APlayerLogsInAndEntersWithinSecondsWhileTheyKeepComingBack) {
    ASSERT_TRUE(processes["central"]->WaitFor("Serving players on port")) << processes["central"]->Output();
    ASSERT_TRUE(processes["map"]->WaitFor("Serving map")) << processes["map"]->Output();
    player.name = "greeted";
    const std::optional<MMOWarpMessage> first = driver.CentralLogin(player, true);
    ASSERT_TRUE(first);
    for (const int port : {centralPort, mapPort}) {
        crowds.push_back(std::make_unique<Strangers>(GetParam(), port));
    }
    // Long enough for the first to have been dropped, and then until every newcomer's place of both servers has been
    // taken over and over: on a busy machine the strangers come back more slowly.
    const ServerSettings settings;
    const int places = std::max(settings.mapMaxConnections / 4, 32) + std::max(settings.centralMaxConnections / 4, 32);
    (void)Within(8, [] { return false; });
    EXPECT_TRUE(Within(60, [&] { return crowds[0]->Welcomes() + crowds[1]->Welcomes() > 2 * places; }))
        << "the strangers were welcomed only " << crowds[0]->Welcomes() + crowds[1]->Welcomes() << " times";
    const int openedBefore = crowds[0]->Opened() + crowds[1]->Opened();

    const auto start = std::chrono::steady_clock::now();
    const std::optional<MMOWarpMessage> server = driver.CentralLogin(player, false);
    ASSERT_TRUE(server);
    const double loggedIn = SecondsSince(start);
    ASSERT_TRUE(driver.Enter(player, *server, {.waitsForCharacter = true}));
    const double entered = SecondsSince(start);
    fmt::print("logged in after {:.2f} s and in the map after {:.2f} s; the strangers opened {} connections before, "
               "{} meanwhile, were welcomed {} times in all, and {} and {} of them are welcomed now\n",
               loggedIn, entered, openedBefore, crowds[0]->Opened() + crowds[1]->Opened() - openedBefore,
               crowds[0]->Welcomes() + crowds[1]->Welcomes(), crowds[0]->Welcomed(), crowds[1]->Welcomed());
    EXPECT_LT(entered, 5);
    EXPECT_TRUE(player.map->IsConnected());
    for (const auto& [name, process] : processes) {
        EXPECT_TRUE(process->IsRunning()) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(, GreetingStrangers, testing::Values(Carrier::Udp, Carrier::WebSocket), Engine::CarrierName);

} // namespace
} // namespace Orvane::MMO::Testing
