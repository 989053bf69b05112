#pragma once

#include "entities/movement/IEntityMovement.h"

namespace Orvane::Engine {
class WireReader;
class WireWriter;
} // namespace Orvane::Engine

namespace Orvane {

/// The component that moves an entity, and that fills and reads the movement's share of the entity-state message.
class IEntityMovementComponent : public IEntityMovement {
public:
    /// The entity switches its movement off while it rides a vehicle.
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;

    /// False when there is nothing to report, and nothing was written.
    virtual bool WriteClientState(Engine::WireWriter& writer, bool& shouldSendReliably) = 0;
    virtual bool WriteServerState(Engine::WireWriter& writer, bool& shouldSendReliably) = 0;
    virtual void ReadClientStateAtServer(Engine::WireReader& reader) = 0;
    virtual void ReadServerStateAtClient(Engine::WireReader& reader) = 0;
};

} // namespace Orvane
