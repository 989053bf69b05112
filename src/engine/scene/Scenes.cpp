/*
 * Brings scene assets into the world, at once or over several frames. Both ways load the asset and
 * end in Activate, which copies its tree under a temporary holder, turns the copied children into
 * root objects and admits them together. The current name and the listeners live in one static
 * record, and a failed load is logged and raised without touching the world.
 */
#include "engine/scene/Scenes.h"

#include "engine/base/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Template.h"
#include "engine/scene/TreeCopier.h"

namespace Orvane::Engine {
namespace {

struct SceneState {
    std::string current;
    bool hasBegun = false;
    Event<> onBeforeFirst;
    Event<const std::string&, SceneMode> onLoaded;
    Event<const std::string&, const LoadError&> onFailed;
};

SceneState& SceneRecord() {
    static SceneState state;
    return state;
}

std::string SceneAssetName(std::string_view name) {
    return fmt::format("scenes/{}", name);
}

void Activate(const Scene& scene, const std::string name, SceneMode mode) {
    SceneState& state = SceneRecord();
    Lifecycle& lifecycle = Lifecycle::Instance();
    // Set before the event is raised, so a listener that loads a scene does not raise it again.
    if (!std::exchange(state.hasBegun, true))
        state.onBeforeFirst.Raise();
    if (mode == SceneMode::Replace) {
        lifecycle.DestroyRoots(false);
        state.current = name;
    }

    const std::unique_ptr<SceneObject> holder = Lifecycle::NewObject({}, true);
    // The copier is a temporary, so the twins are forgotten before the new objects are admitted.
    TreeCopier{scene.Root(), *holder};
    // A copy of the list, since unlinking the roots changes the holder's own.
    const std::vector<SceneObject*> roots = holder->Children();
    for (SceneObject* root : roots) {
        lifecycle.Unlink(*root);
        lifecycle.Link(*root, nullptr);
    }
    lifecycle.Admit(roots);
    Log::Guard("Scenes", [&] { state.onLoaded.Raise(name, mode); });
}

// Name and state are taken by value, since the coroutine outlives the call that starts it.
Task<> LoadOverFrames(std::string name, SceneMode mode, std::shared_ptr<SceneLoad::State> load) {
    // The first frame lets a loading screen be drawn, and the second shows it nearly full.
    co_await NextFrame();
    const Scene* scene = nullptr;
    try {
        scene = Assets::Load<Scene>(SceneAssetName(name));
    } catch (const LoadError& failure) {
        load->failed = true;
        Scenes::ReportFailure(name, failure);
    }
    if (scene) {
        load->progress = SceneLoad::READY;
        // Waits at least one frame, even when activation was allowed from the start.
        do
            co_await NextFrame();
        while (!load->mayActivate);
        Activate(*scene, name, mode);
    }
    // Reached on failure too, so that waiters are released; `failed` was set earlier and tells the
    // two cases apart.
    load->progress = 1;
    load->done.Set();
}

} // namespace

bool Scenes::Exists(std::string_view name) {
    return Assets::Exists(SceneAssetName(name));
}

void Scenes::Load(std::string_view name, SceneMode mode) {
    const Scene* scene = nullptr;
    try {
        scene = Assets::Load<Scene>(SceneAssetName(name));
    } catch (const LoadError& failure) {
        ReportFailure(std::string(name), failure);
        throw;
    }
    Activate(*scene, std::string(name), mode);
}

void Scenes::ReportFailure(const std::string& name, const LoadError& failure) {
    for (const std::string& problem : failure.Problems())
        Log::Error("Scenes", "{}", problem);
    Log::Guard("Scenes", [&] { SceneRecord().onFailed.Raise(name, failure); });
}

Event<const std::string&, const LoadError&>& Scenes::OnFailed() {
    return SceneRecord().onFailed;
}

SceneLoad Scenes::LoadAsync(std::string name, SceneMode mode) {
    const auto state = std::make_shared<SceneLoad::State>();
    LoadOverFrames(std::move(name), mode, state);
    return SceneLoad(state);
}

const std::string& Scenes::Current() {
    return SceneRecord().current;
}

Event<>& Scenes::OnBeforeFirst() {
    return SceneRecord().onBeforeFirst;
}

Event<const std::string&, SceneMode>& Scenes::OnLoaded() {
    return SceneRecord().onLoaded;
}

void Scenes::Reset() {
    // This clears hasBegun too, so the next scene counts as the first again.
    SceneRecord() = {};
}

} // namespace Orvane::Engine
