#pragma once

#include "engine/physics/simulation/Simulation.h"
#include "engine/physics/space/ColliderSpace.h"
#include "engine/scene/World.h"

namespace Orvane::Engine {

// Bodies and colliders are in the world before the components that ask for them are created.
inline constexpr int BODY_ORDER = -30000;
inline constexpr int COLLIDER_ORDER = BODY_ORDER + 1;

/// The 3D and the 2D world, which know nothing of each other.
class PhysicsSystem : public System {
public:
    PhysicsSystem();

    static PhysicsSystem& Get() { return World::GetSystem<PhysicsSystem>(); }

    ColliderSpace& Space(bool is2D) { return _spaces[is2D]; }
    Simulation& SimulationOf(bool is2D) { return _simulations[is2D]; }

    void Run(FramePhase phase) override;

private:
    std::array<ColliderSpace, 2> _spaces;
    std::array<Simulation, 2> _simulations;
};

} // namespace Orvane::Engine
