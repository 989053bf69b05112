#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Collider.h"
#include "entities/BaseGameEntity.h"
#include "support/StarterGameTest.h"

namespace Orvane::Testing {
namespace {

/// Where something solid stands on the ground, seen from above: a convex outline, and how far round it the solid
/// reaches (a post or a rock is a point with a radius).
struct Footprint {
    const Engine::Collider* collider = nullptr;
    std::vector<Vector2> outline;
    float radius = 0;
    float low = 0;
    float high = 0;
};

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

/// The nearest points of two things, and the clear way between them: 0 or less where they meet.
struct Nearest {
    float distance = Math::INFINITE;
    Vector2 first;
    Vector2 second;
};

Vector2 NearestOnSegment(Vector2 point, Vector2 a, Vector2 b) {
    const Vector2 along = b - a;
    const float length = glm::dot(along, along);
    return a + along * (length > 0 ? std::clamp(glm::dot(point - a, along) / length, 0.0f, 1.0f) : 0.0f);
}

void KeepNearer(Nearest& nearest, Vector2 first, Vector2 second) {
    if (const float distance = glm::length(first - second); distance < nearest.distance)
        nearest = {distance, first, second};
}

bool IsInside(Vector2 point, const std::vector<Vector2>& outline) {
    if (outline.size() < 3)
        return false;
    bool left = false, right = false;
    for (size_t index = 0; index < outline.size(); ++index) {
        const float side = Cross(outline[(index + 1) % outline.size()] - outline[index], point - outline[index]);
        left |= side > 0;
        right |= side < 0;
    }
    return !(left && right);
}

Nearest Between(const Footprint& first, const Footprint& second) {
    Nearest nearest;
    const std::vector<Vector2>&one = first.outline, &other = second.outline;
    for (size_t i = 0; i < one.size(); ++i) {
        const Vector2 a = one[i], b = one[(i + 1) % one.size()];
        for (size_t j = 0; j < other.size(); ++j) {
            const Vector2 c = other[j], d = other[(j + 1) % other.size()];
            if (Cross(b - a, c - a) * Cross(b - a, d - a) < 0 && Cross(d - c, a - c) * Cross(d - c, b - c) < 0)
                nearest = {0, a, a};
            KeepNearer(nearest, a, NearestOnSegment(a, c, d));
            KeepNearer(nearest, b, NearestOnSegment(b, c, d));
            KeepNearer(nearest, NearestOnSegment(c, a, b), c);
            KeepNearer(nearest, NearestOnSegment(d, a, b), d);
        }
    }
    if (IsInside(one[0], other) || IsInside(other[0], one))
        nearest.distance = 0;
    nearest.distance -= first.radius + second.radius;
    return nearest;
}

std::vector<Vector2> ConvexOutline(std::vector<Vector2> points) {
    std::ranges::sort(points, [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vector2> outline;
    for (int half = 0; half < 2; ++half) {
        const size_t start = outline.size();
        for (const Vector2& point : points) {
            while (outline.size() >= start + 2 &&
                   Cross(outline.back() - outline[outline.size() - 2], point - outline[outline.size() - 2]) <= 0)
                outline.pop_back();
            outline.push_back(point);
        }
        outline.pop_back();
        std::ranges::reverse(points);
    }
    return outline.empty() ? std::vector<Vector2>{points.front()} : outline;
}

std::optional<Footprint> FootprintOf(const Engine::Collider& collider, const Engine::Convex& piece) {
    Footprint print{.collider = &collider, .low = Math::INFINITE, .high = -Math::INFINITE};
    if (const auto* box = std::get_if<Engine::OrientedBox>(&piece)) {
        std::vector<Vector2> corners;
        for (const Vector3& corner : box->Corners()) {
            corners.emplace_back(corner.x, corner.z);
            print.low = std::min(print.low, corner.y);
            print.high = std::max(print.high, corner.y);
        }
        print.outline = ConvexOutline(corners);
    } else if (const auto* capsule = std::get_if<Engine::Capsule>(&piece)) {
        print.outline = {{capsule->start.x, capsule->start.z}, {capsule->end.x, capsule->end.z}};
        print.radius = capsule->radius;
        print.low = std::min(capsule->start.y, capsule->end.y) - capsule->radius;
        print.high = std::max(capsule->start.y, capsule->end.y) + capsule->radius;
    } else {
        // The faces of the land itself.
        return std::nullopt;
    }
    return print;
}

class WalkableLayout : public StarterGameTest, public ::testing::WithParamInterface<const char*> {};

// Between two solid things on the ground that a character walks among, there is either no way at all or a lane that
// it walks with room to spare, and that the camera behind it finds room in. A narrower gap looks like a way through
// and is none: walked into, it holds the character fast between its walls while the camera, behind and above, is
// shut in by them. Below a slit's width the character gets no foothold in it.
TEST_P(WalkableLayout, NoGapBetweenTwoSolidThingsIsTooNarrowToWalk) {
    Play("warrior", GetParam());
    const Engine::CapsuleMover& body = *Player().Owner().GetComponent<Engine::CapsuleMover>();
    const float width = 2 * body.Radius();
    const float slit = width * 0.3f;
    const float lane = width + 0.5f;
    const Engine::Collider* land = nullptr;
    std::vector<Footprint> prints;
    for (const Engine::Collider* collider : World::FindAll<Engine::Collider>()) {
        // Characters, creatures and what they gather come and go.
        if (!collider->IsScenery() || collider->Owner().FindInParents<BaseGameEntity>())
            continue;
        std::vector<Engine::Convex> pieces;
        collider->CollectPieces(collider->GetBounds(), pieces);
        for (const Engine::Convex& piece : pieces) {
            if (std::holds_alternative<Engine::Triangle>(piece))
                land = collider;
            else if (std::optional<Footprint> print = FootprintOf(*collider, piece))
                prints.push_back(std::move(*print));
        }
    }
    ASSERT_TRUE(land) << "the map has its land";
    ASSERT_GT(prints.size(), 10u);

    // What a character steps over or walks under is no wall to it.
    const auto groundAt = [&](Vector2 point) {
        const auto hit = land->Raycast({{point.x, 200, point.y}, Math::DOWN}, 400);
        return hit ? hit->point.y : 0.0f;
    };
    const auto standsInTheWay = [&](const Footprint& print, float ground) {
        return print.high > ground + body.stepHeight && print.low < ground + body.Height();
    };

    std::vector<std::string> crevices;
    for (size_t i = 0; i < prints.size(); ++i) {
        for (size_t j = i + 1; j < prints.size(); ++j) {
            const Footprint &first = prints[i], &second = prints[j];
            if (first.collider == second.collider)
                continue;
            const Nearest nearest = Between(first, second);
            const float gap = nearest.distance;
            if (gap <= slit || gap >= lane)
                continue;
            const Vector2 between = (nearest.first + nearest.second) / 2.0f;
            const float ground = groundAt(between);
            if (!standsInTheWay(first, ground) || !standsInTheWay(second, ground))
                continue;
            crevices.push_back(fmt::format("{:.2f} m between {} and {}, at {:.2f}, {:.2f} and {:.2f}, {:.2f}", gap,
                                           first.collider->Owner().Path(), second.collider->Owner().Path(),
                                           nearest.first.x, nearest.first.y, nearest.second.x, nearest.second.y));
        }
    }
    EXPECT_THAT(crevices, ::testing::IsEmpty()) << "lanes are at least " << lane << " m wide";
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, WalkableLayout, ::testing::Values("vale", "hollow", "keep"));

} // namespace
} // namespace Orvane::Testing
