#pragma once

#include "entities/ActivatableEntities.h"
#include "entities/IDamageableEntity.h"
#include "gamedata/damage/DamageHit.h"

namespace Orvane::Engine {

class Animated;
class Collider;

} // namespace Orvane::Engine

namespace Orvane {

/// One collider through which damage reaches the DamageableEntity above it. Attacks find hit boxes, not entities, so a
/// hit box also answers for its entity wherever one is expected.
class DamageableHitBox : public Component,
                         public virtual IDamageableEntity,
                         public IActivatableEntity,
                         public IHoldActivatableEntity {
public:
    /// Where the box was at a server timestamp, in the world.
    struct TransformHistory {
        int64_t time = 0;
        Vector3 position;
        Quaternion rotation;
        Bounds bounds;
    };

    HitBoxPosition position = HitBoxPosition::None;
    /// Multiplies the damage of every hit on it.
    float damageRate = 1;

    static void Describe(TypeBuilder<DamageableHitBox>& type);
    /// The box around a box, sphere, circle or capsule, in the space of its own object; none for other colliders.
    static std::optional<Bounds> LocalBoundsOf(const Engine::Collider& collider);

    HitBoxPosition Position() const { return position; }
    float DamageRate() const { return damageRate; }
    /// Null only for a box that has no such entity above it.
    DamageableEntity* GetDamageableEntity() const;
    uint8_t Index() const { return _index; }
    /// Its centre in the world, and its scaled size, which is not turned.
    Bounds GetBounds() const;
    /// The entity calls this when it starts.
    virtual void Setup(uint8_t index);

    /// Does nothing on a client, to the dead, or to an entity that the instigator may not hurt.
    virtual void ReceiveDamage(const DamageHit& hit);
    virtual void ReceiveDamageWithoutConditionCheck(const DamageHit& hit);

    /// Keeps no more than `maxHistorySize` poses.
    void AddTransformHistory(int64_t time, int maxHistorySize);
    /// Between the two recorded poses around `rewindTime`, or between the last one and the present.
    TransformHistory GetTransformHistory(int64_t currentTime, int64_t rewindTime) const;
    void Rewind(int64_t currentTime, int64_t rewindTime);
    void Restore();

    // All of these are its entity's.
    BaseGameEntity* Entity() const override;
    Engine::NetIdentity& Identity() const override;
    SceneObject* EntityTransform() const override;
    void PrepareRelatesData() override {}
    EntityInfo GetInfo() const override;
    bool IsHide() const override;
    int32_t CurrentHp() const override;
    void SetCurrentHp(int32_t value) override;
    bool IsImmune() const override;
    bool IsInSafeArea() const override;
    void SetIsInSafeArea(bool isInSafeArea);
    SceneObject* OpponentAimTransform() const override;
    bool CanReceiveDamageFrom(const EntityInfo& instigator) const override;

    // And these, if it can be activated. Otherwise it is something to attack.
    bool SetAsTargetInOneClick() const override;
    bool NotBeingSelectedOnClick() const override;
    float GetActivatableDistance() const override;
    bool ShouldClearTargetAfterActivated() const override;
    bool ShouldBeAttackTarget() const override;
    bool ShouldNotActivateAfterFollowed() const override;
    bool CanActivate() const override;
    void OnActivate() override;
    bool CanHoldActivate() const override;
    void OnHoldActivate() override;

protected:
    void OnCreate() override;
    void OnParentChanged() override;

private:
    /// Throws when there is none.
    DamageableEntity& Bearer() const;
    TransformHistory PresentPose(int64_t time) const;
    /// In the order in which they were recorded.
    const TransformHistory& HistoryAt(size_t index) const;
    /// Brings up to date the skeleton that the box hangs from, if any.
    void EnsurePose() const;

    mutable Ref<DamageableEntity> _entity;
    uint8_t _index = 0;
    Vector3 _defaultLocalPosition;
    Quaternion _defaultLocalRotation;
    Bounds _localBounds;
    /// Oldest first, from `_oldestHistory` round to the one before it.
    std::vector<TransformHistory> _histories;
    size_t _oldestHistory = 0;
    /// What animates it, on its own object and above, once looked for.
    mutable std::optional<std::vector<Ref<Engine::Animated>>> _animators;
};

} // namespace Orvane
