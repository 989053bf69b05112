#pragma once

#include "core/Vocabulary.h"
#include "entities/IUnHittable.h"

namespace Orvane {

/// Lets attacks and aiming pass through the colliders of its object.
class UnHittable : public Component, public IUnHittable {};

} // namespace Orvane
