#include "ui/shell/navigation/UISendNavigationSetup.h"

#include "engine/widgets/events/EventSystem.h"

namespace Orvane {

void UISendNavigationSetup::UpdateSendNavigationEvents() {
    Engine::EventSystem* system = Engine::EventSystem::Current();
    if (!system) {
        _cannotFindEventSystem = true;
        return;
    }
    std::erase_if(_enabledComponents, [](const SceneObject* object) { return !object; });
    system->sendNavigationEvents = !_enabledComponents.empty();
}

void UISendNavigationSetup::OnEnable() {
    _enabledComponents.emplace_back(&Owner());
    UpdateSendNavigationEvents();
}

void UISendNavigationSetup::OnDisable() {
    if (const int index = IndexOf(_enabledComponents, &Owner()); index >= 0)
        _enabledComponents.erase(_enabledComponents.begin() + index);
    UpdateSendNavigationEvents();
}

void UISendNavigationSetup::Update() {
    if (_cannotFindEventSystem)
        UpdateSendNavigationEvents();
}

} // namespace Orvane
