#pragma once

namespace Orvane::MMO {

/// Lets content and code make the server processes' components: the central, map-spawn and server-instance ones.
void RegisterServerTypes();

} // namespace Orvane::MMO
