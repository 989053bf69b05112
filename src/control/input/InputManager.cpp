/*
 * Answers input queries from the sources that count at the moment: the engine's devices, the keys
 * bound in the settings and the state fed by on-screen controls. UseMobileInput and
 * UseNonMobileInput decide between devices and controls, and the Set functions write the records
 * that later queries read. Key and button queries pass a device test and its on-screen counterpart
 * to ReadKey or ReadButton, and a button also tries its bound keys through the key queries. The
 * mouse queries merge in a finger without asking either switch.
 */
#include "control/input/InputManager.h"

#include "control/input/InputSettingManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Application.h"

namespace Orvane::InputManager {
namespace {

namespace Input = Engine::Input;

/// A button or a key that an on-screen control works.
class SimulateButton {
public:
    bool Pressed() const { return _isPressed; }
    // A press in frame 10 is reported in frame 11 alone. If the release also falls in frame 10,
    // frame 11 reports both down and up, though Pressed is already false.
    bool ButtonDown() const { return Time::FrameCount() == _lastPressedFrame + 1; }
    bool ButtonUp() const { return Time::FrameCount() == _releasedFrame + 1; }

    void Press() {
        // Repeated presses while held keep the first frame, so a control may call this continually
        // without causing new down events.
        if (!std::exchange(_isPressed, true))
            _lastPressedFrame = Time::FrameCount();
    }
    void Release() {
        _isPressed = false;
        _releasedFrame = Time::FrameCount();
    }

private:
    // Must stay below -1, because frame NEVER + 1 would otherwise be a real one and report a press
    // that never was.
    static constexpr int64_t NEVER = -5;

    bool _isPressed = false;
    int64_t _lastPressedFrame = NEVER;
    int64_t _releasedFrame = NEVER;
};

/// Everything that the on-screen controls have fed.
struct Simulated {
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, SimulateButton, std::less<>> buttons;
    std::map<KeyCode, SimulateButton> keys;
    std::map<std::string, float, std::less<>> axes;
    int64_t lastDragFrame = 0;
} simulated;

using SimulatedTest = bool (SimulateButton::*)() const;

bool IsSimulated(const auto& records, const auto& key, SimulatedTest test) {
    const auto record = records.find(key);
    return UseMobileInput() && record != records.end() && (record->second.*test)();
}

bool ReadKey(KeyCode key, bool (*onDevice)(KeyCode), SimulatedTest onScreen) {
    return (UseNonMobileInput() && onDevice(key)) || IsSimulated(simulated.keys, key, onScreen);
}

bool ReadButton(std::string_view name, bool (*onDevice)(std::string_view), SimulatedTest onScreen,
                bool (*byKey)(KeyCode)) {
    // An empty name means no button and is false before any source is asked. The three tests must
    // ask for the same phase, such as down, or one source would answer a different question.
    return !name.empty() && ((UseNonMobileInput() && onDevice(name)) ||
                             IsSimulated(simulated.buttons, name, onScreen) || IsKeyFromSettingActivated(name, byKey));
}

/// The finger that stands for the mouse.
const Engine::Touch* FirstFinger() {
    const auto finger = std::ranges::find(Input::Touches(), 0, &Engine::Touch::id);
    return finger != Input::Touches().end() ? &*finger : nullptr;
}

std::optional<Engine::TouchPhase> FingerPhaseAs(int button) {
    // Other buttons have no finger and give nullopt, which compares unequal to any phase in the
    // queries below.
    const Engine::Touch* finger = button == 0 ? FirstFinger() : nullptr;
    return finger ? std::optional(finger->phase) : std::nullopt;
}

} // namespace

bool UseMobileInput() {
    return Engine::Application::IsMobile() || useMobileInputOnNonMobile;
}

bool UseNonMobileInput() {
    // On a desktop the devices drop out in one case: useMobileInputOnNonMobile is set and
    // useNonMobileInput is not.
    return !Engine::Application::IsMobile() && (!useMobileInputOnNonMobile || useNonMobileInput);
}

bool IsDraggingMobileInput() {
    return Time::FrameCount() - simulated.lastDragFrame < 2;
}

void UpdateMobileInputDragging() {
    simulated.lastDragFrame = Time::FrameCount();
}

float GetAxis(std::string_view name, bool raw) {
    if (UseNonMobileInput()) {
        // A device at rest falls through to the on-screen axis, so with both active the device
        // wins only while it is moved.
        if (const float value = raw ? Input::RawAxis(name) : Input::Axis(name); std::abs(value) > 1e-5f)
            return value;
    }
    const auto axis = simulated.axes.find(name);
    if (!UseMobileInput() || axis == simulated.axes.end())
        return 0;
    // The sign turns -0.3 into -1 and leaves 0 at 0.
    return raw ? glm::sign(axis->second) : axis->second;
}

bool GetKey(KeyCode key) {
    return ReadKey(key, Input::IsHeld, &SimulateButton::Pressed);
}

bool GetKeyDown(KeyCode key) {
    return ReadKey(key, Input::WasPressed, &SimulateButton::ButtonDown);
}

bool GetKeyUp(KeyCode key) {
    return ReadKey(key, Input::WasReleased, &SimulateButton::ButtonUp);
}

bool GetButton(std::string_view name) {
    return ReadButton(name, Input::IsButtonHeld, &SimulateButton::Pressed, GetKey);
}

bool GetButtonDown(std::string_view name) {
    return ReadButton(name, Input::WasButtonPressed, &SimulateButton::ButtonDown, GetKeyDown);
}

bool GetButtonUp(std::string_view name) {
    return ReadButton(name, Input::WasButtonReleased, &SimulateButton::ButtonUp, GetKeyUp);
}

Vector3 MousePosition() {
    const Engine::Touch* finger = FirstFinger();
    return {finger ? finger->position : Input::MousePosition(), 0};
}

bool GetMouseButton(int button) {
    const std::optional<Engine::TouchPhase> phase = FingerPhaseAs(button);
    // A cancelled touch stops being held here, but GetMouseButtonUp reports only one that ended.
    return Input::IsHeld(Engine::MouseButtonKey(button)) ||
           (phase && phase != Engine::TouchPhase::Ended && phase != Engine::TouchPhase::Canceled);
}

bool GetMouseButtonDown(int button) {
    return Input::WasPressed(Engine::MouseButtonKey(button)) || FingerPhaseAs(button) == Engine::TouchPhase::Began;
}

bool GetMouseButtonUp(int button) {
    return Input::WasReleased(Engine::MouseButtonKey(button)) || FingerPhaseAs(button) == Engine::TouchPhase::Ended;
}

bool HasInputSetting(std::string_view keyName) {
    const InputSettingManager* manager = InputSettingManager::Singleton();
    return manager && !keyName.empty() && manager->Settings().contains(keyName);
}

bool IsKeyFromSettingActivated(std::string_view name, bool (*test)(KeyCode)) {
    // HasInputSetting must come first: it rules out a null manager and an absent name, either of
    // which would make the lookup below invalid.
    return HasInputSetting(name) &&
           std::ranges::any_of(InputSettingManager::Singleton()->Settings().find(name)->second, test);
}

void SetButtonDown(std::string_view name) {
    simulated.buttons[std::string(name)].Press();
}

void SetButtonUp(std::string_view name) {
    simulated.buttons[std::string(name)].Release();
}

void SetKeyDown(KeyCode key) {
    simulated.keys[key].Press();
}

void SetKeyUp(KeyCode key) {
    simulated.keys[key].Release();
}

void SetAxis(std::string_view name, float value) {
    simulated.axes[std::string(name)] = value;
}

void Reset() {
    // Clears the fed state in one go; the switches and the pointer map live outside it and need
    // their own lines.
    simulated = {};
    useMobileInputOnNonMobile = false;
    useNonMobileInput = false;
    touchedPointerIds.clear();
}

} // namespace Orvane::InputManager
