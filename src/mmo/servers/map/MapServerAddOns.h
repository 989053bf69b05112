#pragma once

#include "engine/scene/SceneObject.h"
#include "mmo/servers/config/ServerConfig.h"

namespace Orvane::MMO {

/// Puts beside a map server's network manager, on its scene object and before the manager, what every map server
/// runs with it: the guild war, which comes into play when the map is a castle.
void AddMapServerAddOns(Engine::SceneObject& owner, const ServerSettings& settings);

} // namespace Orvane::MMO
