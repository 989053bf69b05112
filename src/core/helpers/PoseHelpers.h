#pragma once

#include "core/Vocabulary.h"
#include "engine/animation/Animator.h"

// Small components that place, turn or scale their object.
namespace Orvane {

/// Keeps turning.
class AutoRotate : public Component {
public:
    /// Degrees a second.
    Vector3 eulerAngles;

    static void Describe(TypeBuilder<AutoRotate>& type);

protected:
    void Update() override;

private:
    Vector3 _angles;
};

/// Holds one rotation in the world, whatever its parents do.
class FixRotation : public Component {
public:
    Vector3 eulerAngles;

    static void Describe(TypeBuilder<FixRotation>& type);

protected:
    void LateUpdate() override { Owner().SetEulerAngles(eulerAngles); }
};

/// Cancels the scale that its object had in the world when it was created.
class FixScale : public Component {
public:
    Vector3 scale;

    static void Describe(TypeBuilder<FixScale>& type);

protected:
    void OnCreate() override { _lossyScale = Owner().Scale(); }
    void LateUpdate() override;

private:
    Vector3 _lossyScale;
};

/// Follows a bone of a rig without being its child.
class FollowBone : public Component {
public:
    Engine::HumanoidBone bone = Engine::HumanoidBone::UpperChest;
    bool followPosition = true;
    bool followRotation = true;
    Vector3 positionOffsets;
    Vector3 rotationOffsets;
    /// Looked for among the parents when it is not set.
    Ref<Engine::Animator> animator;

    static void Describe(TypeBuilder<FollowBone>& type);

    void ForceUpdate();
    /// Hands its children to the bone, where they stand.
    void MoveChildrenToSelectedBone();

protected:
    void OnCreate() override { FindAnimator(); }
    void LateUpdate() override;

private:
    void FindAnimator();
    SceneObject* Bone() const { return animator ? animator->Bone(bone) : nullptr; }
};

/// Puts its object midway between two others, looking from the first to the second.
class SetTransformByTwoTransforms : public Component {
public:
    Ref<SceneObject> transform1;
    Ref<SceneObject> transform2;
    Vector3 upVector3 = Math::FORWARD;
    /// Added to the local angles afterwards.
    Vector3 rotateAngles;

    static void Describe(TypeBuilder<SetTransformByTwoTransforms>& type);

    void Set();
};

/// Marks a pivot for tools. The game draws nothing for it.
class PivotHighlighter : public Component {
public:
    Color color = Color::GREEN;

    static void Describe(TypeBuilder<PivotHighlighter>& type);
};

} // namespace Orvane
