#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "core/grid/GridManager.h"
#include "engine/EngineTypes.h"
#include "engine/net/NetGameManager.h"

namespace Orvane {
namespace {

/// With the default range of 80, each player sees about twenty others.
constexpr float AREA_PER_PLAYER = 1000;

/// A server with real connections on loopback, each of which owns one object somewhere on a square.
class Town {
public:
    explicit Town(int players) : _clients(players) {
        SceneObject* host = World::Create();
        _grid = host->AddComponent<GridManager>();
        _server = host->AddComponent<Engine::NetGameManager>();
        _server->bindAddress = "127.0.0.1";
        _server->networkPort = 0;
        _server->maxConnections = players;
        _server->StartServer();
        for (Engine::NetClient& client : _clients)
            Connect(client);

        auto* original = World::Create()->AddComponent<Engine::NetIdentity>();
        original->assetId = "player";
        Random::Seed(1);
        const float side = std::sqrt(AREA_PER_PLAYER * static_cast<float>(players));
        for (const Engine::ConnectionId connectionId : _server->Server().ConnectionIds()) {
            _server->Players().SetReady(connectionId);
            const Vector3 position(Random::Value() * side, 0, Random::Value() * side);
            _server->Objects().Spawn(*_server->Objects().Take(*original, position), connectionId);
        }
    }
    ~Town() { Engine::ResetEngine(); }

    GridManager& Grid() const { return *_grid; }

    double SubscriptionsPerPlayer() const {
        size_t total = 0;
        for (const auto& [connectionId, player] : _server->Players().All())
            total += player.subscriptions.size();
        return static_cast<double>(total) / Count(_clients);
    }

private:
    void Connect(Engine::NetClient& client) const {
        client.connectKey = _server->connectKey;
        client.Start("127.0.0.1", _server->Server().Port());
        while (client.IsRunning() && !client.IsConnected()) {
            client.Update();
            client.Flush();
            _server->Server().Update();
            _server->Server().Flush();
        }
        if (!client.IsConnected())
            throw std::runtime_error("A client could not connect");
    }

    std::vector<Engine::NetClient> _clients;
    Engine::NetGameManager* _server;
    GridManager* _grid;
};

/// Twice the players at the same density should take about twice as long.
void GridInterestUpdate(benchmark::State& state) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    const Town town(static_cast<int>(state.range()));
    town.Grid().UpdateSubscriptions();
    for (auto _ : state)
        town.Grid().UpdateSubscriptions();
    state.counters["seen"] = town.SubscriptionsPerPlayer();
}
// A shared machine slows a run now and then but never speeds one up, so the least of several runs is the one to
// compare.
BENCHMARK(GridInterestUpdate)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(200)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& times) { return std::ranges::min(times); })
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvane
