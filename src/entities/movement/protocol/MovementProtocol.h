#pragma once

#include <string_view>

#include "engine/net/NetBasics.h"
#include "entities/movement/protocol/EntityMovementFunctions.h"

namespace Orvane {

/// Who decides where a client's entity is.
enum class MovementSecure : int32_t {
    /// The owner moves it and reports its position, which a dedicated server checks against its speed.
    NotSecure,
    /// The owner predicts and reports only its input; the server moves the entity.
    ServerAuthoritative,
};

/// The settings of every kind of movement. Client and server must have the same.
struct MovementProtocolSettings {
    MovementSecure movementSecure = MovementSecure::NotSecure;
    /// From this distance a client jumps to the server's position instead of gliding there.
    float snapThreshold = 5;
};

/// One entity's side of the exchange of movement: what it reports and when, and which reports it believes.
///
/// A teleport is a handshake. The server's next state carries IsTeleport, and it ignores the owner until a report comes
/// back with IsTeleport too, since all before that were made at the old place.
class MovementProtocol {
public:
    /// How far, in milliseconds, a report's clock may be from the server's.
    static constexpr int64_t LAG_BUFFER = 2'000'000;
    /// A reported position that is no farther away than this is not worth walking to.
    static constexpr float MIN_GLIDE_DISTANCE = 0.01f;

    /// How the entity is moving, as everyone else sees it.
    MovementReport published;
    ExtraMovementState wantedExtraMovementState = ExtraMovementState::None;
    PendingMovementInput currentInput;

    MovementProtocol(BaseGameEntity& entity, const MovementProtocolSettings& settings, bool is2D)
        : _entity(entity), _settings(settings), _is2D(is2D) {}

    bool IsServerAuthoritative() const { return _settings.movementSecure == MovementSecure::ServerAuthoritative; }
    /// Whether this peer works out the entity's movement, instead of following reports of it.
    bool CanPredictMovement() const;
    /// Whether orders to move are taken here and now.
    bool CanSteer() const;
    /// Whether only its owner's reports move the entity here: on a dedicated server, what a trusted client drives.
    bool FollowsOwnerReports() const;
    /// Whether a position from the server is too far away to glide to.
    bool IsBeyondGliding(Engine::Vector3 position) const;
    /// Whether this client puts the entity where the server says, once that is beyond gliding.
    bool ObeysSnap() const;

    /// Publishes these flags, and the wanted extra state if they allow it.
    void Publish(MovementState movementState);
    void PublishReported(const MovementMessage& message);
    /// Notes where the owner is going: to a destination, or by keys to a predicted position.
    void NoteMove(Engine::Vector3 position, bool isKeyMovement);
    void NoteStop();
    void NoteJump() { _sendingJump = true; }
    /// Whether a jump was reported since the last call.
    bool TakeAcceptedJump() { return std::exchange(_acceptedJump, false); }
    void NoteStart() { _isClientConfirmingTeleport = true; }

    /// Announces a teleport, which the caller then makes. False, with a warning under `logTag`, on a client. An
    /// object that is not spawned yet is only placed: its spawning tells where it is.
    bool BeginTeleport(std::string_view logTag, Engine::Vector3 position, bool stillMoveAfterTeleport);

    bool WriteClientState(Engine::WireWriter& writer, bool& shouldSendReliably);
    /// Called once a tick: where the entity is, whether or not it has moved.
    void WriteServerState(Engine::WireWriter& writer, bool& shouldSendReliably);

    // Each reads one payload, and returns it unless it is to be dropped.
    std::optional<SyncTransformMessage> AcceptServerTransform(Engine::WireReader& reader);
    std::optional<SyncTransformMessage> AcceptClientTransform(Engine::WireReader& reader);
    /// Also takes the input's extra state as the wanted one.
    std::optional<MovementInputMessage> AcceptClientInput(Engine::WireReader& reader);

    /// The time that the owner has had to move in since its last report was checked, with a round trip's grace.
    float TakeSecondsToValidate(int64_t timestamp);

private:
    /// Sets IsJump and IsTeleport as they are due, and returns whether either is.
    bool MarkEvents(MovementState& movementState, bool isTeleport) const;
    bool WriteInput(Engine::WireWriter& writer, bool& shouldSendReliably);
    SyncTransformMessage ReadTransform(Engine::WireReader& reader) const;
    bool PassesServerGates(const MovementMessage& message);
    bool AcceptInOrder(const MovementMessage& message);

    BaseGameEntity& _entity;
    MovementProtocolSettings _settings;
    bool _is2D;

    PendingMovementInput _oldInput;
    int64_t _acceptedPositionTimestamp = 0;
    int64_t _lastServerValidateTime = 0;
    bool _sendingJump = false;
    bool _acceptedJump = false;
    bool _isTeleporting = false;
    bool _stillMoveAfterTeleport = false;
    /// The owner whose confirmation the server is waiting for.
    std::optional<Engine::ConnectionId> _serverWaitingTeleportConfirm;
    bool _isClientConfirmingTeleport = false;
};

} // namespace Orvane
