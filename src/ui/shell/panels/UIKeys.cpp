#include "ui/shell/panels/UIKeys.h"

#include "engine/input/Input.h"
#include "engine/widgets/controls/InputField.h"
#include "engine/widgets/events/EventSystem.h"

namespace Orvane {

bool UIKeys::WasButtonPressed(std::string_view name) {
    return Engine::Input::WasButtonPressed(name);
}

bool UIKeys::WasKeyPressed(Engine::KeyCode key) {
    return Engine::Input::WasPressed(key);
}

bool GenericUtils::IsFocusInputField() {
    const Engine::EventSystem* system = Engine::EventSystem::Current();
    const auto* field = system && system->Selected() ? system->Selected()->GetComponent<Engine::InputField>() : nullptr;
    return field && field->IsFocused();
}

} // namespace Orvane
