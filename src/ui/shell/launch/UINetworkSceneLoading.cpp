#include "ui/shell/launch/UINetworkSceneLoading.h"

#include "network/BaseGameNetworkManager.h"

namespace Orvane {

void UINetworkSceneLoading::Update() {
    BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    if (std::exchange(_manager, manager) == manager || !manager)
        return;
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
