#pragma once

namespace Orvane {

/// A component that its entity drives, in place of the engine: see BaseGameEntityComponent.
class IGameEntityComponent {
public:
    virtual ~IGameEntityComponent() = default;

    /// The entity's own switch for it, which has nothing to do with the engine's IsEnabled.
    bool Enabled() const { return _isSwitchedOn; }
    virtual void SetEnabled(bool enabled) = 0;

    virtual void EntityAwake() = 0;
    virtual void EntityStart() = 0;
    virtual void EntityUpdate() = 0;
    virtual void EntityLateUpdate() = 0;
    virtual void EntityOnDestroy() = 0;

protected:
    // Kept here rather than in the implementation: this part of a component is what its entity reaches first in each
    // frame, and the switch is read on every step.
    bool _isSwitchedOn = false;
};

} // namespace Orvane
