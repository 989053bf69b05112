/*
 * Registers InputBindings, the one type that this function covers.
 */
#include "engine/input/InputTypes.h"

#include "engine/input/InputBindings.h"

namespace Orvane::Engine {

void RegisterInputTypes() {
    Types::Register<InputBindings>();
}

} // namespace Orvane::Engine
