/*
 * Runs a scene load behind a loading screen, copying the load's progress to the gauge once per
 * frame until it is done.
 */
#include "ui/shell/launch/UISceneLoading.h"

#include "engine/scene/Scenes.h"

namespace Orvane {

void UISceneLoading::OnCreate() {
    if (BecomeSingleton())
        SetActive(rootObject, false);
}

Task<> UISceneLoading::LoadSceneRoutine(std::string sceneName) {
    if (Engine::Scenes::Current() == sceneName)
        co_return;
    Begin();
    // Lets the screen appear before the load starts.
    co_await NextFrame();
    const Engine::SceneLoad load = Engine::Scenes::LoadAsync(sceneName);
    while (!load.IsDone()) {
        SetProgress(load.Progress());
        co_await NextFrame();
    }
    co_await NextFrame();
    co_await Finish();
}

} // namespace Orvane
