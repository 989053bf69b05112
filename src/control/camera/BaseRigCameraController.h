#pragma once

#include "control/camera/CameraControllerInterfaces.h"
#include "control/camera/FollowCameraControls.h"

namespace Orvane {

/// Owns a follow-camera rig on behalf of a player controller. Without one, its settings read as zero and stay so.
class BaseRigCameraController : public Component, public virtual ICameraController {
public:
    FollowCameraControls* CameraControls() const { return _cameraControls; }

    Engine::Camera* GetCamera() const override { return _cameraControls ? _cameraControls->CacheCamera() : nullptr; }
    SceneObject* CameraTransform() const override { return GetCamera() ? &GetCamera()->Owner() : nullptr; }
    SceneObject* FollowingEntityTransform() const override { return _followingEntityTransform; }
    void SetFollowingEntityTransform(SceneObject* transform) override { _followingEntityTransform = transform; }

protected:
    using Rig = FollowCameraControls;

    /// Without a template it warns, naming the setting and the class, and disables this component.
    void MakeRig(const FollowCameraControls* prefab, std::string_view settingName, std::string_view className);

    template <class Value, class Holder>
    static Value Read(const auto* holder, Value Holder::* setting) {
        return holder ? holder->*setting : Value();
    }
    template <class Value, class Holder>
    static void Write(auto* holder, Value Holder::* setting, const Value& value) {
        if (holder)
            holder->*setting = value;
    }

    void Update() override { Write(CameraControls(), &Rig::target, _followingEntityTransform); }
    void OnDestroy() override;

private:
    Ref<FollowCameraControls> _cameraControls;
    Ref<SceneObject> _followingEntityTransform;
};

} // namespace Orvane
