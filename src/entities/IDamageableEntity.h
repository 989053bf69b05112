#pragma once

#include "entities/IGameEntity.h"

namespace Orvane {

/// An entity with hit points, or one of its hit boxes.
class IDamageableEntity : public virtual IGameEntity {
public:
    virtual int32_t CurrentHp() const = 0;
    virtual void SetCurrentHp(int32_t value) = 0;
    virtual bool IsImmune() const = 0;
    virtual bool IsInSafeArea() const = 0;
    /// What opponents aim at.
    virtual SceneObject* OpponentAimTransform() const = 0;
    virtual bool CanReceiveDamageFrom(const EntityInfo& instigator) const = 0;

    bool IsDead() const { return CurrentHp() < 1; }
    bool IsHideOrDead() const { return IsDead() || IsHide(); }
};

} // namespace Orvane
