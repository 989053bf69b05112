#include "engine/animation/Animated.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/graphics/SkinnedMeshView.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"

namespace Orvane::Engine {

/// Advances every enabled Animated, between Update and LateUpdate.
class AnimationSystem : public System {
public:
    void Add(Animated& animated) {
        animated._systemSlot = _members.size();
        _members.emplace_back(&animated);
        if (animated.updatesWithPhysics)
            _withPhysics.emplace_back(&animated);
    }

    void Remove(const Animated& animated) {
        _members[animated._systemSlot] = _members.back();
        _members.back()->_systemSlot = animated._systemSlot;
        _members.pop_back();
        std::erase(_withPhysics, Ref(&animated));
    }

    void Run(FramePhase phase) override {
        if (phase != FramePhase::Animation && phase != FramePhase::Physics)
            return;
        // Listeners may enable and disable others while we walk.
        if (phase == FramePhase::Animation) {
            _walked = _members;
            _withPhysics.clear();
        } else {
            _walked = _withPhysics;
        }
        for (Animated* animated : _walked) {
            if (!animated || !animated->IsActiveAndEnabled())
                continue;
            const bool withPhysics = animated->updatesWithPhysics;
            if (phase == FramePhase::Animation && withPhysics)
                _withPhysics.emplace_back(animated);
            if (withPhysics == (phase == FramePhase::Physics))
                Log::Guard("Animation", [&] { animated->Advance(Time::DeltaTime()); });
        }
    }

private:
    std::vector<Ref<Animated>> _members;
    /// Those that advanced with the fixed steps when last seen, so that the fixed steps, several in a frame, do not
    /// visit the thousands of models that advance with the frame.
    std::vector<Ref<Animated>> _withPhysics;
    std::vector<Ref<Animated>> _walked;
};

void Animated::Describe(TypeBuilder<Animated>& type) {
    type.Field("alwaysPose", &Animated::alwaysPose);
    type.Field("updatesWithPhysics", &Animated::updatesWithPhysics);
    type.Field("rootMotionBone", &Animated::rootMotionBone);
    type.Field("applyRootMotion", &Animated::applyRootMotion);
    type.Field("onRootMotion", &Animated::onRootMotion);
}

void Animated::EnsurePose() {
    if (!std::exchange(_isPoseStale, false))
        return;
    Mixer().Apply(_recipe);
    _wasPosed = true;
}

void Animated::EnsurePoseOf(const SceneObject& object) {
    // Hit boxes ask this of every character many times a second, so nothing is collected on the way.
    const auto ensure = [](Object* component, void*) {
        if (auto* animated = Cast<Animated>(component))
            animated->EnsurePose();
        return false;
    };
    Detail::Search(object, Detail::SearchScope::Parents, Inactive::Skip, ensure, nullptr);
}

void Animated::ApplyRootMotion() {
    Owner().SetPose(Owner().Position() + _rootMotion.translation,
                    Math::Normalize(_rootMotion.rotation * Owner().Rotation()));
}

PoseRecipe& Animated::BeginRecipe() {
    _recipe.Clear();
    return _recipe;
}

void Animated::Present() {
    _isPoseStale = true;
    if (HasReader())
        EnsurePose();
    if (rootMotionBone.empty())
        return;
    _rootMotion = Mixer().MeasureRootMotion(_recipe);
    if (onRootMotion.HasListeners())
        onRootMotion.Raise();
    else if (applyRootMotion)
        ApplyRootMotion();
}

SceneObject* Animated::FindBone(const std::string& name) {
    const Rig& rig = Mixer().GetRig();
    const int bone = rig.Find(name);
    return bone == Rig::NO_BONE ? nullptr : rig.Bones()[bone].object.Get();
}

void Animated::OnCreate() {
    // The rig is taken now, before anything is attached to it.
    Mixer();
}

void Animated::OnEnable() {
    World::GetSystem<AnimationSystem>().Add(*this);
}

void Animated::OnDisable() {
    World::GetSystem<AnimationSystem>().Remove(*this);
}

PoseMixer& Animated::Mixer() {
    if (_mixer)
        return *_mixer;
    for (Drawable* drawable : FindAllInChildren<Drawable>(Inactive::Include)) {
        _drawables.emplace_back(drawable);
        // For the frame in which the model comes into view.
        if (auto* skinned = Cast<SkinnedMeshView>(drawable))
            skinned->onWillDraw.Add(this, &Animated::EnsurePose);
    }
    _carriesColliders = std::ranges::any_of(FindAllInChildren<Collider>(Inactive::Include),
                                            [&](const Collider* collider) { return &collider->Owner() != &Owner(); });
    return _mixer.emplace(Owner(), rootMotionBone);
}

bool Animated::IsPosedEveryFrameWithoutScreen() const {
    return alwaysPose || _carriesColliders || !rootMotionBone.empty() || updatesWithPhysics;
}

bool Animated::HasReader() const {
    if (alwaysPose || _carriesColliders)
        return true;
    if (!Application::HasGraphics())
        return false;

    bool showsItself = false;
    for (const Drawable* drawable : _drawables) {
        if (drawable && drawable->WasDrawnLately())
            return true;
        showsItself |= drawable && drawable->IsActiveAndEnabled() && !drawable->forcedOff;
    }
    // A bare rig is seen through what has been attached to it, and a sprite has no picture before its first pose.
    return !showsItself || !_wasPosed;
}

} // namespace Orvane::Engine
