#pragma once

#include "ui/shell/placement/UIFollowWorldPosition.h"

namespace Orvane {

/// Keeps an element of an overlay over a moving object, through a UIFollowWorldPosition, which it adds if need be.
class UIFollowWorldObject : public Component {
public:
    static void Describe(TypeBuilder<UIFollowWorldObject>& type);

    SceneObject* TargetObject() const { return _targetObject; }
    /// Goes there at once. With null it stays at the last point.
    void SetTargetObject(SceneObject* object);
    UIFollowWorldPosition& Follower();

protected:
    void OnCreate() override { Follower(); }
    void Update() override;

private:
    Ref<SceneObject> _targetObject;
    Ref<UIFollowWorldPosition> _follower;
};

} // namespace Orvane
