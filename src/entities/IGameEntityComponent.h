#pragma once

namespace Orvane {

/// A component that its entity drives, in place of the engine: see BaseGameEntityComponent.
class IGameEntityComponent {
public:
    virtual ~IGameEntityComponent() = default;

    /// The entity's own switch for it, which has nothing to do with the engine's IsEnabled.
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;

    virtual void EntityAwake() = 0;
    virtual void EntityStart() = 0;
    virtual void EntityUpdate() = 0;
    virtual void EntityLateUpdate() = 0;
    virtual void EntityOnDestroy() = 0;
};

} // namespace Orvane
