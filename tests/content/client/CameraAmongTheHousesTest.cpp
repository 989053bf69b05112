#include "control/camera/FollowCameraControls.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Material.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SurfaceCollider.h"
#include "support/StarterGameTest.h"
#include "ui/UITypes.h"

namespace Orvane::Testing {
namespace {

/// A shipped map round its middle, the village of the vale among them, seen by the camera that follows the hero
/// wherever it stands beside a house, a wall, a fence, a tree, a rock or a stall, looking along each of the four ways.
class CameraAmongTheHouses : public StarterGameTest, public ::testing::WithParamInterface<const char*> {
public:
    CameraAmongTheHouses() { RegisterUITypes(); }

    ~CameraAmongTheHouses() override {
        World::Reset();
        ResetUI();
    }

    static bool IsLand(const Engine::Collider* collider) { return Cast<Engine::SurfaceCollider>(collider); }

    /// Whether a tree whose crown the camera looks into is drawn as it is, rather than faded.
    static bool IsOpaque(SceneObject& crown) {
        for (Engine::Drawable* drawable : crown.Parent()->FindAllInChildren<Engine::Drawable>()) {
            for (const Engine::Material* material : drawable->OwnMaterials()) {
                if (material && material->color.a > 0.9f)
                    return true;
            }
        }
        return false;
    }
};

TEST_P(CameraAmongTheHouses, TheHeroIsSeenFromBehindWithNoWallRoofOrCrownCloseInFrontOfTheCamera) {
    Play("warrior", GetParam());
    FollowCameraControls& rig = *World::Find<FollowCameraControls>();
    // Where it is seen from once the camera has risen over whatever is behind it.
    rig.wallHitRiseSpeed = 100000;
    const Engine::Camera& camera = *rig.CacheCamera();
    const Engine::QueryFilter walls{rig.wallHitLayerMask, Engine::TriggerMode::Ignore};
    const Engine::QueryFilter crowns{LayerMask::Of(11), Engine::TriggerMode::Include};
    const Engine::QueryFilter solids{LayerMask::Of(0) | LayerMask::Of(8) | LayerMask::Of(13),
                                     Engine::TriggerMode::Ignore};
    constexpr float STEP = 1;
    constexpr float NEAR = 1.4f;
    int views = 0;
    std::vector<std::string> faults;
    for (float x = -26; x <= 28; x += STEP) {
        for (float z = -26; z <= 26; z += STEP) {
            const Vector3 wanted(x, 0.3f, z);
            const std::vector<Engine::Collider*> around =
                Engine::Physics::OverlapSphere(wanted + Vector3(0, 0.9f, 0), NEAR, solids);
            if (std::ranges::all_of(around, IsLand))
                continue;
            GoTo(wanted);
            const Vector3 at = Player().Owner().Position();
            // Inside something, whence it was pushed out elsewhere.
            if (Math::Distance(Vector2(at.x, at.z), Vector2(x, z)) > 0.3f)
                continue;
            for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
                rig.yRotation = yaw;
                // Time enough for a tree in front of the camera to fade.
                Step(8);
                ++views;
                const Vector3 eye = camera.Owner().Position();
                const Vector3 heart = at + Vector3(0, 1.1f, 0);
                const float toHero = Math::Distance(eye, heart);
                const auto isHidden = [&](Vector3 point) {
                    const auto hit =
                        Engine::Physics::Raycast(eye, point - eye, Math::Distance(eye, point) - 0.3f, walls);
                    return hit && !IsLand(hit->collider);
                };
                // What the view shows within half the way to the hero, over a grid of its points.
                int rays = 0, shut = 0, crowned = 0;
                for (float u = 0.1f; u < 1; u += 0.2f) {
                    for (float v = 0.1f; v < 1; v += 0.2f) {
                        ++rays;
                        const Ray ray = camera.ViewportPointToRay({u, v});
                        const auto wall = Engine::Physics::Raycast(ray.origin, ray.direction, toHero / 2, walls);
                        shut += wall && !IsLand(wall->collider);
                        std::array<Engine::RaycastHit, 8> hits;
                        const int count =
                            Engine::Physics::RaycastAll(ray.origin, ray.direction, hits, toHero / 2, crowns);
                        crowned += std::any_of(hits.begin(), hits.begin() + count,
                                               [](const Engine::RaycastHit& hit) { return IsOpaque(*hit.object); });
                    }
                }
                const bool isHeroHidden = isHidden(heart) && isHidden(at + Vector3(0, 1.6f, 0));
                // Walls or roofs over two fifths of it, or crowns over a third, where they once filled half of it.
                if (isHeroHidden || shut * 5 > rays * 2 || crowned * 3 > rays) {
                    faults.push_back(
                        fmt::format("at {}, {} looking {}: {}{} of {} points close behind walls, {} behind "
                                    "crowns; camera at {:.1f}, {:.1f}, {:.1f}, {:.1f} m from the hero",
                                    x, z, yaw, isHeroHidden ? "hero hidden, " : "", shut, rays, crowned, eye.x, eye.y,
                                    eye.z, toHero));
                }
            }
        }
    }
    EXPECT_GT(views, 100);
    EXPECT_THAT(faults, ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, CameraAmongTheHouses, ::testing::Values("vale", "hollow", "keep"));

} // namespace
} // namespace Orvane::Testing
