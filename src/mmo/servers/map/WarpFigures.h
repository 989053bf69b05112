#pragma once

#include "engine/base/DurationHistogram.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Orvane::MMO {

/// How long the steps of the warps through one map server take, for whoever measures the cluster: of a character that
/// leaves, from the portal to the word to its player where to go; of one that arrives, from its login to its being in
/// the game. Each step is counted in time and in the frames that it waited for: those in which the server read its
/// network, and those among them that stepped the world.
class WarpFigures {
public:
    enum class Step {
        /// From the portal until the requests and writes under way for the character have ended.
        LeaveQuiet,
        /// The character's save, from its turn in the session's queue to the answer.
        LeaveSave,
        /// From the portal to the player's being told where to go.
        Leave,
        /// The login's check, as the player enters.
        ArriveToken,
        /// From the entry's answer until the player says that it is ready.
        ArriveBetween,
        /// Until the map that the character left has let it go.
        ArriveLetGo,
        /// The read of the character for play.
        ArriveRead,
        /// From the read to the character's being in the world.
        ArriveSpawn,
        /// From the login's check to the character's being in the world.
        Arrive,
    };
    static constexpr size_t STEP_COUNT = static_cast<size_t>(Step::Arrive) + 1;

    /// Where a step began.
    struct Mark {
        double seconds = 0;
        int64_t networkFrames = 0;
        int64_t worldFrames = 0;
    };

    /// The name of the step in the figures.
    static std::string_view NameOf(Step step);

    /// Counts a frame in which the server read its network.
    void CountNetworkFrame() { ++_networkFrames; }
    Mark Now() const;
    /// A step that began at the mark has ended now.
    void Add(Step step, const Mark& since);

    const Engine::DurationHistogram& Milliseconds(Step step) const { return _times[Index(step)].milliseconds; }
    /// The frames within which this share of the step's runs ended; the last count holds all the longer ones.
    int64_t NetworkFrames(Step step, double share) const { return _times[Index(step)].networkFrames.Percentile(share); }
    int64_t WorldFrames(Step step, double share) const { return _times[Index(step)].worldFrames.Percentile(share); }

private:
    /// Whole numbers of frames, counted one by one up to a bound.
    class FrameCounts {
    public:
        void Add(int64_t frames);
        int64_t Percentile(double share) const;

    private:
        std::array<uint32_t, 64> _counts{};
        uint64_t _count = 0;
    };
    struct Times {
        Engine::DurationHistogram milliseconds;
        FrameCounts networkFrames;
        FrameCounts worldFrames;
    };
    static size_t Index(Step step) { return static_cast<size_t>(step); }

    int64_t _networkFrames = 0;
    std::array<Times, STEP_COUNT> _times;
};

} // namespace Orvane::MMO
