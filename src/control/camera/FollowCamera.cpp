#include "control/camera/FollowCamera.h"

#include "core/helpers/SimpleFadeStandardMaterial.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Material.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SurfaceCollider.h"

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
    type.Field("wallHitViewShare", &FollowCamera::wallHitViewShare);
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
        const float clear = ClearDistance(origin, back);
        float distance = clear < std::abs(zoomDistance) ? clear : zoomDistance;
        if (wallHitViewShare > 0 && !targetCamera->orthographic && distance > 0) {
            // In at once, and out again by degrees, so that a roof's edge that the view only just takes in does
            // not make the camera jump to and fro.
            constexpr float EASE_OUT_SPEED = 3;
            const float wanted = ViewDistance(origin, back, rotation, distance);
            _viewDistance =
                std::min(wanted, Math::MoveTowards(_viewDistance, wanted, EASE_OUT_SPEED * Time::DeltaTime()));
            distance = std::min(distance, _viewDistance);
        } else {
            _viewDistance = Math::INFINITE;
        }
        position = origin + back * distance;
    }
    CacheCameraTransform()->SetPose(position, rotation);
    FadeObstacles(position, rotation);
}

float FollowCamera::ClearDistance(Vector3 origin, float pitch, float yaw) const {
    return ClearDistance(origin, Math::Euler(pitch, yaw, 0) * Math::BACK);
}

float FollowCamera::ClearDistance(Vector3 origin, Vector3 back) const {
    constexpr int MAX_WALLS = 16;
    const Engine::QueryFilter query{wallHitLayerMask, wallHitQueryTriggerInteraction};
    const float distance = std::abs(zoomDistance);
    float clear = distance;
    if (const auto wall = Engine::Physics::Raycast(origin, back, distance, query))
        clear = std::max(0.0f, wall->distance - wallHitMargin);
    if (wallHitMargin > 0) {
        // A wall that the ball starts in, beside a target that stands against it, is the ray's to meet.
        std::array<Engine::RaycastHit, MAX_WALLS> walls;
        const int count = Engine::Physics::SphereCastAll(origin, wallHitMargin, back, walls, clear, query);
        for (int index = 0; index < count; ++index) {
            if (walls[index].distance > 0)
                clear = std::min(clear, walls[index].distance);
        }
    }
    return clear;
}

std::vector<Vector3> FollowCamera::ViewRays(const Quaternion& rotation) const {
    // Over the whole view but its very edges, in five columns and four rows, each as long as it takes to go a metre
    // ahead of the camera.
    const float tangent = std::tan(targetCamera->fieldOfView * Math::DEG_TO_RAD / 2);
    const float aspect = targetCamera->Aspect();
    std::vector<Vector3> rays;
    for (float row : {0.125f, 0.375f, 0.625f, 0.875f}) {
        for (float column : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
            rays.push_back(rotation * Vector3((2 * column - 1) * tangent * aspect, (2 * row - 1) * tangent, 1));
    }
    return rays;
}

float FollowCamera::ShutShare(Vector3 position, const std::vector<Vector3>& rays, float reach,
                              Engine::QueryFilter query) const {
    int shut = 0;
    for (const Vector3& ray : rays) {
        // The land is what the camera is there to see.
        const auto hit = Engine::Physics::Raycast(position, ray, reach * Math::Length(ray), query);
        shut += hit && !Cast<Engine::SurfaceCollider>(hit->collider.Get());
    }
    return static_cast<float>(shut) / static_cast<float>(rays.size());
}

float FollowCamera::ViewDistance(Vector3 origin, Vector3 back, const Quaternion& rotation, float distance) const {
    constexpr float NEARER = 0.8f;
    constexpr float NEAREST = 1.5f;
    const Engine::QueryFilter query{wallHitLayerMask, wallHitQueryTriggerInteraction};
    const std::vector<Vector3> rays = ViewRays(rotation);
    float best = distance;
    float bestShare = ShutShare(origin + back * distance, rays, distance / 2, query);
    for (float nearer = distance * NEARER; bestShare > wallHitViewShare && nearer >= NEAREST; nearer *= NEARER) {
        if (const float share = ShutShare(origin + back * nearer, rays, nearer / 2, query); share < bestShare) {
            best = nearer;
            bestShare = share;
        }
    }
    return best;
}

float FollowCamera::RisenXRotation(Vector3 origin, float yaw) const {
    constexpr float STEP = 5;
    const float enough = std::min(wallHitRiseDistance, std::abs(zoomDistance));
    const auto isEnough = [&](float pitch, float distance, float depth) {
        if (distance < enough)
            return false;
        if (depth <= 0)
            return true;
        const Vector3 below = origin - Math::UP * depth;
        const Vector3 reach = origin + Math::Euler(pitch, yaw, 0) * Math::BACK * distance - below;
        return !Engine::Physics::Raycast(below, Math::Normalize(reach), Math::Length(reach),
                                         {wallHitLayerMask, wallHitQueryTriggerInteraction});
    };
    float best = xRotation;
    float bestDistance = ClearDistance(origin, xRotation, yaw);
    // At its own pitch the camera need see only half as far down: a fence or a stall that hides no more than the
    // figure's legs raises it no higher over the ground than the player set it.
    if (isEnough(xRotation, bestDistance, wallHitSeenDepth / 2))
        return xRotation;
    for (float pitch = xRotation; pitch < wallHitMaxXRotation;) {
        pitch = std::min(pitch + STEP, wallHitMaxXRotation);
        const float distance = ClearDistance(origin, pitch, yaw);
        if (isEnough(pitch, distance, wallHitSeenDepth))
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

void FollowCamera::FadeObstacles(Vector3 cameraPosition, const Quaternion& cameraRotation) {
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
        // Whatever stands close in front of the camera in its view, a crown beside it that it has come under above
        // all, as far as half the way to the target, and the crown that the camera stands in.
        for (Engine::Collider* around : Engine::Physics::OverlapSphere(
                 cameraPosition, 0.01f, {fadeObstacleLayerMask, Engine::TriggerMode::Include}))
            add(&around->Owner());
        if (!targetCamera->orthographic) {
            const float reach = Math::Distance(cameraPosition, _targetPosition) / 2;
            for (const Vector3& ray : ViewRays(cameraRotation)) {
                std::array<Engine::RaycastHit, MAX_OBSTACLES> hits;
                const int count = Engine::Physics::RaycastAll(cameraPosition, ray, hits, reach * Math::Length(ray),
                                                              {fadeObstacleLayerMask, Engine::TriggerMode::Include});
                for (int index = 0; index < count; ++index)
                    add(hits[index].object);
            }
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
