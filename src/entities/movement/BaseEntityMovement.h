#pragma once

#include "entities/BaseGameEntity.h"
#include "entities/BaseGameEntityComponent.h"
#include "entities/movement/IEntityMovementComponent.h"
#include "entities/movement/protocol/MovementProtocol.h"

namespace Orvane {

/// What every movement component shares: the exchange with the other peers. A kind of movement supplies how the entity
/// moves, and what it makes of each report that the protocol has accepted.
class BaseEntityMovement : public BaseNetworkedGameEntityComponent<BaseGameEntity>,
                           public IEntityMovementComponent,
                           public MovementProtocolSettings {
    using EntityComponent = BaseNetworkedGameEntityComponent<BaseGameEntity>;

public:
    static void Describe(TypeBuilder<BaseEntityMovement>& type);

    BaseGameEntity* Entity() const override { return EntityComponent::Entity(); }
    bool Enabled() const override { return EntityComponent::Enabled(); }
    void SetEnabled(bool enabled) override { EntityComponent::SetEnabled(enabled); }

    void EntityAwake() override;
    void EntityStart() override { Protocol().NoteStart(); }

    bool CanPredictMovement() const { return Protocol().CanPredictMovement(); }
    MovementState GetMovementState() const override { return Protocol().published.movementState; }
    ExtraMovementState GetExtraMovementState() const override { return Protocol().published.extraMovementState; }
    void SetExtraMovementState(ExtraMovementState extraMovementState) override;
    Vector2 Direction2D() const override { return {0, -1}; }
    void SetDirection2D(Vector2 direction) override {}
    void Teleport(Vector3 position, Quaternion rotation, bool stillMoveAfterTeleport) override;

    bool WriteClientState(Engine::WireWriter& writer, bool& shouldSendReliably) override;
    bool WriteServerState(Engine::WireWriter& writer, bool& shouldSendReliably) override;
    void ReadClientStateAtServer(Engine::WireReader& reader) override;
    void ReadServerStateAtClient(Engine::WireReader& reader) override;

protected:
    /// From the entity's creation on.
    MovementProtocol& Protocol() { return _protocol.value(); }
    const MovementProtocol& Protocol() const { return _protocol.value(); }

    virtual bool Is2D() const { return false; }
    virtual std::string_view LogTag() const = 0;

    /// Puts the entity at the destination, on the server and on every client.
    virtual void OnTeleport(Vector3 position, float yAngle, bool stillMoveAfterTeleport) = 0;
    /// On a client: glides to the position, or jumps there when it is beyond gliding.
    virtual void ApplyServerTransform(const SyncTransformMessage& message) = 0;
    virtual void ReadSyncTransformAtServer(const SyncTransformMessage& message) = 0;
    virtual void ReadMovementInputAtServer(const MovementInputMessage& message) = 0;

    /// Stands the object upright with this heading.
    void SetYaw(float yAngle);
    /// For a movement that places its object itself, which a body there would fight.
    void MakeRigidBodyKinematic();

private:
    std::optional<MovementProtocol> _protocol;
};

} // namespace Orvane
