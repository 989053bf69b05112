#pragma once

namespace Orvane {

/// The screens of NPCs, quests, shops, buildings and the world map.
void RegisterNpcScreenTypes();

} // namespace Orvane
