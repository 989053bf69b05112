#pragma once

#include "core/Vocabulary.h"
#include "engine/input/KeyCode.h"

/// Where game code reads the player's input. It merges the devices, the player's own key bindings and the on-screen
/// controls. A mobile device heeds only the last, any other only the first two.
namespace Orvane::InputManager {

using Engine::KeyCode;

/// Heeds the on-screen controls instead of the devices, to try them out on a desktop.
inline bool useMobileInputOnNonMobile = false;
/// With the above, heeds the devices as well.
inline bool useNonMobileInput = false;
/// Which on-screen control has taken a pointer, by the pointer's id.
inline OrderedMap<int, Ref<SceneObject>> touchedPointerIds;

bool UseMobileInput();
bool UseNonMobileInput();

/// Whether an on-screen area was dragged in this frame or the last, so that the drag is not taken for a click.
bool IsDraggingMobileInput();
void UpdateMobileInputDragging();

/// `raw` leaves out the easing of keys, and makes an on-screen axis -1, 0 or 1.
float GetAxis(std::string_view name, bool raw);
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);

// The first finger on the screen counts as the mouse and its button 0.
Vector3 MousePosition();
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);

bool HasInputSetting(std::string_view keyName);
/// Whether the test holds for any key that the player has bound to the name.
bool IsKeyFromSettingActivated(std::string_view name, bool (*test)(KeyCode));

// For the on-screen controls. A press is held at once, but reported as going down in the next frame, so that every
// reader sees it whenever in the frame it reads.
void SetButtonDown(std::string_view name);
void SetButtonUp(std::string_view name);
void SetKeyDown(KeyCode key);
void SetKeyUp(KeyCode key);
/// The value stays until it is set again.
void SetAxis(std::string_view name, float value);
inline void SetAxisPositive(std::string_view name) {
    SetAxis(name, 1);
}
inline void SetAxisNegative(std::string_view name) {
    SetAxis(name, -1);
}
inline void SetAxisZero(std::string_view name) {
    SetAxis(name, 0);
}

/// Back to how a process starts.
void Reset();

} // namespace Orvane::InputManager
