#pragma once

#include "gamedata/BaseGameData.h"

namespace Orvane {

/// A kind of vehicle, which skills and riding animations name.
class VehicleType : public BaseGameData {};

} // namespace Orvane
