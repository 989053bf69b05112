#pragma once

#include "engine/base/Event.h"

#include <functional>

/// The running program: what kind of machine it is on, its frame rate and its end.
namespace Orvane::Engine::Application {

/// False on a server and in tests, until a platform says otherwise.
bool HasGraphics();
void SetHasGraphics(bool hasGraphics);
bool IsMobile();
void SetMobile(bool isMobile);
bool IsConsole();
void SetConsole(bool isConsole);

/// Frames a second at most; 0 or less sets no limit.
int FrameCap();
void SetFrameCap(int framesPerSecond);
/// Runs after each frame, past the frame cap's sleep: a program that waits for its next work, as a server for its next
/// tick or datagram, waits there. Empty for none.
void SetFrameWait(std::function<void()> wait);
/// How long the last frame's step of the world took, in seconds, the wait for the next frame left out.
double LastStepSeconds();
/// When, on the steady clock, the last step of the world began.
double LastStepStart();
/// A frame wait that runs frames of its own between the world's steps, as a server serves its network between its
/// ticks, tells how long each took.
void SetLastStepSeconds(double seconds);

/// Steps the world on the real clock until Quit, raises OnQuit, destroys the world and returns the exit code.
int Run();
/// Ends Run after this frame.
void Quit(int exitCode = 0);
bool IsQuitting();
/// Raised while the world still stands: the moment to save.
Event<>& OnQuit();

/// Returns all of the above to its first state.
void Reset();

} // namespace Orvane::Engine::Application
