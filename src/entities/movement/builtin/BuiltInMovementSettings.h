#pragma once

#include <cstdint>

namespace Orvane {

/// When a jump leaves the ground. Until then the entity stands still and winds up.
enum class ApplyJumpForceMode : int32_t {
    ApplyImmediately,
    ApplyAfterFixedDuration,
    /// After the model's jump animation.
    ApplyAfterJumpDuration,
};

/// How an entity with a body walks, jumps, falls and swims. Durations are in seconds.
struct BuiltInMovementSettings {
    /// How near, over the ground, a point of a path counts as reached.
    float stoppingDistance = 0.1f;

    float jumpHeight = 2;
    ApplyJumpForceMode applyJumpForceMode = ApplyJumpForceMode::ApplyImmediately;
    float applyJumpForceFixedDuration = 0;
    /// For moving more than 120 degrees away from the facing.
    float backwardMoveSpeedRate = 0.75f;
    float gravity = 9.81f;
    float maxFallVelocity = 40;
    /// The downward speed that keeps a walker on the ground when that falls away.
    float stickGroundForce = 9.6f;

    /// How long it is off the ground before it counts as airborne.
    float airborneDelay = 0.01f;
    bool doNotChangeVelocityWhileAirborne = false;
    float landedPauseMovementDuration = 0;
    float beforeCrawlingPauseMovementDuration = 0;
    float afterCrawlingPauseMovementDuration = 0;

    /// The share of the body that is under water when it swims, and when it floats.
    float underWaterThreshold = 0.75f;
    bool autoSwimToSurface = false;

    // Where the animation moves the entity instead.
    bool useRootMotionForMovement = false;
    bool useRootMotionForAirMovement = false;
    bool useRootMotionForJump = false;
    bool useRootMotionForFall = false;
    bool useRootMotionWhileNotMoving = false;
    bool useRootMotionUnderWater = false;
};

} // namespace Orvane
