#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Screen.h"
#include "engine/input/SystemServices.h"

struct SDL_Window;

namespace Orvane::Engine::Platform {

/// How the window first opens.
struct WindowSettings {
    std::string title;
    Vector2Int size{1280, 720};
    /// Draws without a display, at a size that never changes.
    bool offscreen = false;
};

/// Shows the player a message in a small window of its own, and waits until it is closed. Without a display, nothing.
void ShowMessage(const std::string& title, const std::string& text, bool isError);

/// The one window and its OpenGL ES 3 context. It follows what the game asks of Screen and of the cursor.
class Window : public SystemServices {
public:
    /// Throws std::runtime_error, with one sentence for the player, when there is no display or no OpenGL ES 3.
    explicit Window(const WindowSettings& settings);
    ~Window() override;

    bool IsOffscreen() const { return _video.isOffscreen; }
    bool IsMinimized() const;
    /// In pixels, of which a dense display has several to each point.
    Vector2Int Size() const;
    float PixelsPerPoint() const;

    /// Carries out what the game has asked for, and tells Screen how things stand.
    void Sync();
    void Present();

    std::string Clipboard() const override;
    void SetClipboard(const std::string& text) override;

protected:
    bool Browse(const std::string& address) override;

private:
    /// Keeps SDL running.
    struct Video {
        explicit Video(bool offscreen);
        ~Video();

        bool isOffscreen = false;
    };

    void ApplyMode(FullScreenMode mode);
    void ApplyResolution(Resolution resolution);
    void ApplyInputModes();
    void ReportDisplay() const;

    Video _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<void, void (*)(void*)> _context;
    FullScreenMode _mode = FullScreenMode::Windowed;
};

} // namespace Orvane::Engine::Platform
