#pragma once

#include "engine/input/KeyCode.h"

#include <string_view>

namespace Orvane {

/// The one place where panels read the player's buttons and keys.
namespace UIKeys {

/// An empty name is never pressed.
bool WasButtonPressed(std::string_view name);
bool WasKeyPressed(Engine::KeyCode key);

} // namespace UIKeys

namespace GenericUtils {

/// Whether the player is typing into a text field, when keys must not work as shortcuts.
bool IsFocusInputField();

} // namespace GenericUtils

} // namespace Orvane
