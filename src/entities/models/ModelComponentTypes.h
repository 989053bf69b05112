#pragma once

namespace Orvane {

/// Makes the entity components that serve a character's model known to content.
void RegisterModelComponentTypes();

} // namespace Orvane
