#pragma once

#include "engine/widgets/layout/Widget.h"

namespace Orvane::Engine {

/// Hides, from the eye and from the pointer, whatever of its children lies outside its rectangle.
class ClipArea : public Widget {};

} // namespace Orvane::Engine
