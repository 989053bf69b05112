/*
 * Registers the agent and obstacle components in one call to the type registry.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"

namespace Orvane::Engine {

void RegisterNavigationTypes() {
    Types::Register<NavAgent, NavObstacle>();
}

} // namespace Orvane::Engine
