#pragma once

namespace Orvane {

/// Joins every add-on to the game. A program calls it once, before it loads anything; add a line to it for yours.
void RegisterAddons();

} // namespace Orvane
