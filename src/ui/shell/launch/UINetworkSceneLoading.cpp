/*
 * Polls for the current network manager in each update and moves this screen's event handlers over
 * to it whenever it changes. The manager's events then drive the screen.
 */
#include "ui/shell/launch/UINetworkSceneLoading.h"

#include "network/BaseGameNetworkManager.h"

namespace Orvane {

void UINetworkSceneLoading::Update() {
    BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    BaseGameNetworkManager* previous = _manager.Get();
    if (previous == manager)
        return;
    // Null is stored too, so a manager that returns after a gap counts as a change and is
    // subscribed to again.
    _manager = manager;
    // Only the manager that plays now is followed: the LAN manager plays again once online play has ended.
    if (previous) {
        for (auto* event : {&previous->onLoadSceneStart, &previous->onLoadSceneProgress, &previous->onLoadSceneFinish})
            event->RemoveAll(this);
        for (auto* event :
             {&previous->onSpawnEntitiesStart, &previous->onSpawnEntitiesProgress, &previous->onSpawnEntitiesFinish})
            event->RemoveAll(this);
    }
    if (!manager)
        return;
    // Scene loading and spawning share their handlers, so either one starts, advances and finishes
    // the same gauge.
    for (auto* event : {&manager->onLoadSceneStart, &manager->onSpawnEntitiesStart})
        event->Add(this, &UINetworkSceneLoading::OnLoadSceneStart);
    for (auto* event : {&manager->onLoadSceneProgress, &manager->onSpawnEntitiesProgress})
        event->Add(this, &UINetworkSceneLoading::OnLoadSceneProgress);
    for (auto* event : {&manager->onLoadSceneFinish, &manager->onSpawnEntitiesFinish})
        event->Add(this, &UINetworkSceneLoading::OnLoadSceneFinish);
}

void UINetworkSceneLoading::OnCreate() {
    if (BecomeSingleton())
        SetActive(rootObject, false);
}

} // namespace Orvane
