/*
 * Holds the program's state in one file-level object and drives the main loop. Run steps the world
 * with the time since the previous frame, sleeps out the frame cap, then calls the frame wait,
 * until Quit stores an exit code. The setters and getters read and write that same object without
 * a lock.
 */
#include "engine/scene/Application.h"

#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/scene/World.h"

namespace Orvane::Engine::Application {
namespace {

struct Program {
    bool hasGraphics = false;
    bool isMobile = false;
    bool isConsole = false;
    int frameCap = 0;
    double lastStepSeconds = 0;
    double lastStepStart = 0;
    std::function<void()> frameWait;
    // Empty until Quit. IsQuitting tests its presence, not its value, so an exit code of 0 ends
    // the loop too.
    std::optional<int> exitCode;
    Event<> onQuit;
};

Program program;

} // namespace

bool HasGraphics() {
    return program.hasGraphics;
}

void SetHasGraphics(bool hasGraphics) {
    program.hasGraphics = hasGraphics;
}

bool IsMobile() {
    return program.isMobile;
}

void SetMobile(bool isMobile) {
    program.isMobile = isMobile;
}

bool IsConsole() {
    return program.isConsole;
}

void SetConsole(bool isConsole) {
    program.isConsole = isConsole;
}

int FrameCap() {
    return program.frameCap;
}

void SetFrameCap(int framesPerSecond) {
    program.frameCap = framesPerSecond;
}

void SetFrameWait(std::function<void()> wait) {
    program.frameWait = std::move(wait);
}

double LastStepSeconds() {
    return program.lastStepSeconds;
}

double LastStepStart() {
    return program.lastStepStart;
}

void SetLastStepSeconds(double seconds) {
    program.lastStepSeconds = seconds;
}

int Run() {
    double lastFrame = Time::Steady();
    double nextFrameDue = lastFrame;
    while (!IsQuitting()) {
        const double now = Time::Steady();
        program.lastStepStart = now;
        // The exchange hands over the previous start and stores this one, so sleeps and waits
        // count as elapsed time and the first step gets almost none.
        World::Step(now - std::exchange(lastFrame, now));
        program.lastStepSeconds = Time::Steady() - now;
        // With a cap of 50, a frame due at 10.00 makes the next due at 10.02. If the step ends at
        // 10.05, that becomes the due time, so lost time isn't made up by a burst of short frames.
        if (program.frameCap > 0) {
            // Counting from when the frame was due keeps the rate exact, though every sleep overshoots a little.
            nextFrameDue = std::max(nextFrameDue + 1.0 / program.frameCap, Time::Steady());
            std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameDue - Time::Steady()));
        }
        // A Quit during the step skips the wait, which could otherwise hold up the end.
        if (program.frameWait && !IsQuitting())
            program.frameWait();
    }
    Log::Guard("Application", [] { program.onQuit.Raise(); });
    World::Reset();
    Preferences::Close();
    return *program.exitCode;
}

void Quit(int exitCode) {
    program.exitCode = exitCode;
}

bool IsQuitting() {
    return program.exitCode.has_value();
}

Event<>& OnQuit() {
    return program.onQuit;
}

void Reset() {
    // Clears the exit code as well, without which a later Run would end before its first step.
    program = {};
}

} // namespace Orvane::Engine::Application
