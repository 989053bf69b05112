#pragma once

#include "core/Vocabulary.h"

namespace Orvane::Engine {
class Collider;
}

namespace Orvane {

class BaseGameEntity;

/// Keeps a marker on whatever living thing the playing character targets.
class CharacterTargetIndicator : public Component {
public:
    /// At the target's position, or raised to the top of its colliders.
    enum class FollowTargetMode { FollowPosition, FollowTopBound };

    SceneObject* indicatorPrefab = nullptr;
    FollowTargetMode followTargetMode = FollowTargetMode::FollowPosition;
    Vector3 offsets;
    bool followTargetRotation = false;

    static void Describe(TypeBuilder<CharacterTargetIndicator>& type);

    SceneObject* IndicatorObject() const { return _indicatorObject; }

protected:
    void OnStart() override;
    void LateUpdate() override;
    void OnDestroy() override { Destroy(IndicatorObject()); }

private:
    void SetTarget(BaseGameEntity* target);
    Vector3 MarkerPosition() const;

    Ref<SceneObject> _indicatorObject;
    Ref<BaseGameEntity> _currentTarget;
    std::vector<Ref<Engine::Collider>> _colliders;
};

} // namespace Orvane
