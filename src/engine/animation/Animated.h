#pragma once

#include "engine/animation/PoseMixer.h"

namespace Orvane::Engine {

class Drawable;

/// A component that moves the objects below it with clips.
///
/// Its clips always advance, but the pose is computed only for a reader: every frame while the model is on screen or
/// a bone carries a collider, and otherwise when EnsurePose is called.
class Animated : public Component {
public:
    /// Computes every pose, for a model that has to move before it comes into view.
    bool alwaysPose = false;
    /// Advances with the fixed steps, for a model whose bones push bodies about. Switched on while enabled, it joins
    /// them from the next frame on.
    bool updatesWithPhysics = false;
    /// The bone whose travel moves the whole object instead; see `applyRootMotion`.
    std::string rootMotionBone;
    /// Whether root motion moves the object when nobody listens to `onRootMotion`.
    bool applyRootMotion = true;
    /// Raised after each step of a model with a `rootMotionBone`. A listener decides whether to ApplyRootMotion.
    Event<> onRootMotion;

    static void Describe(TypeBuilder<Animated>& type);

    /// Brings the bones up to date; free when they already are.
    void EnsurePose();
    /// The same for whatever animates this object, such as a socket that is about to be read.
    static void EnsurePoseOf(const SceneObject& object);

    /// Whether its pose is read every frame on a process without a screen: it always poses, a bone carries a collider,
    /// its root motion moves the object, or its bones push bodies about.
    bool IsPosedEveryFrameWithoutScreen() const;

    /// Of the last step.
    const RootMotion& GetRootMotion() const { return _rootMotion; }
    void ApplyRootMotion();

protected:
    /// Moves the clips on, and calls Present if that gives a pose.
    virtual void Advance(float seconds) = 0;

    /// An empty recipe, to be filled before Present.
    PoseRecipe& BeginRecipe();
    void Present();
    /// Null when the rig has no such bone.
    SceneObject* FindBone(const std::string& name);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;

    PoseMixer& Mixer();
    bool HasReader() const;

    std::optional<PoseMixer> _mixer;
    PoseRecipe _recipe;
    RootMotion _rootMotion;
    std::vector<Ref<Drawable>> _drawables;
    bool _carriesColliders = false;
    bool _isPoseStale = false;
    bool _wasPosed = false;
    /// Its place in the system's list, while it is enabled.
    size_t _systemSlot = 0;
};

} // namespace Orvane::Engine
