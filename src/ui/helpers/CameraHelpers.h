#pragma once

#include "core/Vocabulary.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Texture.h"
#include "engine/widgets/graphics/Picture.h"

// Small components that work with a camera.
namespace Orvane {

/// Adapts its object to a camera, after the cameras have moved.
class CameraFollower : public Component {
public:
    /// The main camera when it is not set.
    Ref<Engine::Camera> targetCamera;

    static void Describe(TypeBuilder<CameraFollower>& type);

protected:
    virtual void Follow(const SceneObject& camera) = 0;

    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
};

/// Keeps its object parallel to the screen.
class Billboard : public CameraFollower {
protected:
    void Follow(const SceneObject& camera) override { Owner().SetRotation(camera.Rotation()); }
};

/// Keeps its object the same size on the screen.
class DistanceToCameraBasedScaling : public CameraFollower {
public:
    /// The distance at which it has `scale`.
    float oneScaledDistance = 5;
    float scale = 1;

    static void Describe(TypeBuilder<DistanceToCameraBasedScaling>& type);

protected:
    void Follow(const SceneObject& camera) override;
};

/// Gives one camera the lens of another.
class CopyCamera : public Component {
public:
    Ref<Engine::Camera> copyFromCamera;
    Ref<Engine::Camera> copyToCamera;

    static void Describe(TypeBuilder<CopyCamera>& type);

protected:
    void Update() override;
};

/// Shows what a camera sees in a picture, at the size of the screen.
class RTCameraCapturer : public Component {
public:
    Ref<Engine::Camera> srcCamera;
    Ref<Engine::Picture> dstImage;

    static void Describe(TypeBuilder<RTCameraCapturer>& type);

protected:
    void Update() override;

private:
    Engine::Vector2Int _screenSize;
    std::shared_ptr<Engine::RenderTexture> _rt;
};

} // namespace Orvane
