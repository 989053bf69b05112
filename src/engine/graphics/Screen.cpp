/*
 * Keeps the screen's state between the game, which asks, and the platform, which reports.
 * SetResolution changes the size at once and also leaves a request; the platform collects that
 * with TakeRequest and can correct the size through ReportSize.
 */
#include "engine/graphics/Screen.h"

namespace Orvane::Engine::Screen {

namespace {

struct ScreenState {
    Vector2Int size{1280, 720};
    FullScreenMode mode = FullScreenMode::Windowed;
    std::optional<Resolution> request;
    Resolution display{1280, 720, 60};
    std::vector<Resolution> offered;
};

ScreenState screen;
// Stands outside ScreenState because Reset replaces that as a whole.
std::function<Image()> captureFrame;

} // namespace

Vector2Int Size() {
    return screen.size;
}

int Width() {
    return screen.size.x;
}

int Height() {
    return screen.size.y;
}

FullScreenMode Mode() {
    return screen.mode;
}

void SetMode(FullScreenMode mode) {
    if (mode >= FullScreenMode::ExclusiveFullScreen && mode <= FullScreenMode::Windowed)
        screen.mode = mode;
}

void SetResolution(Resolution resolution) {
    // Testing the shorter and the longer side covers both: 0 by 720 and 720 by 9000 are each
    // refused.
    const auto [shorter, longer] = std::minmax(resolution.width, resolution.height);
    if (shorter < 1 || longer > Image::MAX_SIDE)
        return;
    // A second request before the platform takes the first replaces it.
    screen.request = resolution;
    screen.size = {resolution.width, resolution.height};
}

const std::vector<Resolution>& Resolutions() {
    return screen.offered;
}

Resolution DisplayResolution() {
    return screen.display;
}

std::optional<Image> Capture() {
    // Calling an empty std::function would throw, hence the test.
    return captureFrame ? std::optional(captureFrame()) : std::nullopt;
}

std::optional<Resolution> TakeRequest() {
    return std::exchange(screen.request, std::nullopt);
}

void ReportSize(Vector2Int size) {
    // A reported 0 by 0 becomes 1 by 1, so that dividing by a side stays possible.
    screen.size = glm::max(size, 1);
}

void ReportDisplay(Resolution current, std::vector<Resolution> offered) {
    screen.display = current;
    screen.offered = std::move(offered);
}

void SetCapturer(std::function<Image()> capturer) {
    captureFrame = std::move(capturer);
}

void Reset() {
    screen = {};
}

} // namespace Orvane::Engine::Screen
