#pragma once

#include "gamedata/BaseGameData.h"

namespace Orvane {

/// Groups the playable characters on the creation screen.
class CharacterRace : public BaseGameData {};

} // namespace Orvane
