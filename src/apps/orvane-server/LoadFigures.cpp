/*
 * Gathers the running figures of one process and writes them as a single log line. Frame samples
 * the last step's time, the map server's counters and the first save seen, while Log only reads
 * what Frame has stored, apart from the warp figures, the service's histograms and the peak
 * memory, which it fetches itself. Rates come from pairs of first and last values, so a counter's
 * total from before the first player drops out. Frame has to run once a frame for the frame counts
 * to be right.
 */
#include "apps/orvane-server/LoadFigures.h"

#include <sys/resource.h>

#include <algorithm>

#include "engine/scene/Application.h"
#include "engine/scene/World.h"
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/servers/map/MapNetworkManager.h"

namespace Orvane::Server {
namespace {

constexpr std::string_view LOG_TAG = "OrvaneServer";

// The peak covers the process's whole life, loading included, not just the time since the first
// player. A reading of 204800 becomes 200.
double PeakMemoryMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux counts it in KiB.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// Each step of the warps as p50 and p99 of its milliseconds, of its frames that read the network and of those that
/// stepped the world.
std::string WarpFiguresOf(const MMO::WarpFigures& warps) {
    // Each piece begins with a space, so the result can be appended straight to the line that Log
    // builds.
    std::string figures;
    for (size_t index = 0; index < MMO::WarpFigures::STEP_COUNT; ++index) {
        const auto step = static_cast<MMO::WarpFigures::Step>(index);
        const std::string_view name = MMO::WarpFigures::NameOf(step);
        const Engine::DurationHistogram& times = warps.Milliseconds(step);
        figures += fmt::format(" warp_{}_count={} warp_{}_p50_ms={:.2f} warp_{}_p99_ms={:.2f} warp_{}_frames_p50={}"
                               " warp_{}_frames_p99={} warp_{}_world_frames_p50={} warp_{}_world_frames_p99={}",
                               name, times.Count(), name, times.Percentile(0.5), name, times.Percentile(0.99), name,
                               warps.NetworkFrames(step, 0.5), name, warps.NetworkFrames(step, 0.99), name,
                               warps.WorldFrames(step, 0.5), name, warps.WorldFrames(step, 0.99));
    }
    return figures;
}

} // namespace

// The last time is copied from the start time, which works because the header declares _startTime
// first: members are initialised in the order of declaration.
LoadFigures::LoadFigures(Ref<MMO::DatabaseNetworkManager> service, std::string mapId)
    : _service(service), _mapId(std::move(mapId)), _startTime(Time::Steady()), _lastTime(_startTime) {}

void LoadFigures::Frame() {
    // Looked up again each frame until found, since the map server may be created well after this
    // object. Without a map id the search is never made.
    if (!_map && !_mapId.empty())
        _map = World::Find<MMO::MapNetworkManager>();
    // The routines resume before the components update: the ticks counted since the last frame ran in the step that
    // it measured.
    const double stepMilliseconds = Engine::Application::LastStepSeconds() * 1000;
    // Nothing is counted for a map manager that exists but does not serve yet.
    if (_map && _map->IsServer()) {
        // A map server's frames count from its first player: before, it only loads and waits.
        if (_firstTick < 0 && _map->Server().ConnectionCount() > 0) {
            // A first tick of -1 means that no player has come yet, so this block runs once. The
            // totals of this moment become the baselines that Log subtracts, and the steps
            // gathered while loading are thrown away.
            _firstTick = _lastTick = _map->TickCount();
            _firstSkippedTicks = _map->SkippedTicks();
            _firstBytesSent = _map->Server().Counters().bytesSent;
            _steps.Clear();
            _betweenTickSteps.Clear();
            _betweenTickMilliseconds = 0;
            _startTime = Time::Steady();
        }
        if (_firstTick >= 0) {
            const int ticks = _map->TicksThisFrame();
            if (ticks > 0) {
                _tickSteps.Add(stepMilliseconds);
            } else {
                _betweenTickSteps.Add(stepMilliseconds);
                _betweenTickMilliseconds += stepMilliseconds;
            }
            // The last slot takes two ticks or more: 0 goes to slot 0, 1 to slot 1, and both 2 and
            // 5 to slot 2. The true maximum is kept separately below.
            ++_framesByTicks[std::min(ticks, 2)];
            _mostTicksInAFrame = std::max(_mostTicksInAFrame, ticks);
        }
        // Copied every frame so that Log can still give the rates if the map server is gone by
        // then.
        _lastSkippedTicks = _map->SkippedTicks();
        _lastTick = _map->TickCount();
        _lastBytesSent = _map->Server().Counters().bytesSent;
    }
    // This is when a frame first noticed a finished save, not when that save began.
    if (_firstSaveTime < 0 && _service && _service->SaveDurations().Count() > 0)
        _firstSaveTime = Time::Steady();
    // Added in every process, whether or not it serves a map, and after the clearing above, so the
    // frame that sees the first player is itself counted.
    _steps.Add(stepMilliseconds);
    _lastTime = Time::Steady();
}

void LoadFigures::Log() const {
    // The time ends at the last Frame, not at this call, so work done in between does not lower
    // the rates.
    std::string line = fmt::format("Load figures: seconds={:.1f} frames={} frame_p99_ms={:.2f} frame_max_ms={:.2f}",
                                   _lastTime - _startTime, _steps.Count(), _steps.Percentile(0.99), _steps.Longest());
    if (!_mapId.empty() && _firstTick >= 0) {
        // The floor of a millisecond keeps the divisions below finite when hardly any time has
        // passed since the first player.
        const double seconds = std::max(_lastTime - _startTime, 1e-3);
        const auto ticks = static_cast<double>(_lastTick - _firstTick);
        const int64_t tickFrames = _framesByTicks[1] + _framesByTicks[2];
        // Values meet their names by position alone, so a new figure needs its argument at the
        // matching place. With 580 frames of one tick, 10 of two and 600 ticks counted,
        // ticks_per_tick_frame is 600 / 590 = 1.017. With 3000 ms spent between ticks over 60
        // seconds, between_tick_core_share is 3 / 60 = 0.0500.
        line += fmt::format(" map={} ticks_per_second={:.2f} frames_per_second={:.1f} ticks_per_tick_frame={:.3f}"
                            " most_ticks_in_a_frame={} frames_without_tick={} frames_of_one_tick={}"
                            " frames_of_more_ticks={} skipped_ticks={} frame_p50_ms={:.2f}"
                            " tick_frame_p50_ms={:.2f} tick_frame_p99_ms={:.2f} tick_frame_max_ms={:.2f}"
                            " between_tick_frame_p50_ms={:.2f} between_tick_frame_p99_ms={:.2f}"
                            " between_tick_core_share={:.4f} bytes_sent_per_second={:.0f}",
                            _mapId, ticks / seconds, static_cast<double>(_steps.Count()) / seconds,
                            tickFrames > 0 ? ticks / static_cast<double>(tickFrames) : 0, _mostTicksInAFrame,
                            _framesByTicks[0], _framesByTicks[1], _framesByTicks[2],
                            _lastSkippedTicks - _firstSkippedTicks, _steps.Percentile(0.5), _tickSteps.Percentile(0.5),
                            _tickSteps.Percentile(0.99), _tickSteps.Longest(), _betweenTickSteps.Percentile(0.5),
                            _betweenTickSteps.Percentile(0.99), _betweenTickMilliseconds / 1000 / seconds,
                            static_cast<double>(_lastBytesSent - _firstBytesSent) / seconds);
        // Unlike the counters above, these figures live in the map server itself, so they are left
        // out once it is gone.
        if (_map)
            line += WarpFiguresOf(_map->GetWarpFigures());
    }
    if (_service) {
        const Engine::DurationHistogram& saves = _service->SaveDurations();
        // Counted from the first save, as the service may wait long for its first player.
        const double seconds = _firstSaveTime < 0 ? 0 : _lastTime - _firstSaveTime;
        // Without any save yet, save_seconds is 0, which tells an idle service from one that was
        // measured.
        line += fmt::format(" saves={} save_seconds={:.1f} save_ack_p50_ms={:.2f} save_ack_p99_ms={:.2f}"
                            " save_ack_max_ms={:.2f}",
                            saves.Count(), seconds, saves.Percentile(0.5), saves.Percentile(0.99), saves.Longest());
        // The histograms are held by pointer, so the list copies addresses and not their contents.
        for (const auto& [name, durations] : {std::pair{"read_for_play", &_service->ReadForPlayDurations()},
                                              std::pair{"access_token", &_service->AccessTokenDurations()}})
            line += fmt::format(" {}_count={} {}_p50_ms={:.2f} {}_p99_ms={:.2f}", name, durations->Count(), name,
                                durations->Percentile(0.5), name, durations->Percentile(0.99));
    }
    line += fmt::format(" peak_memory_mib={:.0f}", PeakMemoryMebibytes());
    Log::Info(LOG_TAG, "{}", line);
}

} // namespace Orvane::Server
