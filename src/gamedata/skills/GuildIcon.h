#pragma once

#include "gamedata/BaseGameData.h"

namespace Orvane {

/// A picture that a guild may choose as its emblem.
class GuildIcon : public BaseGameData {};

} // namespace Orvane
