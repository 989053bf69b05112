/*
 * Counts frames and logs their average rate over each period, beside the drawing figures of the
 * last frame alone. StartFrameStatsLog hands the component a pointer to the devices, so they must
 * outlive it.
 */
#include "apps/orvane/FrameStatsLog.h"

#include <sys/resource.h>

#include "engine/base/Time.h"

namespace Orvane {

namespace {

/// The largest resident size that the process has had, in MiB.
double PeakMemoryMib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux counts it in KiB.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

} // namespace

void FrameStatsLog::Describe(TypeBuilder<FrameStatsLog>&) {}

void FrameStatsLog::Update() {
    const double now = Engine::Time::Steady();
    // The first update only starts the clock, and its frame is not counted, as no time has been
    // measured for it yet.
    if (_since < 0) {
        _since = now;
        return;
    }
    ++_frames;
    if (now - _since < PERIOD_SECONDS || !devices)
        return;
    const Engine::Platform::FrameStats& last = devices->LastFrame();
    // The time really passed is the divisor, not the period: 303 frames over 5.05 seconds log as
    // 60.0.
    Log::Info("FrameStats", "{:.1f} frames a second, {} draw calls and {} triangles a frame, peak memory {:.0f} MiB",
              _frames / (now - _since), last.drawCalls, last.triangles, PeakMemoryMib());
    _since = now;
    _frames = 0;
}

void StartFrameStatsLog(const Engine::Platform::Devices& devices) {
    Engine::Types::Register<FrameStatsLog>();
    SceneObject* holder = World::Create("FrameStatsLog");
    World::KeepAcrossScenes(*holder);
    holder->AddComponent<FrameStatsLog>()->devices = &devices;
}

} // namespace Orvane
