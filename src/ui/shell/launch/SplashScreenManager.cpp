/*
 * Shows the children of its owner one after another while the next scene loads, and lets that
 * scene activate only when the views are over. The views and the load run side by side, and
 * `_isSceneWanted` carries the end of the views over to a load that has not begun yet. Before
 * activation the screen is captured into a static, so that the picture outlasts this component.
 */
#include "ui/shell/launch/SplashScreenManager.h"

#include "core/SceneUtils.h"
#include "engine/graphics/Screen.h"
#include "ui/shell/launch/SplashScreen.h"

namespace Orvane {

void SplashScreenManager::Describe(TypeBuilder<SplashScreenManager>& type) {
    type.Field("autoStart", &SplashScreenManager::autoStart);
    type.Field("timeBeforeSkip", &SplashScreenManager::timeBeforeSkip);
    type.Field("onFinish", &SplashScreenManager::onFinish);
    type.Field("sceneToLoad", &SplashScreenManager::sceneToLoad);
    type.Field("loadingObject", &SplashScreenManager::loadingObject);
    type.Operation("Views", &SplashScreenManager::Views);
    type.Operation("StartLoad", &SplashScreenManager::StartLoad);
    type.Operation("StartScene", &SplashScreenManager::StartScene);
    type.Operation("Loading", &SplashScreenManager::Loading);
}

void SplashScreenManager::OnStart() {
    if (!autoStart)
        return;
    // The views start ahead of the load, because Play ends by hiding the loading object. In the
    // other order, views that are over at once would hide what StartLoad had just shown.
    Views(false);
    StartLoad();
}

Task<> SplashScreenManager::Play(bool preview) {
    if (preview)
        Loading(true);
    _viewing = true;
    GenericUtils::SetChildrenActive(&Owner(), false);
    // A copy, since the sequence is suspended at each view and the owner's children may change
    // meanwhile. A child that has gone by its turn is null and is skipped.
    const std::vector<Ref<SceneObject>> children(Owner().Children().begin(), Owner().Children().end());
    for (const Ref<SceneObject>& child : children) {
        if (!child)
            continue;
        if (preview)
            Log::Info("SplashScreenManager", "Viewing: {}", child->Name());
        // Ending here raises no `onFinish` and starts no scene, and `_viewing` stays true.
        if (!co_await PlayView(child))
            co_return;
    }
    _viewing = false;

    if (preview) {
        Log::Info("SplashScreenManager", "Viewing done!");
    } else {
        onFinish.Raise();
        StartScene();
    }
    // The snapshot that StartScene begins waits for the end of the frame, so this call comes
    // before the capture.
    Loading(false);
}

Task<bool> SplashScreenManager::PlayView(Ref<SceneObject> child) {
    // The name and, below, the mode are read before the wait: the view may no longer exist when
    // the cancellation is caught.
    const std::string name = child->Name();
    SplashScreen* view = child->GetComponent<SplashScreen>();
    if (!view) {
        Log::Error("SplashScreenManager", "{} has no SplashScreen", name);
        co_return false;
    }
    const bool waitsForSignal = view->splashScreenMode == SplashScreenMode::WaitForASignal;
    try {
        co_await view->View();
    } catch (const Engine::Cancelled&) {
        // Going away is as good as a signal.
        if (!waitsForSignal)
            Log::Error("SplashScreenManager", "{} was destroyed while it was being shown", name);
        co_return waitsForSignal;
    }
    co_return true;
}

void SplashScreenManager::StartLoad() {
    if (sceneToLoad.empty())
        return;
    _async = Engine::Scenes::LoadAsync(sceneToLoad);
    // Views that take no time at all are over before the load begins.
    _async->AllowActivation(_isSceneWanted);
    if (_async->Progress() > Engine::SceneLoad::READY)
        ShowLoadingUntilLoaded();
    else
        Loading(false);
}

Task<> SplashScreenManager::ShowLoadingUntilLoaded() {
    Loading(true);
    co_await _async->Done();
    Loading(false);
}

void SplashScreenManager::StartScene() {
    _isSceneWanted = true;
    // Without a load the wish is only recorded, and a later StartLoad hands it to the new load.
    if (_async)
        ActivateAfterSnapshot();
}

Task<> SplashScreenManager::ActivateAfterSnapshot() {
    // The capture has to come first, since activation would replace the picture that it is meant
    // to keep.
    co_await TakeSnapshot();
    _async->AllowActivation(true);
}

void SplashScreenManager::Loading(bool active) {
    if (!loadingObject)
        return;
    if (!loadingObject->IsInTemplate())
        return loadingObject->SetActive(active);
    // The previous copy goes first, so calling this twice with true still leaves one copy.
    Destroy(std::exchange(_loadingInstance, nullptr).Get());
    if (active) {
        // It is placed beside the manager and not below it, because Play hides the manager's own
        // children and plays them as views.
        _loadingInstance = Instantiate(*loadingObject, Owner().Parent());
        _loadingInstance->SetActive(true);
    }
}

Task<> SplashScreenManager::TakeSnapshot() {
    co_await Engine::EndOfFrame();
    if (std::optional<Engine::Image> picture = Engine::Screen::Capture()) {
        // Each capture gets a new texture, so whoever still holds the previous one keeps its
        // picture. If the capture yields nothing, `lastScreen` keeps its old value.
        lastScreen = Engine::Construct<Engine::Texture>();
        lastScreen->SetImage(std::move(*picture));
    }
}

} // namespace Orvane
