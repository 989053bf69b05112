/*
 * Measures warp steps as differences between two marks and files each under its step. Now() takes
 * a mark, and Add() takes a second one at the end and counts the differences in time and in both
 * kinds of frames. The network frames advance only through CountNetworkFrame(), while the world
 * frames come from the engine's clock.
 */
#include "mmo/servers/map/WarpFigures.h"

#include "engine/base/Time.h"

#include <algorithm>

namespace Orvane::MMO {

std::string_view WarpFigures::NameOf(Step step) {
    switch (step) {
    case Step::LeaveQuiet:
        return "leave_quiet";
    case Step::LeaveSave:
        return "leave_save";
    case Step::Leave:
        return "leave";
    case Step::ArriveToken:
        return "arrive_token";
    case Step::ArriveBetween:
        return "arrive_between";
    case Step::ArriveLetGo:
        return "arrive_let_go";
    case Step::ArriveRead:
        return "arrive_read";
    case Step::ArriveSpawn:
        return "arrive_spawn";
    case Step::Arrive:
        return "arrive";
    }
    return "unknown";
}

WarpFigures::Mark WarpFigures::Now() const {
    return {
        .seconds = Engine::Time::Steady(), .networkFrames = _networkFrames, .worldFrames = Engine::Time::FrameCount()};
}

void WarpFigures::Add(Step step, const Mark& since) {
    const Mark now = Now();
    Times& times = _times[Index(step)];
    times.milliseconds.Add((now.seconds - since.seconds) * 1000);
    times.networkFrames.Add(now.networkFrames - since.networkFrames);
    times.worldFrames.Add(now.worldFrames - since.worldFrames);
}

void WarpFigures::FrameCounts::Add(int64_t frames) {
    // The index is held within the 64 counts: a step of 200 frames lands in count 63, and a
    // negative difference in count 0.
    ++_counts[static_cast<size_t>(std::clamp<int64_t>(frames, 0, static_cast<int64_t>(_counts.size()) - 1))];
    ++_count;
}

int64_t WarpFigures::FrameCounts::Percentile(double share) const {
    // For runs of 0, 1, 1 and 5 frames and a share of 0.5, wanted is 2; seen grows to 1, then 3,
    // so the answer is 1.
    const auto wanted = static_cast<uint64_t>(share * static_cast<double>(_count));
    uint64_t seen = 0;
    for (size_t frames = 0; frames < _counts.size(); ++frames) {
        seen += _counts[frames];
        if (seen > wanted)
            return static_cast<int64_t>(frames);
    }
    return 0;
}

} // namespace Orvane::MMO
