/*
 * Hands the target's position to the follower once per frame, and leaves projection and movement
 * to that component.
 */
#include "ui/shell/placement/UIFollowWorldObject.h"

namespace Orvane {

void UIFollowWorldObject::Describe(TypeBuilder<UIFollowWorldObject>& type) {
    type.Field("targetObject", &UIFollowWorldObject::_targetObject);
}

UIFollowWorldPosition& UIFollowWorldObject::Follower() {
    if (!_follower)
        _follower = GetOrAddComponent<UIFollowWorldPosition>();
    return *_follower;
}

void UIFollowWorldObject::SetTargetObject(SceneObject* object) {
    _targetObject = object;
    if (object)
        Follower().SetTargetPosition(object->Position());
}

void UIFollowWorldObject::Update() {
    // This writes the field and does not call SetTargetPosition, which would jump there and cut
    // out the glide.
    if (_targetObject)
        Follower().targetPosition = _targetObject->Position();
}

} // namespace Orvane
