/*
 * Runs each physics phase by syncing the colliders, stepping the simulation and then handling
 * scenery and triggers, first for 3D and then for 2D.
 */
#include "engine/physics/space/PhysicsSystem.h"

#include "engine/base/Time.h"

namespace Orvane::Engine {

PhysicsSystem::PhysicsSystem()
    : _simulations{Simulation(_spaces[0], MakeBulletSolver()), Simulation(_spaces[1], MakeBox2DSolver())} {}

void PhysicsSystem::Run(FramePhase phase) {
    if (phase != FramePhase::Physics)
        return;
    for (const bool is2D : {false, true}) {
        ColliderSpace& space = Space(is2D);
        space.Sync();
        SimulationOf(is2D).Step(Time::FIXED_DELTA_TIME);
        // Without this second sync, triggers would be tested at the places from before the step.
        space.Sync();
        space.ReviewScenery();
        space.StepTriggers();
    }
}

} // namespace Orvane::Engine
