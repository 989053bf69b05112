#include "ui/shell/panels/UIKeys.h"

#include "control/input/InputManager.h"
#include "engine/widgets/controls/InputField.h"
#include "engine/widgets/events/EventSystem.h"

namespace Orvane {

bool UIKeys::WasButtonPressed(std::string_view name) {
    return InputManager::GetButtonDown(name);
}

bool UIKeys::WasKeyPressed(Engine::KeyCode key) {
    return InputManager::GetKeyDown(key);
}

bool GenericUtils::IsFocusInputField() {
    const Engine::EventSystem* system = Engine::EventSystem::Current();
    const auto* field = system && system->Selected() ? system->Selected()->GetComponent<Engine::InputField>() : nullptr;
    return field && field->IsFocused();
}

} // namespace Orvane
