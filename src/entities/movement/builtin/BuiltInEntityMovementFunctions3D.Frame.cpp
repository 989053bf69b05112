/*
 * Carries out one frame of movement. UpdateMovement senses water and ground, picks a direction,
 * and lets the vertical, walking, pausing and swimming steps fill in a shared Frame, whose
 * velocity finally moves the body. UpdateRotation then turns the body, and AfterMovementUpdate
 * turns the outcome into the published state. Countdowns, the airborne time and the previous flags
 * carry over from frame to frame, so the steps depend on their order.
 */
#include "entities/movement/builtin/BuiltInEntityMovementFunctions3D.h"

#include "engine/physics/Collider.h"
#include "entities/BaseGameEntity.h"
#include "entities/movement/Ground.h"
#include "models/GameEntityModel.h"
#include "models/ModelCapabilities.h"

namespace Orvane {
namespace {

constexpr float CLIENT_TARGET_TOLERANCE = 0.01f;
// Measured from the forward direction: a sidestep at 90 degrees keeps full speed, a backward
// diagonal at 135 is slowed.
constexpr float BACKWARD_ANGLE = 120;
constexpr float MIN_SWIM_SPEED = 0.01f;

} // namespace

void BuiltInEntityMovementFunctions3D::UpdateMovement(float deltaTime) {
    // Later steps divide distances by the frame time, so a frame without duration must not get
    // that far.
    if (deltaTime <= 0)
        return;
    Frame frame{deltaTime, _entity.Owner().Position()};
    SenseSurroundings(frame);
    ChooseDirection(frame);
    if (_entity.IsOwnerClientOrOwnedByServer() && _entity.CanTurn())
        _yaw.FaceAlong(_moveDirection);

    // One who cannot move also loses a jump that was waiting for its force, so it does not go off
    // once movement is allowed again.
    if (!_entity.CanMove()) {
        _isJumping = false;
        _applyJumpForceCountDown.reset();
        _moveDirection = {};
    }
    _isJumping = _isJumping && _entity.CanJump();
    // While a jump waits for its force the body gets no speed of its own along the ground.
    frame.maxSpeed = _applyJumpForceCountDown ? 0 : GetHorizontalMoveSpeed();

    UpdateVerticalVelocity(deltaTime);
    Walk(frame);
    if (_entity.IsOwnerClientOrOwnedByServer())
        UpdatePause(frame);
    // Swimming sets its own vertical speed from the depth, so the falling speed is used only out
    // of the water.
    if (_isUnderWater)
        Swim(frame);
    else
        frame.velocity.y = _verticalVelocity;
    if (IsMovedByAnimation(frame.isAirborne))
        frame.velocity.x = frame.velocity.z = 0;
    // Moved on from where its owner put it, out of a neighbour it stands in, along with what it stands on or by its
    // fall, the entity would stand where its owner never had it, and the server would tell that place to the others
    // and store it; the owner's next report puts it back.
    if (!_protocol.FollowsOwnerReports())
        _entityMovement.Move((frame.velocity + TakeGroundVelocity(deltaTime)) * deltaTime);

    SetInputRotation(_entity, _protocol.currentInput, _entity.Owner().Rotation());
    // A jump request lasts for one update; one that could not start now is not saved for later.
    _isJumping = false;
}

// With the water's top at 10, a body 2 high and a threshold of 0.75, the body counts as under
// water while its lowest point is at 8.5 or below.
bool BuiltInEntityMovementFunctions3D::WaterCheck() const {
    // A floating body rests exactly on the threshold, where rounding must not make it drop in and out of the water.
    constexpr float TOLERANCE = 1e-3f;
    if (!_waterCollider)
        return false;
    const Bounds body = _entityMovement.GetBounds();
    return _waterCollider->GetBounds().Max().y - body.Min().y + TOLERANCE >= body.size.y * settings.underWaterThreshold;
}

void BuiltInEntityMovementFunctions3D::SenseSurroundings(Frame& frame) {
    _isUnderWater = WaterCheck();
    _isGrounded = _entityMovement.GroundCheck();
    // The time before this frame is compared, so a gap in the ground shorter than the delay, as on
    // a step, does not count as airborne.
    frame.isAirborne = !_isGrounded && !_isUnderWater && _airborneElapsed >= settings.airborneDelay;
    _airborneElapsed = _isGrounded ? 0 : _airborneElapsed + frame.deltaTime;
}

// A path goes before a reported target, and that before the input direction. The target is copied
// into the frame, so it stays usable after its source is popped or reset.
void BuiltInEntityMovementFunctions3D::ChooseDirection(Frame& frame) {
    bool hasArrived = false;
    if (HasNavPaths()) {
        frame.target = _navPaths.front();
        _tempMovementState |= MovementState::Forward;
        // The corner just reached still gives this frame's direction, and the next one takes over
        // in the following frame. Only the last corner counts as an arrival.
        if (GroundDistance(frame.position, *frame.target) < settings.stoppingDistance)
            _navPaths.pop_front();
        hasArrived = !HasNavPaths();
    } else if (_clientTargetPosition) {
        frame.target = _clientTargetPosition;
        hasArrived = Math::Distance(frame.position, *frame.target) < CLIENT_TARGET_TOLERANCE;
        if (hasArrived)
            _clientTargetPosition.reset();
    }

    if (hasArrived)
        StopMoveFunction();
    _moveDirection =
        hasArrived ? Vector3() : Math::Normalize(frame.target ? *frame.target - frame.position : _inputDirection);
}

void BuiltInEntityMovementFunctions3D::UpdateVerticalVelocity(float deltaTime) {
    if (_isGrounded || _isUnderWater || settings.useRootMotionForFall)
        _verticalVelocity = 0;
    else
        _verticalVelocity = std::max(_verticalVelocity - settings.gravity * deltaTime, -settings.maxFallVelocity);

    // An accepted jump from the protocol starts without the checks for ground and pause, which
    // apply to a local request.
    if (_protocol.TakeAcceptedJump() || (_isGrounded && _pauseMovementCountDown <= 0 && _isJumping))
        StartJump();
    // The countdown runs in the frame that sets it, so a delay of 0 applies the force at once.
    if (_applyJumpForceCountDown && (*_applyJumpForceCountDown -= deltaTime) <= 0) {
        _applyJumpForceCountDown.reset();
        // Otherwise TakeGroundVelocity would still press the body down in the frame in which it
        // takes off.
        _isGrounded = false;
        if (!settings.useRootMotionForJump)
            _verticalVelocity = CalculateJumpVerticalSpeed();
        _entityMovement.OnJumpForceApplied();
    }
}

void BuiltInEntityMovementFunctions3D::StartJump() {
    _protocol.NoteJump();
    // The grace period is used up in advance, so a body that is off the ground in the next frame
    // counts as airborne right away.
    _airborneElapsed = settings.airborneDelay;
    _entity.PlayJumpAnimation();
    _applyJumpForceCountDown = JumpForceDelay();
}

float BuiltInEntityMovementFunctions3D::JumpForceDelay() const {
    if (settings.applyJumpForceMode == ApplyJumpForceMode::ApplyAfterFixedDuration)
        return settings.applyJumpForceFixedDuration;
    auto* model = Cast<IJumppableModel>(_entity.Model());
    // Without a model that can tell its jump duration, the force is applied without delay.
    const bool waitsForModel = model && settings.applyJumpForceMode == ApplyJumpForceMode::ApplyAfterJumpDuration;
    return waitsForModel ? model->GetJumpAnimationDuration() : 0;
}

void BuiltInEntityMovementFunctions3D::Walk(Frame& frame) {
    // Cleared on the ground and set again below if the body walks, so at take-off it holds the
    // velocity of the last frame before.
    if (!frame.isAirborne)
        _velocityBeforeAirborne = {};
    const bool isCoasting =
        frame.isAirborne && settings.doNotChangeVelocityWhileAirborne && _entity.IsOwnerClientOrOwnedByServer();
    // A coasting body gets no new velocity here; UpdatePause gives it the stored one.
    if (_pauseMovementCountDown > 0 || _moveDirection == Vector3() || isCoasting)
        return;

    const Vector3 heading = Math::Normalize(OverGround(_moveDirection));
    if (Math::Angle(heading, _entity.Owner().Forward()) > BACKWARD_ANGLE)
        frame.maxSpeed *= settings.backwardMoveSpeedRate;
    _currentMoveSpeed = _speedRamp.CalculateCurrentMoveSpeed(_entity, _protocol, frame.maxSpeed, frame.deltaTime);
    const Vector3 predicted = frame.position + heading * _currentMoveSpeed * frame.deltaTime;

    // Over the ground, or a target at another height would be overshot back and forth for ever.
    if (frame.target)
        _currentMoveSpeed =
            std::min(_currentMoveSpeed, GroundDistance(frame.position, *frame.target) / frame.deltaTime);
    // A target 0.05 away in a frame of 0.02 s limits the speed to 2.5, which ends the step on the
    // target.
    frame.velocity = _velocityBeforeAirborne = heading * _currentMoveSpeed;

    SetInputMovementState(_entity, _protocol.currentInput, _tempMovementState);
    // On a path the current corner is reported, otherwise the place that this step should reach.
    _protocol.NoteMove(HasNavPaths() ? *frame.target : predicted, !HasNavPaths());
}

// Walk has already run, so a pause that begins here holds the body from the next frame on. The
// previous flags are exchanged before the branches, so one landing or one change of crawling
// starts its pause once.
void BuiltInEntityMovementFunctions3D::UpdatePause(Frame& frame) {
    const bool wasAirborne = std::exchange(_previouslyAirborne, frame.isAirborne);
    const bool isCrawling = _protocol.wantedExtraMovementState == ExtraMovementState::IsCrawling;
    const bool wasCrawling = std::exchange(_previouslyCrawling, isCrawling);
    if (_isGrounded && wasAirborne) {
        _pauseMovementCountDown = settings.landedPauseMovementDuration;
    } else if (_isGrounded && isCrawling != wasCrawling) {
        _pauseMovementCountDown =
            isCrawling ? settings.beforeCrawlingPauseMovementDuration : settings.afterCrawlingPauseMovementDuration;
    } else if (frame.isAirborne && settings.doNotChangeVelocityWhileAirborne) {
        frame.velocity = _velocityBeforeAirborne;
    } else if (_pauseMovementCountDown > 0) {
        // The last branch, so the frame that sets a pause does not shorten it.
        _pauseMovementCountDown -= frame.deltaTime;
    }
}

// Needs a water collider, which holds because WaterCheck has just found one when _isUnderWater is
// set.
void BuiltInEntityMovementFunctions3D::Swim(Frame& frame) {
    _currentMoveSpeed = _speedRamp.CalculateCurrentMoveSpeed(_entity, _protocol, frame.maxSpeed, frame.deltaTime);
    if (settings.autoSwimToSurface)
        _moveDirection.y = 1;
    if (_moveDirection.y == 0)
        return;

    // The height at which the body floats: a surface at 10, a height of 2 and a threshold of 0.75
    // give 8.5. From 8.4, a rise of 0.2 in a frame of 0.02 s is cut to 0.1, so the speed becomes
    // 5.
    const float floatingHeight =
        _waterCollider->GetBounds().Max().y - _entityMovement.GetBounds().size.y * settings.underWaterThreshold;
    const float toSurface = std::max(floatingHeight - frame.position.y, 0.0f);
    const float rise = _moveDirection.y * _currentMoveSpeed * frame.deltaTime;
    // Only the way up ends at the surface: one who floats there must still be able to dive.
    if (rise >= toSurface)
        _currentMoveSpeed = toSurface / frame.deltaTime;
    // A floating body stops rising, and without a horizontal direction it then counts as not
    // moving when the state is published.
    if (_currentMoveSpeed < MIN_SWIM_SPEED)
        _moveDirection.y = 0;
    frame.velocity.y = _currentMoveSpeed * _moveDirection.y;
    if (!HasNavPaths())
        SetInputYPosition(_entity, _protocol.currentInput, frame.position.y + rise);
}

bool BuiltInEntityMovementFunctions3D::IsMovedByAnimation(bool isAirborne) const {
    // The air setting replaces the one for normal movement, while the one for water comes on top
    // of it.
    return (isAirborne ? settings.useRootMotionForAirMovement : settings.useRootMotionForMovement) ||
           (_isUnderWater && settings.useRootMotionUnderWater);
}

Vector3 BuiltInEntityMovementFunctions3D::TakeGroundVelocity(float deltaTime) {
    if (_isUnderWater)
        return {};
    Vector3 velocity;
    if (_groundedTransform) {
        const Vector3 platform = _groundedTransform->Position();
        // The stored position is replaced in the same step, so each stretch of the platform's way
        // is added once. A platform that went 0.1 in 0.02 s gives 5.
        velocity = (platform - std::exchange(_previousPlatformPosition, platform)) / deltaTime;
    }
    // The push keeps the body on the ground; it is left out when a rising platform already carries
    // the body up.
    if (_isGrounded && velocity.y <= 0)
        velocity.y -= settings.stickGroundForce;
    return velocity;
}

void BuiltInEntityMovementFunctions3D::UpdateRotation(float deltaTime) {
    _yaw.Update(deltaTime);
    _entityMovement.RotateY(_yaw.Angle());
}

void BuiltInEntityMovementFunctions3D::AfterMovementUpdate() {
    // A peer that does not predict keeps the published state, and adds only the forward flag while
    // it walks a path.
    if (!_protocol.CanPredictMovement()) {
        if (HasNavPaths())
            _protocol.published.movementState |= MovementState::Forward;
        return;
    }

    // Along a path the flags are never given anew, so last frame's surroundings must not linger in them.
    MovementState state = _moveDirection != Vector3() ? _tempMovementState : MovementState::None;
    state &= ~(MovementState::IsUnderWater | MovementState::IsGrounded);
    if (_isUnderWater)
        state |= MovementState::IsUnderWater;
    // Within the grace period the body is still shown as grounded, so a small step does not start
    // a falling animation.
    if (_isGrounded || _airborneElapsed < settings.airborneDelay)
        state |= MovementState::IsGrounded;
    _tempMovementState = state;

    // During a pause the model stands, instead of running on the spot.
    _protocol.Publish(_pauseMovementCountDown > 0 ? state & ~DIRECTION_MOVEMENT_STATES : state);
}

} // namespace Orvane
