#pragma once

namespace Orvane::Engine {

/// Makes clips, masks, state machines, their players and glTF files known to content.
void RegisterAnimationTypes();

} // namespace Orvane::Engine
