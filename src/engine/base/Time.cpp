/*
 * Keeps one shared set of clocks, which BeginFrame moves on by the length of a frame, once as it
 * is and once multiplied by the scale. The fixed-step flag and the step length change only the
 * delta times that are reported, not the clocks. Unix time comes from the system until
 * SetUnixMilliseconds ties it to the unscaled clock. Reset puts all of this back at once.
 */
#include "engine/base/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace Orvane::Engine::Time {
namespace {

struct Clocks {
    double now = 0;
    double unscaledNow = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float scale = 1;
    int64_t frameCount = 0;
    bool isInFixedStep = false;
    float stepDeltaTime = 0;
    /// When a test has set the Unix clock: what it would have read at an unscaled time of 0.
    std::optional<int64_t> unixOrigin;
};

Clocks clocks;

int64_t UnscaledMilliseconds() {
    return std::llround(clocks.unscaledNow * 1000);
}

Calendar ToCalendar(int64_t unixSeconds, std::tm* (*convert)(const std::time_t*, std::tm*)) {
    const std::time_t moment = unixSeconds;
    std::tm fields{};
    // tm_year counts from 1900, so 8099 is the last year accepted. A later one, or a failed
    // conversion, gives the default Calendar, a Thursday, 1 January 1970.
    if (!convert(&moment, &fields) || fields.tm_year > 9999 - 1900)
        return {};
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
            fields.tm_min,         fields.tm_sec,     fields.tm_wday};
}

} // namespace

double Now() {
    return clocks.now;
}

double UnscaledNow() {
    return clocks.unscaledNow;
}

float DeltaTime() {
    if (clocks.isInFixedStep)
        return FIXED_DELTA_TIME;
    return clocks.stepDeltaTime > 0 ? clocks.stepDeltaTime : clocks.deltaTime;
}

float UnscaledDeltaTime() {
    // The fixed-step flag plays no part here, unlike in DeltaTime.
    return clocks.stepDeltaTime > 0 ? clocks.stepDeltaTime : clocks.unscaledDeltaTime;
}

int64_t FrameCount() {
    return clocks.frameCount;
}

float Scale() {
    return clocks.scale;
}

void SetScale(float scale) {
    // With the constant as the first argument, NaN becomes 0 as well as anything negative.
    clocks.scale = std::max(0.0f, scale);
}

double Steady() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int64_t UnixMilliseconds() {
    if (clocks.unixOrigin)
        return *clocks.unixOrigin + UnscaledMilliseconds();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

int64_t UnixSeconds() {
    return UnixMilliseconds() / 1000;
}

Calendar ToLocal(int64_t unixSeconds) {
    return ToCalendar(unixSeconds, localtime_r);
}

Calendar ToUniversal(int64_t unixSeconds) {
    return ToCalendar(unixSeconds, gmtime_r);
}

void SetUnixMilliseconds(std::optional<int64_t> milliseconds) {
    // Setting 5000 at an unscaled time of 2 seconds stores 5000 - 2000 = 3000; a second later
    // UnixMilliseconds gives 3000 + 3000 = 6000.
    clocks.unixOrigin = milliseconds ? std::optional(*milliseconds - UnscaledMilliseconds()) : std::nullopt;
}

void BeginFrame(double unscaledSeconds) {
    const double scaledSeconds = unscaledSeconds * clocks.scale;
    clocks.unscaledNow += unscaledSeconds;
    clocks.now += scaledSeconds;
    clocks.unscaledDeltaTime = static_cast<float>(unscaledSeconds);
    clocks.deltaTime = static_cast<float>(scaledSeconds);
    ++clocks.frameCount;
}

void SetInFixedStep(bool inFixedStep) {
    clocks.isInFixedStep = inFixedStep;
}

void SetStepDeltaTime(float seconds) {
    clocks.stepDeltaTime = seconds;
}

void Reset() {
    clocks = {};
}

} // namespace Orvane::Engine::Time
