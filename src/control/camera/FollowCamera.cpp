#include "control/camera/FollowCamera.h"

#include "core/helpers/SimpleFadeStandardMaterial.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Material.h"
#include "engine/physics/Physics.h"

namespace Orvane {

void FollowCamera::ZoomByAspectRatioSetting::Describe(TypeBuilder<ZoomByAspectRatioSetting>& type) {
    type.Field("width", &ZoomByAspectRatioSetting::width);
    type.Field("height", &ZoomByAspectRatioSetting::height);
    type.Field("zoomDistance", &ZoomByAspectRatioSetting::zoomDistance);
}

void FollowCamera::Describe(TypeBuilder<FollowCamera>& type) {
    type.Order(World::CAMERA_ORDER);
    type.Field("targetCamera", &FollowCamera::targetCamera);
    type.Field("target", &FollowCamera::target);
    type.Field("targetOffset", &FollowCamera::targetOffset);
    type.Field("smoothFollow", &FollowCamera::smoothFollow);
    type.Field("followSmoothing", &FollowCamera::followSmoothing);
    type.Field("xRotation", &FollowCamera::xRotation);
    type.Field("yRotation", &FollowCamera::yRotation);
    type.Field("useTargetYRotation", &FollowCamera::useTargetYRotation);
    type.Field("zoomDistance", &FollowCamera::zoomDistance);
    type.Field("zoomByAspectRatio", &FollowCamera::zoomByAspectRatio);
    type.Field("zoomByAspectRatioSettings", &FollowCamera::zoomByAspectRatioSettings);
    type.Field("enableWallHitSpring", &FollowCamera::enableWallHitSpring);
    type.Field("wallHitLayerMask", &FollowCamera::wallHitLayerMask);
    type.Field("wallHitQueryTriggerInteraction", &FollowCamera::wallHitQueryTriggerInteraction);
    type.Field("wallHitMargin", &FollowCamera::wallHitMargin);
    type.Field("wallHitRiseDistance", &FollowCamera::wallHitRiseDistance);
    type.Field("wallHitMaxXRotation", &FollowCamera::wallHitMaxXRotation);
    type.Field("wallHitRiseSpeed", &FollowCamera::wallHitRiseSpeed);
    type.Field("wallHitSeenDepth", &FollowCamera::wallHitSeenDepth);
    type.Field("fadeObstacleLayerMask", &FollowCamera::fadeObstacleLayerMask);
    type.Field("fadedObstacleAlpha", &FollowCamera::fadedObstacleAlpha);
    type.Field("obstacleFadeSpeed", &FollowCamera::obstacleFadeSpeed);
}

void FollowCamera::OnCreate() {
    if (!targetCamera)
        targetCamera = GetOrAddComponent<Engine::Camera>();
}

void FollowCamera::LateUpdate() {
    constexpr float MIN_ZOOM_DISTANCE = 0.0001f;
    if (target)
        Follow();
    if (zoomByAspectRatio)
        ZoomByAspect();
    if (zoomDistance == 0)
        zoomDistance = MIN_ZOOM_DISTANCE;
    if (targetCamera->orthographic)
        targetCamera->orthographicSize = zoomDistance;

    const float yaw = useTargetYRotation ? _targetYRotation : yRotation;
    Quaternion rotation = Math::Euler(xRotation, yaw, 0);
    Vector3 position = _targetPosition + rotation * Math::BACK * zoomDistance;
    if (enableWallHitSpring) {
        const Engine::QueryFilter query{wallHitLayerMask, wallHitQueryTriggerInteraction};
        // An offset over the shoulder can put the point that the camera orbits inside a wall that the target stands
        // against, and a ray that starts inside a wall never meets it.
        Vector3 origin = _targetPosition;
        if (_followerPosition && _followerPosition != _targetPosition) {
            const Vector3 reach = _targetPosition - *_followerPosition;
            if (const auto wall =
                    Engine::Physics::Raycast(*_followerPosition, Math::Normalize(reach), Math::Length(reach), query))
                origin = wall->point;
        }
        if (wallHitRiseDistance > 0 && !targetCamera->orthographic) {
            const float risen = RisenXRotation(origin, yaw) - xRotation;
            _risenBy = Math::MoveTowards(_risenBy, risen, wallHitRiseSpeed * Time::DeltaTime());
            rotation = Math::Euler(xRotation + _risenBy, yaw, 0);
        } else {
            _risenBy = 0;
        }
        const Vector3 back = rotation * Math::BACK;
        position = origin + back * zoomDistance;
        if (const auto wall = Engine::Physics::Raycast(origin, back, std::abs(zoomDistance), query))
            position = origin + back * std::max(0.0f, wall->distance - wallHitMargin);
    }
    CacheCameraTransform()->SetPose(position, rotation);
    FadeObstacles(position);
}

float FollowCamera::ClearDistance(Vector3 origin, float pitch, float yaw) const {
    const Vector3 back = Math::Euler(pitch, yaw, 0) * Math::BACK;
    const float distance = std::abs(zoomDistance);
    if (const auto wall =
            Engine::Physics::Raycast(origin, back, distance, {wallHitLayerMask, wallHitQueryTriggerInteraction}))
        return std::max(0.0f, wall->distance - wallHitMargin);
    return distance;
}

float FollowCamera::RisenXRotation(Vector3 origin, float yaw) const {
    constexpr float STEP = 5;
    const float enough = std::min(wallHitRiseDistance, std::abs(zoomDistance));
    const Vector3 below = origin - Math::UP * wallHitSeenDepth;
    const auto isEnough = [&](float pitch, float distance) {
        if (distance < enough)
            return false;
        if (wallHitSeenDepth <= 0)
            return true;
        const Vector3 reach = origin + Math::Euler(pitch, yaw, 0) * Math::BACK * distance - below;
        return !Engine::Physics::Raycast(below, Math::Normalize(reach), Math::Length(reach),
                                         {wallHitLayerMask, wallHitQueryTriggerInteraction});
    };
    float best = xRotation;
    float bestDistance = ClearDistance(origin, xRotation, yaw);
    if (isEnough(xRotation, bestDistance))
        return xRotation;
    for (float pitch = xRotation; pitch < wallHitMaxXRotation;) {
        pitch = std::min(pitch + STEP, wallHitMaxXRotation);
        const float distance = ClearDistance(origin, pitch, yaw);
        if (isEnough(pitch, distance))
            return pitch;
        if (distance > bestDistance) {
            best = pitch;
            bestDistance = distance;
        }
    }
    return best;
}

namespace {

// A faded obstacle shows as one sheet: however many of its faces lie in front of the target, only the nearest
// tints it, so that the target shows through at the same strength wherever it stands.
void SetObstacleFadeAlpha(Engine::Material& material, float alpha) {
    SetStandardMaterialAlpha(material, alpha);
    if (alpha < 1)
        material.properties["_ZPrepass"] = 1;
    else
        material.properties.erase("_ZPrepass");
}

} // namespace

void FollowCamera::FadeObstacles(Vector3 cameraPosition) {
    constexpr int MAX_OBSTACLES = 16;
    std::vector<SceneObject*> between;
    const auto add = [&](SceneObject* hit) {
        // A crown's collider has no drawing of its own: the tree that it belongs to fades.
        SceneObject* root = hit;
        while (root && root->FindAllInChildren<Engine::Drawable>().empty())
            root = root->Parent();
        if (root && !target->IsInside(*root) && std::ranges::find(between, root) == between.end())
            between.push_back(root);
    };
    if (fadeObstacleLayerMask != 0 && target) {
        // A ray that starts inside a crown never meets it: one that the target stands in, among the low boughs of a
        // pine, hides it all round.
        for (Engine::Collider* around : Engine::Physics::OverlapSphere(
                 _targetPosition, 0.01f, {fadeObstacleLayerMask, Engine::TriggerMode::Include}))
            add(&around->Owner());
        // Whatever hides the point that the camera looks at, or the target's foot below it. The rays go out from
        // the target, so that a crown that the camera has come into is met too.
        for (const Vector3& end : {_targetPosition, target->Position()}) {
            const Vector3 reach = cameraPosition - end;
            if (Math::Length(reach) <= 0.001f)
                continue;
            std::array<Engine::RaycastHit, MAX_OBSTACLES> hits;
            const int count = Engine::Physics::RaycastAll(end, Math::Normalize(reach), hits, Math::Length(reach),
                                                          {fadeObstacleLayerMask, Engine::TriggerMode::Include});
            for (int index = 0; index < count; ++index)
                add(hits[index].object);
        }
    }
    for (SceneObject* root : between) {
        if (std::ranges::none_of(_fadedObstacles, [&](const FadedObstacle& faded) { return faded.root == root; }))
            _fadedObstacles.push_back({root});
    }
    const float step = obstacleFadeSpeed * Time::DeltaTime();
    for (FadedObstacle& faded : _fadedObstacles) {
        if (!faded.root)
            continue;
        const bool isBetween = std::ranges::find(between, faded.root.Get()) != between.end();
        faded.alpha = Math::MoveTowards(faded.alpha, isBetween ? fadedObstacleAlpha : 1.0f, step);
        for (Engine::Drawable* drawable : faded.root->FindAllInChildren<Engine::Drawable>()) {
            for (Engine::Material* material : drawable->OwnMaterials()) {
                if (material)
                    SetObstacleFadeAlpha(*material, faded.alpha);
            }
        }
    }
    std::erase_if(_fadedObstacles, [](const FadedObstacle& faded) { return !faded.root || faded.alpha >= 1; });
}

void FollowCamera::Follow() {
    const bool trails = smoothFollow && _followerPosition;
    _followerPosition = trails ? Math::Lerp(*_followerPosition, target->Position(), followSmoothing * Time::DeltaTime())
                               : target->Position();
    const SceneObject& camera = *CacheCameraTransform();
    _targetPosition = *_followerPosition + camera.Right() * targetOffset.x + target->Up() * targetOffset.y +
                      camera.Forward() * targetOffset.z;
    _targetYRotation = target->EulerAngles().y;
}

void FollowCamera::ZoomByAspect() {
    constexpr float TOLERANCE = 0.025f;
    const float aspect = targetCamera->Aspect();
    const ZoomByAspectRatioSetting* narrowest = nullptr;
    for (const ZoomByAspectRatioSetting& setting : zoomByAspectRatioSettings) {
        if (std::abs(setting.Aspect() - aspect) < aspect * TOLERANCE &&
            (!narrowest || setting.Aspect() < narrowest->Aspect()))
            narrowest = &setting;
    }
    if (narrowest)
        zoomDistance = narrowest->zoomDistance;
}

} // namespace Orvane
