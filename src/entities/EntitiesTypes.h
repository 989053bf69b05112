#pragma once

namespace Orvane {

/// Makes the entities and their components known to content.
void RegisterEntitiesTypes();

/// Clears the process-wide state of `entities`: the memory of the last controller's template.
void ResetEntities();

} // namespace Orvane
