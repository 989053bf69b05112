#pragma once

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Task.h"
#include "engine/scene/Data.h"

namespace Orvane::Engine {

/// Whether a scene takes the place of what is in the world, or joins it.
enum class SceneMode { Replace, Add };

/// A scene on its way. Copies share one load.
class SceneLoad {
public:
    struct State {
        float progress = 0;
        bool mayActivate = true;
        bool failed = false;
        Signal<> done;
    };

    SceneLoad() = default;
    explicit SceneLoad(std::shared_ptr<State> state) : _state(std::move(state)) {}

    /// Stays at READY while the activation is held, and is 1 when done.
    float Progress() const { return _state ? _state->progress : 0; }
    bool IsDone() const { return _state && _state->done.IsSet(); }
    /// Done, but the scene could not be loaded. The reason has been logged and the world is as it was.
    bool HasFailed() const { return _state && _state->failed; }
    /// While this is off, the loaded scene waits outside the world.
    void AllowActivation(bool allow) const { _state->mayActivate = allow; }
    Task<> Done() const { return _state->done.Wait(); }

    static constexpr float READY = 0.9f;

private:
    std::shared_ptr<State> _state;
};

/// The scene "village" is the asset "scenes/village".
namespace Scenes {

bool Exists(std::string_view name);

/// Loads before it returns, and throws LoadError. The objects that it replaces run their destroy hooks first, but
/// their memory stays until the end of the frame, so one of them may make this call.
void Load(std::string_view name, SceneMode mode = SceneMode::Replace);
/// Loads over the next frames.
SceneLoad LoadAsync(std::string name, SceneMode mode = SceneMode::Replace);

/// The last scene that replaced the world's contents; empty before the first.
const std::string& Current();

/// Logs each of the problems and tells the listeners; the loads above do so themselves.
void ReportFailure(const std::string& name, const LoadError& failure);
/// Raised when a scene cannot be loaded, with every problem that was found.
Event<const std::string&, const LoadError&>& OnFailed();

/// Raised once, before the first scene's objects exist.
Event<>& OnBeforeFirst();
/// Raised when a scene's objects have been created and enabled, before they start.
Event<const std::string&, SceneMode>& OnLoaded();

/// Forgets the current scene and the listeners. Part of World::Reset.
void Reset();

} // namespace Scenes
} // namespace Orvane::Engine
