#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <ctime>
#include <optional>

#include "core/grid/GridManager.h"
#include "engine/EngineTypes.h"
#include "engine/net/NetGameManager.h"

namespace Orvane {
namespace {

/// With the default range of 80, each player sees about twenty others.
constexpr float AREA_PER_PLAYER = 1000;

/// A server with real connections on loopback, each of which owns one object somewhere on a square. Several can
/// stand in one world at once.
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
        // So that the next town's server does not take it for an object of its scene.
        original->Owner().SetActive(false);
    }

    int Players() const { return Count(_clients); }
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

/// Time on this thread's clock, which stands still while the machine runs something else.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// Does to the caches what a second of a game's frames does between two interest updates: fills them with other
/// things. Without it the smaller town would find more of its objects still in the cache from the update before.
class CacheFlood {
public:
    CacheFlood() {
        size_t largest = 32 << 20;
        for (const benchmark::CPUInfo::CacheInfo& cache : benchmark::CPUInfo::Get().caches)
            largest = std::max(largest, static_cast<size_t>(cache.size));
        _other.assign(2 * largest / sizeof(uint64_t), 1);
    }

    void Fill() {
        uint64_t sum = 0;
        for (const uint64_t word : _other)
            sum += word;
        benchmark::DoNotOptimize(sum);
    }

private:
    std::vector<uint64_t> _other;
};

/// Milliseconds per update. Without a flood the updates run back to back, as a profiler would have them.
double TimeUpdates(const Town& town, int updates, CacheFlood* flood) {
    double seconds = 0;
    if (!flood) {
        const double start = ThreadSeconds();
        for (int update = 0; update < updates; ++update)
            town.Grid().UpdateSubscriptions();
        seconds = ThreadSeconds() - start;
    }
    for (int update = 0; flood && update < updates; ++update) {
        flood->Fill();
        const double start = ThreadSeconds();
        town.Grid().UpdateSubscriptions();
        seconds += ThreadSeconds() - start;
    }
    return seconds * 1e3 / updates;
}

double Quantile(std::vector<double> values, double fraction) {
    std::ranges::sort(values);
    const double place = fraction * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(place);
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (place - static_cast<double>(below));
}

/// Twice the players at the same density should take about twice as long.
///
/// Both towns stand side by side and are timed in turns, the first of each pair alternating, so that whatever else
/// the machine does at a moment falls on both alike; they are built once, since where a town's objects land on the
/// heap changes its time, and a town built after another has gone lands elsewhere than the first. Updates are timed
/// on the thread's own clock. It reports the median of each size and of the ratio of the pairs, with the quartiles
/// of the ratio as its spread. In the game an update follows a second of other work, which `cold` repeats.
void GridInterestScaling(benchmark::State& state) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    const auto players = static_cast<int>(state.range(0));
    const auto rounds = static_cast<int>(state.range(1));
    std::optional<CacheFlood> floodStore;
    if (state.range(2))
        floodStore.emplace();
    CacheFlood* const flood = floodStore ? &*floodStore : nullptr;
    // Each town's share of a round: long enough for the clock, short enough that the machine changes little within
    // a round. A flood takes longer than the update that it precedes.
    const int smallUpdates = flood ? 8 : 32;
    const Town small(players);
    const Town large(2 * players);
    // The first update spawns what everybody sees, and the lists grow to their size; the game times the rest.
    for (int update = 0; update < 5; ++update) {
        small.Grid().UpdateSubscriptions();
        large.Grid().UpdateSubscriptions();
    }

    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    std::vector<double> ratios;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            const bool smallFirst = round % 2 == 0;
            const double first = TimeUpdates(smallFirst ? small : large, smallUpdates / (smallFirst ? 1 : 2), flood);
            const double second = TimeUpdates(smallFirst ? large : small, smallUpdates / (smallFirst ? 2 : 1), flood);
            smallTimes.push_back(smallFirst ? first : second);
            largeTimes.push_back(smallFirst ? second : first);
            ratios.push_back(largeTimes.back() / smallTimes.back());
        }
    }
    state.counters["small_ms"] = Quantile(smallTimes, 0.5);
    state.counters["large_ms"] = Quantile(largeTimes, 0.5);
    state.counters["ratio"] = Quantile(ratios, 0.5);
    state.counters["ratio_q1"] = Quantile(ratios, 0.25);
    state.counters["ratio_q3"] = Quantile(ratios, 0.75);
    state.counters["small_seen"] = small.SubscriptionsPerPlayer();
    state.counters["large_seen"] = large.SubscriptionsPerPlayer();
    Engine::ResetEngine();
}
BENCHMARK(GridInterestScaling)
    ->ArgNames({"players", "rounds", "cold"})
    ->Args({1000, 30, 1})
    ->Args({1000, 30, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvane
