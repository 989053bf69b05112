/*
 * Turns the movement keys into a direction, a gait and a facing, and sends them to the character.
 * UpdateMovementInputs and UpdateJumpAndExtraMovement only store their results, which SendMovement
 * passes on, so it belongs after both. The facing is kept in _targetLookDirection, is turned a
 * little at a time by TurnLookDirection, and reaches the character through UpdateLookAtTarget.
 * Aimming runs the same turning as a coroutine, which the attack code awaits before it acts.
 */
#include "control/shooter/ShooterPlayerCharacterController.h"

#include "control/input/InputManager.h"
#include "core/GameplayUtils.h"
#include "entities/characters/BasePlayerCharacterEntity.h"

namespace Orvane {
namespace {

/// Whether a gait or a stance is on after this frame's input.
bool DetectExtraActive(std::string_view key, ShooterControllerSettings::ExtraMoveActiveMode activeMode, bool state) {
    using enum ShooterControllerSettings::ExtraMoveActiveMode;
    // Hold mode looks at the key alone. Toggle flips the state on the frame of the press and
    // otherwise keeps it.
    if (activeMode == Hold)
        return InputManager::GetButton(key);
    return activeMode == Toggle && InputManager::GetButtonDown(key) ? !state : state;
}

} // namespace

void ShooterPlayerCharacterController::UpdateMovementInputs() {
    const SceneObject* camera = _camera->CameraTransform();
    const float pitch = camera ? camera->EulerAngles().x : 0;
    Character().SetPitch(pitch);

    Vector3 direction = _look.cameraForward * InputManager::GetAxis("Vertical", ReadsRawAxes()) +
                        _look.cameraRight * InputManager::GetAxis("Horizontal", ReadsRawAxes());
    // Copied before the height is added below, so that the character's facing stays level. In
    // Combat mode it faces the view whichever way it moves.
    _moveLookDirection = Mode() == ControllerMode::Combat ? _look.cameraForward : direction;
    if (IsFps())
        _targetLookDirection = _look.cameraForward;

    // A swimmer rises and dives by looking up and down.
    if (direction != Vector3())
        direction.y = Math::DeltaAngle(0, pitch) / -90;
    // A pitch of 45 gives a y of -0.5, a dive. A pitch of 315 is folded to -45 and gives 0.5, a
    // rise. Normalizing comes last, so that neither the height nor a diagonal makes the direction
    // longer.
    _moveDirection = Math::Normalize(direction);
}

void ShooterPlayerCharacterController::UpdateJumpAndExtraMovement() {
    using enum ExtraMovementState;
    if (InputManager::GetButtonDown("Jump")) {
        const ExtraMovementState stance = Character().GetExtraMovementState();
        // With the matching option on, the key gets a crouching or crawling character up and does
        // not jump.
        if ((unToggleCrouchWhenJump && stance == IsCrouching) || (unToggleCrawlWhenJump && stance == IsCrawling))
            _activeExtraMovement = None;
        else
            _movementState |= MovementState::IsJump;
        return;
    }
    // In the air the gait cannot be changed, and the chosen one is kept for the landing.
    if (!Has(Character().GetMovementState(), MovementState::IsGrounded))
        return;

    const std::tuple<std::string_view, ExtraMoveActiveMode, ExtraMovementState> buttons[] = {
        {"Sprint", sprintActiveMode, IsSprinting},
        {"Walk", walkActiveMode, IsWalking},
        {"Crouch", crouchActiveMode, IsCrouching},
        {"Crawl", crawlActiveMode, IsCrawling},
    };
    // The last match wins: with Sprint and Walk both held, the character walks. A key that is off
    // clears only its own state, and so leaves another key's gait alone.
    for (const auto& [key, activeMode, state] : buttons) {
        if (DetectExtraActive(key, activeMode, _activeExtraMovement == state))
            _activeExtraMovement = state;
        else if (_activeExtraMovement == state)
            _activeExtraMovement = None;
    }
    _extraMovementState = _activeExtraMovement;
}

void ShooterPlayerCharacterController::SendMovement() {
    if (_moveDirection != Vector3()) {
        HideNpcDialog();
        // A strafing character keeps its facing, so its state depends on the angle between
        // movement and body. Otherwise the body turns into the movement, and that is always
        // Forward.
        const bool strafes = mode == ControllerMode::Combat || _isAimming;
        _movementState |=
            strafes ? GameplayUtils::GetMovementStateByDirection(_moveDirection, MovementTransform().Forward())
                    : MovementState::Forward;
    }
    // Sent with a zero direction as well, so that the character learns of the stop.
    Character().KeyMovement(_moveDirection, _movementState);
    Character().SetExtraMovementState(_extraMovementState);
    // The turning is smoothed here.
    Character().SetSmoothTurnSpeed(0);
}

float ShooterPlayerCharacterController::CurrentTurnSpeed() const {
    // Water comes first, whatever the stance.
    if (Has(Character().GetMovementState(), MovementState::IsUnderWater))
        return turnSpeedWhileSwimming;
    switch (Character().GetExtraMovementState()) {
    case ExtraMovementState::IsSprinting:
        return turnSpeedWhileSprinting;
    case ExtraMovementState::IsWalking:
        return turnSpeedWhileWalking;
    case ExtraMovementState::IsCrouching:
        return turnSpeedWhileCrouching;
    case ExtraMovementState::IsCrawling:
        return turnSpeedWhileCrawling;
    default:
        return turnSpeed;
    }
}

// Turns part of the way and returns the angle still left. At speed 10 and a frame of 0.02 seconds
// the share is 0.2, so a gap of 50 degrees shrinks to 40. A speed of zero or less turns the whole
// way at once.
float ShooterPlayerCharacterController::TurnLookDirection(Vector3 goal, float speed) {
    const Quaternion wanted = Math::LookRotation(goal);
    const Quaternion turned =
        Math::Slerp(Math::LookRotation(_targetLookDirection), wanted, speed > 0 ? speed * Time::DeltaTime() : 1);
    _targetLookDirection = turned * Math::FORWARD;
    return Math::Angle(turned, wanted);
}

// In third person without movement the last facing is kept.
void ShooterPlayerCharacterController::SetTargetLookDirectionWhileMoving() {
    if (IsFps())
        _targetLookDirection = _look.cameraForward;
    else if (_moveDirection != Vector3())
        TurnLookDirection(_moveLookDirection, CurrentTurnSpeed());
}

// Turns by one step and tells whether the action may begin. In first person the turn is immediate,
// so only CanDoNextAction can hold it up.
bool ShooterPlayerCharacterController::SetTargetLookDirectionWhileDoingAction() {
    constexpr float FACING_ANGLE = 15;
    Vector3 goal = _look.cameraForward;
    // Without the forced turn the goal is the movement, or at rest the present facing, which
    // leaves no angle to wait for.
    if (!IsFps() && !turnForwardWhileDoingAction)
        goal = _moveLookDirection != Vector3() ? _moveLookDirection : _targetLookDirection;
    // The turn must stay the left operand, or a character that is not ready for its next action
    // would stop turning.
    return TurnLookDirection(goal, IsFps() ? 0 : turnSpeedWhileDoingAction) <= FACING_ANGLE &&
           Character().CanDoNextAction();
}

void ShooterPlayerCharacterController::UpdateLookAtTarget() {
    Character().SetLookRotation(Math::LookRotation(_targetLookDirection));
}

// Turns once per frame until the action may begin. If that is so at the first test, it neither
// waits nor marks the character as aiming. The time noted here lets UpdateInputs_BattleMode hold
// the aim for a while afterwards.
Task<> ShooterPlayerCharacterController::Aimming() {
    while (!SetTargetLookDirectionWhileDoingAction()) {
        _isAimming = true;
        _lastAimmingTime = Time::UnscaledNow();
        co_await NextFrame();
    }
}

} // namespace Orvane
