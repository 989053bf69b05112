#pragma once

#include "entities/ITargetableEntity.h"

// What the local player can do with a target. The controllers ask these, on the client.

namespace Orvane {

/// What every kind of activation shares.
class IBaseActivatableEntity : public virtual ITargetableEntity {
public:
    virtual float GetActivatableDistance() const = 0;
    virtual bool ShouldClearTargetAfterActivated() const = 0;
};

/// Something that is used with a press, such as an NPC or a door.
class IActivatableEntity : public virtual IBaseActivatableEntity {
public:
    /// A click attacks it instead.
    virtual bool ShouldBeAttackTarget() const = 0;
    /// Walking up to it does not yet use it.
    virtual bool ShouldNotActivateAfterFollowed() const = 0;
    virtual bool CanActivate() const = 0;
    virtual void OnActivate() = 0;
};

/// Something that is used by holding the button down.
class IHoldActivatableEntity : public virtual IBaseActivatableEntity {
public:
    virtual bool CanHoldActivate() const = 0;
    virtual void OnHoldActivate() = 0;
};

/// Something that is picked up.
class IPickupActivatableEntity : public virtual IBaseActivatableEntity {
public:
    virtual bool CanPickupActivate() const = 0;
    virtual void OnPickupActivate() = 0;
};

} // namespace Orvane
