#pragma once

#include "engine/base/Math.h"

namespace Orvane {

/// A position or Euler angles in saved data.
using Vec3 = Engine::Vector3;

} // namespace Orvane
