#pragma once

#include <cstdint>
#include <optional>

/// The clocks. The game's own advance once a frame, so a test steps them simply by stepping the world.
namespace Orvane::Engine::Time {

inline constexpr float FIXED_DELTA_TIME = 0.02f;

/// Seconds of game time at the start of this frame.
double Now();
/// The same, regardless of the time scale.
double UnscaledNow();
/// The length of the last frame in game time; FIXED_DELTA_TIME during a fixed step.
float DeltaTime();
float UnscaledDeltaTime();
int64_t FrameCount();

float Scale();
void SetScale(float scale);

/// Seconds on the machine's steady clock, which also runs within a frame. For measuring, never for rules.
double Steady();

int64_t UnixMilliseconds();
int64_t UnixSeconds();

/// A moment as people write it. Months and days count from 1, weekdays from Sunday as 0.
struct Calendar {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;
};

Calendar ToLocal(int64_t unixSeconds);
Calendar ToUniversal(int64_t unixSeconds);

/// Sets the Unix clock, which from then on advances with the frames. Nothing returns it to the machine's.
void SetUnixMilliseconds(std::optional<int64_t> milliseconds);

// For the frame loop.
void BeginFrame(double unscaledSeconds);
void SetInFixedStep(bool inFixedStep);
/// While above 0, DeltaTime gives this outside a fixed step, and UnscaledDeltaTime too: a server steps its simulation
/// by its tick, whatever the frame's length, and a timer of the simulation counts each tick once.
void SetStepDeltaTime(float seconds);
/// Back to the first frame, a scale of 1 and the machine's Unix clock.
void Reset();

} // namespace Orvane::Engine::Time
