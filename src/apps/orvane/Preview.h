#pragma once

#include <span>
#include <string>

namespace Orvane {

/// Puts templates into the world, active, and adds what they lack to be seen and tried: a canvas and an event system
/// for a layout, a camera and a sun for anything else. Throws LoadError.
void ShowTemplates(std::span<const std::string> names);

} // namespace Orvane
