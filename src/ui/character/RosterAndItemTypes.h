#pragma once

namespace Orvane {

/// The screens that make and choose a character, and those of items.
void RegisterRosterAndItemTypes();

} // namespace Orvane
