#pragma once

#include "gamedata/BaseGameData.h"

namespace Orvane {

/// A kind of money beside gold.
class Currency : public BaseGameData {};

} // namespace Orvane
