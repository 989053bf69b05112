#pragma once

#include "combat/damage/MissileDamageEntity.h"

namespace Orvane {

/// A missile that works out its own path, in small steps and under gravity, such as an arrow. 3D only.
class ProjectileDamageEntity : public MissileDamageEntity {
public:
    Event<> onProjectileDisappear;
    LayerMask hitLayers;
    /// What is seen of it in flight.
    Ref<SceneObject> projectileObject;
    bool hasGravity = false;
    /// Zero means the world's.
    Vector3 customGravity;
    /// Tilts the launch upwards by `angle` degrees.
    bool useAngle = false;
    float angle = 0;
    /// Chooses the speed that lands it on its target at that angle.
    bool recalculateSpeed = false;
    int32_t predictionStepPerFrame = 6;

    /// Shows a new copy of `impactEffect`, instead of that object itself.
    bool instantiateImpact = false;
    Ref<SceneObject> impactEffect;
    bool useNormal = false;
    bool stickToHitObject = false;
    bool instantiateDisappear = false;
    /// Shown when it has gone its distance without hitting anything.
    Ref<SceneObject> disappearEffect;

    static void Describe(TypeBuilder<ProjectileDamageEntity>& type);
    /// The angle is in radians.
    static float LaunchSpeed(float distance, float yOffset, float gravity, float angle);

    void Setup(const EntityInfo& instigator, const DamageLaunch& launch, float missileDistance, float missileSpeed,
               DamageableEntity* lockingTarget) override;

protected:
    void Update() override {}
    void FixedUpdate() override;
    void OnPushBack() override;

private:
    void ResetVisuals();
    void SweepTo(Vector3 from, Vector3 to);
    void Impact(const Engine::RaycastHit& hit);
    void OnHit(const Engine::RaycastHit& hit);
    void ShowImpact(const Engine::RaycastHit& hit);
    void NoImpact();

    float _range = 0;
    Vector3 _initialPosition;
    Vector3 _defaultImpactEffectPosition;
    Vector3 _bulletVelocity;
};

} // namespace Orvane
