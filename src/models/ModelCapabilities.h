#pragma once

#include "core/MovementState.h"
#include "engine/base/Math.h"

namespace Orvane::Engine {
class AnimationClip;
class Animator;
class SkinnedMeshView;
} // namespace Orvane::Engine

namespace Orvane {

/// A model that shows how its entity moves.
class IMoveableModel {
public:
    virtual ~IMoveableModel() = default;

    virtual void SetMoveAnimationSpeedMultiplier(float moveAnimationSpeedMultiplier) = 0;
    virtual void SetMovementState(MovementState movementState, ExtraMovementState extraMovementState,
                                  Engine::Vector2 direction2D, bool isFreezeAnimation) = 0;
};

/// A model that flinches.
class IHittableModel {
public:
    virtual ~IHittableModel() = default;

    virtual void PlayHitAnimation() = 0;
};

/// A model that jumps.
class IJumppableModel {
public:
    virtual ~IJumppableModel() = default;

    /// In seconds.
    virtual float GetJumpAnimationDuration() = 0;
    virtual void PlayJumpAnimation() = 0;
};

/// A model that stoops for items.
class IPickupableModel {
public:
    virtual ~IPickupableModel() = default;

    virtual void PlayPickupAnimation() = 0;
};

/// A model that shows death.
class IDeadableModel {
public:
    virtual ~IDeadableModel() = default;

    virtual void SetIsDead(bool isDead) = 0;
};

/// A model with numbered animations of its own, such as emotes.
class ICustomAnimationModel {
public:
    virtual ~ICustomAnimationModel() = default;

    virtual void PlayCustomAnimation(int id) = 0;
    /// Null for an unknown id.
    virtual Engine::AnimationClip* GetCustomAnimationClip(int id) = 0;
};

/// A model to whose main mesh's bones equipment can be bound by name.
class IModelWithSkinnedMeshRenderer {
public:
    virtual ~IModelWithSkinnedMeshRenderer() = default;

    virtual Engine::SkinnedMeshView* SkinnedMeshRenderer() const = 0;
};

/// A model whose humanoid bones equipment can follow.
class IModelWithAnimator {
public:
    virtual ~IModelWithAnimator() = default;

    virtual Engine::Animator* GetAnimator() const = 0;
};

} // namespace Orvane
