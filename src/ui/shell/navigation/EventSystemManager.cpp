/*
 * While enabled, finds an event system after each scene load, or makes one, and then announces it.
 * The system and the event are static, so every instance shares them.
 */
#include "ui/shell/navigation/EventSystemManager.h"

#include "engine/scene/Scenes.h"
#include "engine/widgets/events/InputModule.h"

namespace Orvane {

void EventSystemManager::OnEnable() {
    Engine::Scenes::OnLoaded().Add(this, &EventSystemManager::OnSceneLoaded);
}

void EventSystemManager::OnDisable() {
    Engine::Scenes::OnLoaded().RemoveAll(this);
}

void EventSystemManager::OnSceneLoaded() {
    _currentEventSystem = World::Find<Engine::EventSystem>();
    if (!_currentEventSystem) {
        SceneObject* object = World::Create("EventSystem");
        _currentEventSystem = object->AddComponent<Engine::EventSystem>();
        object->AddComponent<Engine::InputModule>();
    }
    _currentEventSystem->sendNavigationEvents = false;
    // Raised last, so listeners already find CurrentEventSystem() set and its navigation events
    // off.
    _onEventSystemReady.Raise();
}

} // namespace Orvane
