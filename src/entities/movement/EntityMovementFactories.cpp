/*
 * Builds the body and the movement component for a 3D model object. Setup measures the model's
 * meshes, takes the object's scale out of the result and hands a radius and a height to
 * AddMovement, where each factory picks its own set of components. The physics parts are added
 * before the movement component, which can then find them on the object.
 */
#include "entities/movement/EntityMovementFactories.h"

#include "engine/graphics/Drawable.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "entities/movement/CharacterControllerEntityMovement.h"
#include "entities/movement/NavMeshEntityMovement.h"
#include "entities/movement/RigidBodyEntityMovement.h"
#include "gamedata/settings/GameSettings.h"

namespace Orvane {
namespace {

std::optional<Bounds> BoundsOfViews(const SceneObject& object, Engine::Drawable::Kind kind) {
    // Starts empty and not as a default Bounds, which would pull its own position into the box.
    // Empty also tells the caller that there is no view of this kind.
    std::optional<Bounds> bounds;
    for (const Engine::Drawable* view : object.FindAllInChildren<Engine::Drawable>()) {
        if (view->GetKind() != kind)
            continue;
        if (bounds)
            bounds->Encapsulate(view->WorldBounds());
        else
            bounds = view->WorldBounds();
    }
    return bounds;
}

Engine::CapsuleCollider* AddStandingCapsule(SceneObject& object, float radius, float height) {
    auto* capsule = object.AddComponent<Engine::CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    capsule->SetCenter({0, height / 2, 0});
    return capsule;
}

void AddStandingMover(SceneObject& object, float radius, float height) {
    object.AddComponent<Engine::CapsuleMover>()->SetShape(radius, height, {0, height / 2, 0});
}

} // namespace

DimensionType BaseEntityMovementFactory3D::GetDimensionType() const {
    return DimensionType::Dimension3D;
}

IEntityMovementComponent* BaseEntityMovementFactory3D::Setup(SceneObject& object, Bounds& bounds) const {
    using Kind = Engine::Drawable::Kind;
    bounds = BoundsOfViews(object, Kind::SkinnedMesh).value_or(BoundsOfViews(object, Kind::Mesh).value_or(Bounds()));
    const Vector3 scales = object.LocalScale();
    // The largest axis stands for the whole scale, and zero or less skips the division. A world
    // size of (1.2, 3.6, 0.8) at scale 2 becomes (0.6, 1.8, 0.4), which gives radius 0.2, height
    // 1.8 and a capsule centre at 0.9.
    if (const float scale = std::max({scales.x, scales.y, scales.z}); scale > 0)
        bounds = {bounds.center / scale, bounds.size / scale};
    return AddMovement(object, std::min(bounds.size.x, bounds.size.z) / 2, bounds.size.y);
}

IEntityMovementComponent* CharacterControllerEntityMovementFactory::AddMovement(SceneObject& object, float radius,
                                                                                float height) const {
    AddStandingMover(object, radius, height);
    return object.AddComponent<CharacterControllerEntityMovement>();
}

IEntityMovementComponent* NavMeshEntityMovementFactory::AddMovement(SceneObject& object, float radius,
                                                                    float height) const {
    // A trigger blocks nothing, so the capsule can be detected while the agent does the moving.
    AddStandingCapsule(object, radius, height)->SetTrigger(true);
    auto* agent = object.AddComponent<Engine::NavAgent>();
    agent->radius = radius;
    agent->height = height;
    return object.AddComponent<NavMeshEntityMovement>();
}

IEntityMovementComponent* RigidBodyEntityMovementFactory::AddMovement(SceneObject& object, float radius,
                                                                      float height) const {
    object.AddComponent<Engine::RigidBody>();
    AddStandingCapsule(object, radius, height);
    // The mover gets the collider's figures here, because SetUpBody shapes only a mover that it
    // has to add itself.
    AddStandingMover(object, radius, height);
    return object.AddComponent<RigidBodyEntityMovement>();
}

} // namespace Orvane
