#pragma once

#include "core/Vocabulary.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Queries.h"

namespace Orvane {

/// Holds a camera in orbit about a target, after everything else has moved. Angles are in degrees.
class FollowCamera : public Component {
public:
    /// The distance for screens of about one shape.
    struct ZoomByAspectRatioSetting {
        int width = 1;
        int height = 1;
        float zoomDistance = 0;

        static void Describe(TypeBuilder<ZoomByAspectRatioSetting>& type);
        float Aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
    };

    /// When left out, the camera on the same object.
    Ref<Engine::Camera> targetCamera;
    /// Without one it keeps to the last point.
    Ref<SceneObject> target;
    /// Along the camera's right, the target's up and the camera's forward.
    Vector3 targetOffset;
    bool smoothFollow = false;
    float followSmoothing = 10;
    /// The pitch; positive looks down.
    float xRotation = 0;
    float yRotation = 0;
    bool useTargetYRotation = false;
    /// For an orthographic camera, also its size.
    float zoomDistance = 10;
    bool zoomByAspectRatio = false;
    std::vector<ZoomByAspectRatioSetting> zoomByAspectRatioSettings{
        {16, 9, 0.0001f}, {16, 10, 1.75f}, {3, 2, 3}, {4, 3, 5.5f}, {5, 4, 7}};
    /// Pulls the camera in front of whatever stands between it and the target.
    bool enableWallHitSpring = false;
    LayerMask wallHitLayerMask = LayerMask::All();
    Engine::TriggerMode wallHitQueryTriggerInteraction = Engine::TriggerMode::Ignore;
    /// How far in front of a wall the camera stops, so that what it sees close by does not reach into the wall.
    float wallHitMargin = 0;
    /// Where a wall would bring the camera nearer the target than this, the camera rises over the target instead, up
    /// to the pitch `wallHitMaxXRotation`, and comes down again once the way behind is clear, at `wallHitRiseSpeed`
    /// degrees a second: a house behind the character leaves it in view from above, not from behind its head. 0 keeps
    /// the camera at its own pitch.
    float wallHitRiseDistance = 0;
    float wallHitMaxXRotation = 75;
    float wallHitRiseSpeed = 120;
    /// How far below the point that it orbits the risen camera must still see past a wall, so that a roof's ridge
    /// hides no part of the figure under that point; at its own pitch, half as far, so that a fence or a stall that
    /// hides no more than the figure's legs does not raise it.
    float wallHitSeenDepth = 0;
    /// Where walls or roofs close in front of the camera (nearer than half its distance to the target) would fill
    /// more than this share of its view, the camera comes in nearer the target until they no longer do, or to where
    /// they fill the least of it: a roof just under a camera that has risen over it, or a wall beside a camera in a
    /// narrow way, would otherwise hide half the screen though the target shows. 0 never comes in for them.
    float wallHitViewShare = 0;
    /// What stands on these layers between the camera and the target (a trunk, a tree's crown, a post), or close in
    /// front of the camera in its view, fades to `fadedObstacleAlpha`, at `obstacleFadeSpeed` a second, instead of
    /// hiding it or filling the view; triggers count. Nothing by default.
    LayerMask fadeObstacleLayerMask;
    float fadedObstacleAlpha = 0.3f;
    float obstacleFadeSpeed = 4;

    static void Describe(TypeBuilder<FollowCamera>& type);

    Engine::Camera* CacheCamera() const { return targetCamera; }
    SceneObject* CacheCameraTransform() const { return targetCamera ? &targetCamera->Owner() : nullptr; }

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    /// Something drawn that the camera has faded, on its way down to the faded alpha or back up to opaque.
    struct FadedObstacle {
        Ref<SceneObject> root;
        float alpha = 1;
    };

    void Follow();
    void ZoomByAspect();
    void FadeObstacles(Vector3 cameraPosition, const Quaternion& cameraRotation);
    /// How far back from the origin the camera can stand at that pitch before a wall: as far as a ball of
    /// `wallHitMargin` goes, so that the camera stays that far from every wall round it and never slips through a
    /// slit narrower than that between two.
    float ClearDistance(Vector3 origin, float pitch, float yaw) const;
    float ClearDistance(Vector3 origin, Vector3 back) const;
    /// The lines over its view along which the camera, turned so, looks to see what stands close in front of it.
    std::vector<Vector3> ViewRays(const Quaternion& rotation) const;
    /// The share of those lines from there that meet a wall within the reach ahead of the camera.
    float ShutShare(Vector3 position, const std::vector<Vector3>& rays, float reach, Engine::QueryFilter query) const;
    /// How far back along `back` the camera stands, at most `distance`, so that walls close in front of it fill no
    /// more than `wallHitViewShare` of its view.
    float ViewDistance(Vector3 origin, Vector3 back, const Quaternion& rotation, float distance) const;
    /// The pitch at which the camera stands at least `wallHitRiseDistance` from the origin and sees down to
    /// `wallHitSeenDepth` below it, or failing that as far back as it can, no lower than its own.
    float RisenXRotation(Vector3 origin, float yaw) const;

    /// Trails the target.
    std::optional<Vector3> _followerPosition;
    Vector3 _targetPosition;
    float _targetYRotation = 0;
    /// How far above its own pitch a wall behind has raised the camera.
    float _risenBy = 0;
    /// How near the walls close in front of it have lately brought the camera.
    float _viewDistance = Math::INFINITE;
    std::vector<FadedObstacle> _fadedObstacles;
};

} // namespace Orvane
