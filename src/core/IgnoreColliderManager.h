#pragma once

#include "core/Vocabulary.h"

namespace Orvane::Engine {
class Collider;
class Collider2D;
class Collider3D;
} // namespace Orvane::Engine

namespace Orvane {

struct EntityInfo;

/// Lets an object's colliders pass through those of whoever launched it, and later undoes that.
class IgnoreColliderManager {
public:
    IgnoreColliderManager() = default;
    IgnoreColliderManager(std::span<Engine::Collider3D* const> colliders,
                          std::span<Engine::Collider2D* const> collider2Ds);

    /// These undo the last instigator's pairs, and then ignore the active colliders of this one, if it still exists.
    void ResetAndSetIgnoreColliders(const EntityInfo& instigator);
    void ResetAndSetIgnoreCollider2Ds(const EntityInfo& instigator);

    void SetIgnoreColliders(std::span<Engine::Collider3D* const> colliders);
    void SetIgnoreColliders2D(std::span<Engine::Collider2D* const> colliders);

    void ResetIgnoreColliders() { _in3D.Reset(); }
    void ResetIgnoreCollider2Ds() { _in2D.Reset(); }

private:
    struct IgnoreColliderInfo {
        bool defaultIgnoreStatus = false;
        Ref<Engine::Collider> colliderA;
        Ref<Engine::Collider> colliderB;
    };

    /// The own colliders of one dimension, and what was changed for them.
    struct Pairs {
        std::vector<Ref<Engine::Collider>> own;
        std::vector<IgnoreColliderInfo> changed;

        void Ignore(Engine::Collider& other);
        void Reset();
    };

    Pairs _in3D;
    Pairs _in2D;
};

} // namespace Orvane
