/*
 * Shows a bound key as text and lets the player replace it. Listen starts the wait, Update looks
 * for a key press on later frames, and InputSettingManager takes the result. _isListening carries
 * the wait between them, and enabling or disabling the component cancels it.
 */
#include "control/settings/KeyBindingSetting.h"

#include <cctype>

#include "control/input/InputSettingManager.h"
#include "engine/base/Enum.h"
#include "engine/input/Input.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

using Engine::KeyCode;

void KeyBindingSetting::Describe(TypeBuilder<KeyBindingSetting>& type) {
    type.Field("keyName", &KeyBindingSetting::keyName);
    type.Field("index", &KeyBindingSetting::index);
    type.Field("textKey", &KeyBindingSetting::textKey);
    type.Field("waitingText", &KeyBindingSetting::waitingText);
    type.Operation("Listen", &KeyBindingSetting::Listen);
}

std::string KeyBindingSetting::KeyText(KeyCode key) {
    if (key == KeyCode::None)
        return "-";
    std::string name = Engine::EnumName(key);
    constexpr std::string_view DIGIT = "Digit";
    if (name.starts_with(DIGIT))
        return name.substr(DIGIT.size());
    // "LeftShift" becomes "Left Shift".
    std::string spaced;
    for (size_t i = 0; i < name.size(); ++i) {
        // A space goes in only where a capital follows a small letter, so a run of capitals stays
        // together. The casts matter because std::isupper and std::islower are undefined for most
        // negative values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
            std::islower(static_cast<unsigned char>(name[i - 1])))
            spaced += ' ';
        spaced += name[i];
    }
    return spaced;
}

void KeyBindingSetting::OnEnable() {
    _isListening = false;
    ShowKey();
}

void KeyBindingSetting::OnDisable() {
    _isListening = false;
}

void KeyBindingSetting::Listen() {
    _isListening = true;
    _listenFrame = Time::FrameCount();
    SetText(textKey, waitingText);
}

void KeyBindingSetting::Update() {
    if (!_isListening || Time::FrameCount() == _listenFrame || !Engine::Input::WasAnyKeyPressed())
        return;
    // Keyboard keys only: the mouse clicks the screen, and the gamepad has its own fixed buttons.
    for (int code = int(KeyCode::A); code <= int(KeyCode::RightCommand); ++code) {
        const auto key = KeyCode(code);
        // If two keys go down in the same frame, the one with the lower code wins. A press that
        // matches no code here leaves the wait running.
        if (!Engine::Input::WasPressed(key))
            continue;
        _isListening = false;
        InputSettingManager* manager = InputSettingManager::Singleton();
        if (key != KeyCode::Escape && manager)
            manager->SetKeySetting(keyName, index, key);
        // Replaces the waiting text, with the old key after Escape.
        ShowKey();
        return;
    }
}

void KeyBindingSetting::ShowKey() const {
    const InputSettingManager* manager = InputSettingManager::Singleton();
    // Without a manager this shows "-".
    SetText(textKey, KeyText(manager ? manager->GetKeySetting(keyName, index) : KeyCode::None));
}

} // namespace Orvane
