/*
 * Adapts objects to a camera, copies lens settings between cameras, and draws a camera's view into
 * a picture. The followers share one LateUpdate that settles on a camera and passes its object to
 * Follow, where each subclass makes its own adjustment. The other two work on their own in Update.
 */
#include "ui/helpers/CameraHelpers.h"

#include "engine/graphics/Screen.h"

namespace Orvane {

void CameraFollower::Describe(TypeBuilder<CameraFollower>& type) {
    // The higher order places followers after the cameras, so they do not adapt to the position of
    // the frame before.
    type.Order(World::CAMERA_ORDER + 100);
    type.Field("targetCamera", &CameraFollower::targetCamera);
}

void CameraFollower::LateUpdate() {
    // While there is no main camera either, nothing is followed and the lookup is repeated on the
    // next frame.
    if (!targetCamera)
        targetCamera = Engine::Camera::Main();
    if (targetCamera)
        Follow(targetCamera->Owner());
}

void DistanceToCameraBasedScaling::Describe(TypeBuilder<DistanceToCameraBasedScaling>& type) {
    type.Base<CameraFollower>();
    type.Field("oneScaledDistance", &DistanceToCameraBasedScaling::oneScaledDistance);
    type.Field("scale", &DistanceToCameraBasedScaling::scale);
}

void DistanceToCameraBasedScaling::Follow(const SceneObject& camera) {
    // With the defaults of 5 and 1, a distance of 10 gives a scale of 2 and a distance of 2.5
    // gives 0.5, the same on all axes. oneScaledDistance must not be 0.
    Owner().SetLocalScale(Vector3(Math::Distance(camera.Position(), Owner().Position()) / oneScaledDistance * scale));
}

void CopyCamera::Describe(TypeBuilder<CopyCamera>& type) {
    type.Field("copyFromCamera", &CopyCamera::copyFromCamera);
    type.Field("copyToCamera", &CopyCamera::copyToCamera);
}

void CopyCamera::Update() {
    if (!copyFromCamera || !copyToCamera)
        return;
    const Engine::Camera& from = *copyFromCamera;
    Engine::Camera& to = *copyToCamera;
    // Copied on every update, so later changes to the source carry over. Position, rotation and
    // target texture are left alone.
    to.orthographic = from.orthographic;
    to.orthographicSize = from.orthographicSize;
    to.nearClipPlane = from.nearClipPlane;
    to.farClipPlane = from.farClipPlane;
    to.fieldOfView = from.fieldOfView;
    to.viewport = from.viewport;
    to.physical = from.physical;
    to.focalLength = from.focalLength;
    to.sensorSize = from.sensorSize;
    to.lensShift = from.lensShift;
}

void RTCameraCapturer::Describe(TypeBuilder<RTCameraCapturer>& type) {
    type.Field("srcCamera", &RTCameraCapturer::srcCamera);
    type.Field("dstImage", &RTCameraCapturer::dstImage);
}

void RTCameraCapturer::Update() {
    // A texture of the screen's size is costly, so a new one is made only when that size changes.
    if (_screenSize == Engine::Screen::Size())
        return;
    _screenSize = Engine::Screen::Size();
    if (!srcCamera || !dstImage)
        return;
    _rt = Engine::Construct<Engine::RenderTexture>();
    _rt->SetAssetName("__rt");
    _rt->SetSize(_screenSize.x, _screenSize.y);
    // The camera gets a bare pointer, while _rt holds the texture itself.
    srcCamera->targetTexture = _rt.get();
    dstImage->SetTexture(_rt);
}

} // namespace Orvane
