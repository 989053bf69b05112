#pragma once

#include "core/Vocabulary.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Scenes.h"

namespace Orvane {

/// Plays its children, each a SplashScreen, one after another while the next scene loads behind them.
class SplashScreenManager : public Component {
public:
    bool autoStart = true;
    /// For how many seconds each view must have been shown before a key skips it.
    float timeBeforeSkip = 0;
    /// Before the next scene is allowed to activate.
    Event<> onFinish;
    /// Empty for none.
    std::string sceneToLoad;
    /// An object or a template that shows that something is loading.
    Ref<SceneObject> loadingObject;

    /// A picture of the last frame, for the SplashScreenFadeOut of the next scene.
    static inline std::shared_ptr<Engine::Texture> lastScreen;

    static void Describe(TypeBuilder<SplashScreenManager>& type);

    /// A preview logs each view, and neither raises `onFinish` nor activates a scene.
    void Views(bool preview) { Play(preview); }
    bool Viewing() const { return _viewing; }
    const std::optional<Engine::SceneLoad>& Async() const { return _async; }

    /// Loads the next scene, and holds it back until StartScene.
    void StartLoad();
    void StartScene();
    void Loading(bool active);
    Task<> TakeSnapshot();

protected:
    void OnStart() override;

private:
    Task<> Play(bool preview);
    /// False when the sequence cannot go on, which has been logged.
    Task<bool> PlayView(Ref<SceneObject> child);
    Task<> ShowLoadingUntilLoaded();
    Task<> ActivateAfterSnapshot();

    std::optional<Engine::SceneLoad> _async;
    Ref<SceneObject> _loadingInstance;
    bool _viewing = false;
    bool _isSceneWanted = false;
};

} // namespace Orvane
