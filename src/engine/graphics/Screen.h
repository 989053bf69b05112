#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/graphics/Image.h"

namespace Orvane::Engine {

enum class FullScreenMode { ExclusiveFullScreen, FullScreenWindow, MaximizedWindow, Windowed };

/// A mode of the display: pixels and hertz.
struct Resolution {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;

    bool operator==(const Resolution&) const = default;
};

/// The surface that the game is shown on. Without a platform it is 1280 by 720 and becomes whatever it is asked to.
namespace Screen {

/// In pixels.
Vector2Int Size();
int Width();
int Height();

FullScreenMode Mode();
/// A mode that does not exist is ignored.
void SetMode(FullScreenMode mode);
/// Keeps the mode. The size need not be listed, but one that no screen could have is ignored.
void SetResolution(Resolution resolution);

/// The modes that the display offers, and the one that it is in.
const std::vector<Resolution>& Resolutions();
Resolution DisplayResolution();

/// A picture of the last frame drawn, UI and all; nothing without a platform.
std::optional<Image> Capture();

// For the platform, and for tests.
/// The resolution that was asked for since the last call.
std::optional<Resolution> TakeRequest();
void ReportSize(Vector2Int size);
void ReportDisplay(Resolution current, std::vector<Resolution> offered);
void SetCapturer(std::function<Image()> capturer);
/// Leaves the capturer alone.
void Reset();

} // namespace Screen

} // namespace Orvane::Engine
