#pragma once

#include "control/aiming/AimControllerInterfaces.h"

namespace Orvane::Engine {
class Camera;
}

namespace Orvane {

class BasePlayerCharacterController;
class IGameplayCameraController;

/// How the rotate buttons turn the preview of a building, in degrees.
struct BuildRotationSettings {
    /// In steps of `buildRotateAngle` instead of smoothly.
    bool buildRotationSnap = false;
    float buildRotateAngle = 45;
    /// In a second.
    float buildRotateSpeed = 200;

    /// For the Describe of a class that inherits these.
    static void DescribeRotation(auto& type) {
        type.Field("buildRotationSnap", &BuildRotationSettings::buildRotationSnap);
        type.Field("buildRotateAngle", &BuildRotationSettings::buildRotateAngle);
        type.Field("buildRotateSpeed", &BuildRotationSettings::buildRotateSpeed);
    }
};

/// Makes the preview and turns it by the rotate buttons. A subclass finds its place.
class BaseBuildAimController : public Component, public virtual IBuildAimController, public BuildRotationSettings {
public:
    static void Describe(TypeBuilder<BaseBuildAimController>& type) { DescribeRotation(type); }

    BasePlayerCharacterController* Controller() const { return _controller; }
    void SetData(const BuildRotationSettings& rotation) { BuildRotationSettings::operator=(rotation); }

    void Init() override;
    virtual void InstantiateConstructingBuilding(const BuildingEntity& prefab);
    virtual void CancelBuild();
    AimPosition UpdateAimControls(Vector2 aimAxes, const BuildingEntity& prefab) override;
    void FinishAimControls(bool isCancel) override;

protected:
    /// `yRotation` is what the player has turned it by.
    virtual void Place(BuildingEntity& preview, Vector2 aimAxes, float yRotation) = 0;

    /// Null without a camera.
    Engine::Camera* GameplayCamera() const;
    static void ClearSurface(BuildingEntity& preview);
    /// Makes a hit the preview's surface, unless it is on another building and on no area that takes the preview.
    static bool TryStandOn(BuildingEntity& preview, SceneObject& hitObject, Vector3 normal);

private:
    void Turn();

    Ref<BasePlayerCharacterController> _controller;
    Ref<IGameplayCameraController> _gameplayCameraController;
    float _buildYRotate = 0;
};

} // namespace Orvane
