#pragma once

namespace Orvane::MMO {

/// Lets content name a device's way into online play: its client instance and the servers that it lists.
void RegisterClientTypes();

} // namespace Orvane::MMO
