#pragma once

#include "gamedata/BaseGameData.h"

namespace Orvane {

/// A kind of ammunition, which weapon types require and ammunition items supply.
class AmmoType : public BaseGameData {};

} // namespace Orvane
