/*
 * Each component here sets its own object's position, rotation or scale by a simple rule.
 * AutoRotate, FixScale and FollowBone do so every frame, FollowBone only while it has an animator
 * that yields the bone. SetTransformByTwoTransforms acts only when Set is called.
 */
#include "core/helpers/PoseHelpers.h"

namespace Orvane {

void AutoRotate::Describe(TypeBuilder<AutoRotate>& type) {
    type.Field("eulerAngles", &AutoRotate::eulerAngles);
}

// When something else has turned the object, its present rotation becomes the new starting point
// instead of being overwritten.
void AutoRotate::Update() {
    // The angles are kept here, since those read back from a rotation would never carry a pitch past a quarter turn.
    if (!Math::Approximately(Math::Euler(_angles), Owner().Rotation()))
        _angles = Owner().EulerAngles();
    // Wrapping keeps the angles small, so that float precision does not fade as they add up.
    // glm::mod rounds down, so turning backwards works too: 10 degrees with a step of -30 gives
    // 340.
    _angles = glm::mod(_angles + eulerAngles * Time::DeltaTime(), 360.0f);
    Owner().SetEulerAngles(_angles);
}

void FixRotation::Describe(TypeBuilder<FixRotation>& type) {
    type.Field("eulerAngles", &FixRotation::eulerAngles);
}

void FixScale::Describe(TypeBuilder<FixScale>& type) {
    type.Field("scale", &FixScale::scale);
}

void FixScale::LateUpdate() {
    // A wanted scale of 1 on an object that had 2 in the world at creation gives a local scale of
    // 0.5. An axis that had 0 then makes the quotient infinite or not a number, and the object's
    // scale is left alone.
    if (const Vector3 localScale = scale / _lossyScale; Math::IsFinite(localScale))
        Owner().SetLocalScale(localScale);
}

void FollowBone::Describe(TypeBuilder<FollowBone>& type) {
    type.Field("bone", &FollowBone::bone);
    type.Field("followPosition", &FollowBone::followPosition);
    type.Field("followRotation", &FollowBone::followRotation);
    type.Field("positionOffsets", &FollowBone::positionOffsets);
    type.Field("rotationOffsets", &FollowBone::rotationOffsets);
    type.Field("animator", &FollowBone::animator);
    type.Operation("ForceUpdate", &FollowBone::ForceUpdate);
    type.Operation("MoveChildrenToSelectedBone", &FollowBone::MoveChildrenToSelectedBone);
}

// Looks for the animator again, so that it also works where OnCreate has not run or found none.
void FollowBone::ForceUpdate() {
    FindAnimator();
    LateUpdate();
}

void FollowBone::MoveChildrenToSelectedBone() {
    FindAnimator();
    SceneObject* target = Bone();
    if (!target)
        return;
    // Walks a copy, since each SetParent takes a child out of the list.
    for (SceneObject* child : std::vector(Owner().Children().rbegin(), Owner().Children().rend()))
        child->SetParent(target);
}

void FollowBone::LateUpdate() {
    const SceneObject* target = Bone();
    // The offsets are added along the world's axes, so they do not turn with the bone.
    if (target && followPosition)
        Owner().SetPosition(target->Position() + positionOffsets);
    if (target && followRotation)
        Owner().SetEulerAngles(target->EulerAngles() + rotationOffsets);
}

void FollowBone::FindAnimator() {
    if (!animator)
        animator = FindInParents<Engine::Animator>();
}

void SetTransformByTwoTransforms::Describe(TypeBuilder<SetTransformByTwoTransforms>& type) {
    type.Field("transform1", &SetTransformByTwoTransforms::transform1);
    type.Field("transform2", &SetTransformByTwoTransforms::transform2);
    type.Field("upVector3", &SetTransformByTwoTransforms::upVector3);
    type.Field("rotateAngles", &SetTransformByTwoTransforms::rotateAngles);
    type.Operation("Set", &SetTransformByTwoTransforms::Set);
}

void SetTransformByTwoTransforms::Set() {
    const Vector3 from = transform1->Position();
    const Vector3 to = transform2->Position();
    Owner().SetPose((from + to) * 0.5f, Math::LookRotation(to - from, upVector3));
    // SetPose has just replaced the rotation, so repeated calls do not pile up these angles.
    Owner().SetLocalEulerAngles(Owner().LocalEulerAngles() + rotateAngles);
}

void PivotHighlighter::Describe(TypeBuilder<PivotHighlighter>& type) {
    type.Field("color", &PivotHighlighter::color);
}

} // namespace Orvane
