/*
 * Registers one persistent component as the client's startup hook, through which a game instance
 * gets its event system and mobile test input, and loads a scene with or without a loading screen.
 */
#include "ui/shell/launch/ClientStartup.h"

#include "control/input/InputManager.h"
#include "engine/scene/Scenes.h"
#include "gamedata/GameInstance.h"
#include "ui/shell/launch/UISceneLoading.h"
#include "ui/shell/navigation/EventSystemManager.h"

namespace Orvane {

void ClientStartup::Describe(TypeBuilder<ClientStartup>& type) {
    // Before the game instance of its scene, whatever that one's order.
    type.Order(INT_MIN);
}

void ClientStartup::OnCreate() {
    // A duplicate that fails to become the singleton leaves Current pointing at the first.
    if (BecomeSingleton())
        IClientStartup::Current = this;
}

void ClientStartup::OnGameInstanceCreated(GameInstance& gameInstance) {
    gameInstance.GetOrAddComponent<EventSystemManager>();
    if (gameInstance.IsMobileTestInEditor()) {
        InputManager::useMobileInputOnNonMobile = true;
        InputManager::useNonMobileInput = gameInstance.testInEditorMode == TestInEditorMode::MobileWithKeyInputs;
    }
}

// The name is taken by value, so the coroutine keeps its own copy while it waits.
Task<> ClientStartup::LoadScene(std::string sceneName) {
    if (UISceneLoading* screen = UISceneLoading::Singleton())
        co_await screen->LoadScene(sceneName);
    else
        co_await Engine::Scenes::LoadAsync(sceneName).Done();
}

} // namespace Orvane
