#pragma once

#include "core/physics/PhysicFunctions.h"
#include "core/physics/PhysicFunctions2D.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

/// A query context for the game's dimension, with room for all that a pointer can be over.
inline std::unique_ptr<IPhysicFunctions> MakeControllerPhysicFunctions() {
    constexpr int BUFFER_SIZE = 512;
    if (GameInstance::Singleton()->Is2D())
        return std::make_unique<PhysicFunctions2D>(BUFFER_SIZE);
    return std::make_unique<PhysicFunctions>(BUFFER_SIZE);
}

} // namespace Orvane
