#pragma once

#include "entities/DamageableHitBox.h"

namespace Orvane {

/// A part of a character that can be hit. On a bone, it follows the animation, on a server too.
class CharacterHitBox : public DamageableHitBox {};

} // namespace Orvane
