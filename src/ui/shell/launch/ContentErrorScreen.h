#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// What a player sees when the game's content cannot be loaded: every problem, by file, place in the file and reason,
/// and a way back to the desktop. It is built from the engine's own widgets, since the content's may be what failed.
namespace ContentErrorScreen {

/// Shows the problems over whatever is on the screen, or adds them to the screen that is already shown.
void Show(std::span<const std::string> problems);
/// The problems on the screen; none while it is not shown.
std::vector<std::string> Shown();

} // namespace ContentErrorScreen
} // namespace Orvane
