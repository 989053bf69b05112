#pragma once

namespace Orvane::MMO {

/// Lets content name the castle maps, their monsters and the guild war's part of the network manager.
void RegisterGuildWarTypes();

} // namespace Orvane::MMO
