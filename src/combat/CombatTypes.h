#pragma once

namespace Orvane {

/// Lets content name the gameplay rules, the action components, hit boxes, damage entities and effects.
void RegisterCombatTypes();

} // namespace Orvane
