#pragma once

#include "combat/damage/BaseDamageEntity.h"
#include "engine/physics/Queries.h"

namespace Orvane {

/// The shape that a missile sweeps along its path.
enum class HitDetectionMode { Raycast, SphereCast, BoxCast };

/// Flies straight on, pushed by its body, until it meets a target or an obstacle or has gone its distance.
/// Each peer flies a copy of its own.
class MissileDamageEntity : public BaseDamageEntity {
public:
    HitDetectionMode hitDetectionMode = HitDetectionMode::Raycast;
    float sphereCastRadius = 1;
    Vector3 boxCastSize{1};
    /// The seconds for which it stays after its flight.
    float destroyDelay = 0;
    Event<> onExploded;
    Event<> onDestroy;
    /// With 0 or less it hurts only what it strikes.
    float explodeDistance = 0;

    static void Describe(TypeBuilder<MissileDamageEntity>& type);

    /// With a `lockingTarget`, it passes through every other entity. With no distance and no speed it explodes at once.
    virtual void Setup(const EntityInfo& instigator, const DamageLaunch& launch, float missileDistance,
                       float missileSpeed, DamageableEntity* lockingTarget);

protected:
    /// The most colliders that one sweep reports.
    using SweepHits = std::array<Engine::RaycastHit, 8>;

    void Update() override;
    void FixedUpdate() override;
    void OnPushBack() override;

    virtual void HitDetect();
    virtual void TriggerEnter(SceneObject& other);
    /// The object's hit box, if the missile may hurt it.
    virtual DamageableHitBox* FindTargetHitBox(SceneObject& other, bool checkLockingTarget) const;
    /// Hurts each entity once in a flight.
    virtual bool FindAndApplyDamage(SceneObject& other, bool checkLockingTarget);
    virtual void Explode();
    virtual void ExplodeApplyDamage();

    /// Returns how many of `hits` it filled.
    int Sweep3D(Vector3 from, Vector3 to, LayerMask layers, SweepHits& hits) const;
    /// Hurts what it has struck, if that is a target, and explodes.
    void DealDamage(SceneObject& struck);
    /// Ends the flight, and returns to the pool after `destroyDelay`.
    void EndFlight();
    bool IsDestroying() const { return _destroying; }

private:
    int Sweep2D(Vector2 from, Vector2 to, LayerMask layers, SweepHits& hits) const;
    float CalculateCurrentMoveSpeed(float maxMoveSpeed, float deltaTime);
    void SetSpeed(float speed);

    float _missileSpeed = 0;
    Ref<DamageableEntity> _lockingTarget;
    double _endTime = 0;
    bool _isExploded = false;
    /// True too until it has been set up.
    bool _destroying = true;
    float _lagMoveSpeedRate = 0;
    Vector3 _previousPosition;
    std::vector<uint32_t> _alreadyHitObjects;
};

} // namespace Orvane
