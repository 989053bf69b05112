/*
 * Opens the SDL window with its OpenGL ES context and keeps it in step with what the game asks of
 * Screen and Input. The constructor starts SDL through Video, creates the window and then the
 * context, reports the display and installs itself as the system services. From then on Sync
 * carries requests to SDL and reports the size back, and Present shows the drawn frame. SDL sizes
 * windows in points while drawing is in pixels. The order of the members matters: the context is
 * destroyed first, then the window, and SDL stops last.
 */
#include "platform/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>

#include "engine/input/Input.h"

namespace Orvane::Engine::Platform {

namespace {

constexpr int LEAST_WINDOW_SIDE = 240;

Resolution ToResolution(const SDL_DisplayMode& mode) {
    return {mode.w, mode.h, mode.refresh_rate};
}

} // namespace

Window::Video::Video(bool offscreen) {
    // Override priority also beats a driver named in the environment, which a plain SDL_SetHint
    // would not.
    if (offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // With both off, a finger does not arrive a second time as a mouse, nor a mouse as a finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The click that brings the window to the front reaches the game as well.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // This sees the environment variable and the offscreen hint above. It has to be read before
    // the fallback below sets the same hint, or that would look like a choice.
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool wasChosen = chosen && *chosen;
    // Without a runtime folder no Wayland display can be reached, and asking for one only adds a line of complaint
    // to the message below.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A WAYLAND_DISPLAY that is an absolute path works without the runtime folder, so it keeps
    // Wayland in play.
    if (!wasChosen && !std::getenv("XDG_RUNTIME_DIR") && !(wayland && *wayland == '/'))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");

    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    // The driver has no name until SDL has started, so that is tested first.
    isOffscreen = started && SDL_GetCurrentVideoDriver() == std::string_view("offscreen");
    // Left to itself SDL falls back on drawing offscreen, and the game would run where nobody can see it.
    if (!started || (isOffscreen && !wasChosen)) {
        // A constructor that throws gets no destructor call, so SDL is stopped by hand.
        SDL_Quit();
        throw std::runtime_error("There is no display to open a window on.");
    }
    // The game can be played without gamepads, so a failure here does not matter.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Window::Video::~Video() {
    SDL_Quit();
}

void ShowMessage(const std::string& title, const std::string& text, bool isError) {
    SDL_ShowSimpleMessageBox(isError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(),
                             nullptr);
}

Window::Window(const WindowSettings& settings)
    : _video(settings.offscreen), _window(nullptr, SDL_DestroyWindow), _context(nullptr, SDL_GL_DeleteContext) {
    // SDL reads these attributes while creating the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    _window.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.size.x, settings.size.y,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (_window)
        _context.reset(SDL_GL_CreateContext(_window.get()));
    // Without a window there is no context either, so one test covers both failures.
    if (!_context)
        throw std::runtime_error(fmt::format("This display does not offer OpenGL ES 3.0 ({}).", SDL_GetError()));

    if (!IsOffscreen()) {
        SDL_SetWindowMinimumSize(_window.get(), LEAST_WINDOW_SIDE, LEAST_WINDOW_SIDE);
        // Swapping waits for the display's refresh, which paces the frames.
        SDL_GL_SetSwapInterval(1);
    }
    ReportDisplay();
    SystemServices::Install(this);
}

Window::~Window() {
    SystemServices::Install(nullptr);
}

bool Window::IsMinimized() const {
    return SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_MINIMIZED;
}

Vector2Int Window::Size() const {
    Vector2Int size;
    SDL_GL_GetDrawableSize(_window.get(), &size.x, &size.y);
    // At least 1 each way, so that a window without area cannot lead to a division by zero.
    return glm::max(size, 1);
}

float Window::PixelsPerPoint() const {
    int points = 0;
    SDL_GetWindowSize(_window.get(), &points, nullptr);
    // A window 1280 points wide with 2560 pixels gives 2.
    return float(Size().x) / float(std::max(points, 1));
}

void Window::Sync() {
    // Taken offscreen too, where it is dropped and the size stays as it was.
    const std::optional<Resolution> request = Screen::TakeRequest();
    if (!IsOffscreen()) {
        if (request)
            ApplyResolution(*request);
        if (Screen::Mode() != _mode)
            ApplyMode(Screen::Mode());
        ApplyInputModes();
    }
    // Read after the changes above, so that Screen hears of their outcome where SDL applies them
    // at once.
    Screen::ReportSize(Size());
}

void Window::Present() {
    // With no display to wait for, frames would pile up in the driver.
    if (IsOffscreen())
        glFinish();
    else
        SDL_GL_SwapWindow(_window.get());
}

std::string Window::Clipboard() const {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    // SDL may return null, from which a string cannot be made.
    return text ? text.get() : "";
}

void Window::SetClipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

bool Window::Browse(const std::string& address) {
    return SDL_OpenURL(address.c_str()) == 0;
}

void Window::ApplyMode(FullScreenMode mode) {
    _mode = mode;
    // Zero leaves full screen. Maximizing or restoring comes after that, since it is meant for an
    // ordinary window.
    SDL_SetWindowFullscreen(_window.get(), mode == FullScreenMode::ExclusiveFullScreen ? SDL_WINDOW_FULLSCREEN
                                           : mode == FullScreenMode::FullScreenWindow  ? SDL_WINDOW_FULLSCREEN_DESKTOP
                                                                                       : 0);
    if (mode == FullScreenMode::MaximizedWindow)
        SDL_MaximizeWindow(_window.get());
    else if (mode == FullScreenMode::Windowed)
        SDL_RestoreWindow(_window.get());
    ReportDisplay();
}

void Window::ApplyResolution(Resolution resolution) {
    // The first is for exclusive full screen and the second for a window; each waits until its mode is chosen.
    const SDL_DisplayMode mode{.w = resolution.width, .h = resolution.height, .refresh_rate = resolution.refreshRate};
    SDL_SetWindowDisplayMode(_window.get(), &mode);
    // Screen counts in pixels and SDL in points: 1920 by 1080 at 2 pixels per point asks for 960
    // by 540.
    const Vector2Int points(Vector2(resolution.width, resolution.height) / PixelsPerPoint());
    SDL_SetWindowSize(_window.get(), points.x, points.y);
    ReportDisplay();
}

void Window::ApplyInputModes() {
    // Compared with SDL's own state rather than a stored copy, so the mode is switched only when
    // the two differ.
    if (Input::IsCursorLocked() != bool(SDL_GetRelativeMouseMode()))
        SDL_SetRelativeMouseMode(SDL_bool(Input::IsCursorLocked()));
    SDL_ShowCursor(Input::IsCursorVisible());
    if (Input::IsTextEntryOn() != bool(SDL_IsTextInputActive()))
        Input::IsTextEntryOn() ? SDL_StartTextInput() : SDL_StopTextInput();
}

void Window::ReportDisplay() const {
    const int display = SDL_GetWindowDisplayIndex(_window.get());
    SDL_DisplayMode mode{};
    std::vector<Resolution> offered;
    // SDL lists the largest first.
    for (int i = SDL_GetNumDisplayModes(display) - 1; i >= 0; --i) {
        if (SDL_GetDisplayMode(display, i, &mode) == 0)
            offered.push_back(ToResolution(mode));
    }
    SDL_GetCurrentDisplayMode(display, &mode);
    // The list runs from the smallest mode to the largest, without those SDL could not describe.
    Screen::ReportDisplay(ToResolution(mode), std::move(offered));
}

} // namespace Orvane::Engine::Platform
