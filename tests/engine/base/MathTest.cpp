/*
 * Pins down the conventions and edge cases of the maths types: rotations, geometry, colours,
 * curves and random numbers. The tests are independent calls with hand-computed results. Callers
 * rely on these choices of rounding, handedness and open or closed edges, so a changed expectation
 * here means changed behaviour elsewhere.
 */
#include <gmock/gmock.h>

#include "engine/base/Curve.h"
#include "engine/base/Geometry.h"
#include "engine/base/Random.h"

namespace Orvane::Engine {
namespace {

MATCHER_P3(IsNear, x, y, z, "") {
    *result_listener << arg.x << ", " << arg.y << ", " << arg.z;
    // The tolerance is on the distance between the two points, not on each component.
    return Math::Distance(Vector3(arg), Vector3(x, y, z)) < 1e-3f;
}

// Conversion truncates towards zero, turns NaN into 0 and clamps what does not fit. Halves round
// to the even neighbour, so 2.5 gives 2 and -3.5 gives -4.
TEST(Math, ConversionToIntegersIsDefinedForEveryInput) {
    EXPECT_EQ(Math::ToInt(-1.9), -1);
    EXPECT_EQ(Math::ToInt(NAN), 0);
    EXPECT_EQ(Math::ToInt(3e9), INT32_MAX);
    EXPECT_EQ(Math::ToInt(-Math::INFINITE), INT32_MIN);
    EXPECT_EQ(Math::ToInt64(1e19), INT64_MAX);
    EXPECT_EQ(Math::RoundToInt(2.5f), 2);
    EXPECT_EQ(Math::RoundToInt(-3.5f), -4);
    // In float the product is slightly above 15, and Ceil applies no tolerance, hence 16.
    EXPECT_EQ(Math::CeilToInt(50 * 0.3f), 16);
}

TEST(Math, RotationsAreLeftHandedAndPositivePitchLooksDown) {
    EXPECT_THAT(Math::Euler(0, 90, 0) * Math::FORWARD, IsNear(1, 0, 0));
    EXPECT_THAT(Math::Euler(90, 0, 0) * Math::FORWARD, IsNear(0, -1, 0));
    EXPECT_THAT(Math::Euler(0, 0, 90) * Math::RIGHT, IsNear(0, 1, 0));
    // Z takes right to up, X takes up to forward, and Y takes forward to right.
    EXPECT_THAT(Math::Euler(90, 90, 90) * Math::RIGHT, IsNear(1, 0, 0));
    EXPECT_FLOAT_EQ(Math::SignedAngle(Math::FORWARD, Math::RIGHT, Math::UP), 90);
}

TEST(Math, EulerAnglesReadBackInOneTurn) {
    EXPECT_THAT(Math::ToEuler(Math::Euler(-30, -45, 10)), IsNear(330, 315, 10));
    EXPECT_THAT(Math::ToEuler(Math::Euler(0, 180, 0)), IsNear(0, 180, 0));
    EXPECT_THAT(Math::ToEuler(Math::Euler(0, 360, 0)), IsNear(0, 0, 0));
    EXPECT_THAT(Math::ToEuler(Math::Euler(90, 30, 0)), IsNear(90, 30, 0));
    // At a pitch of 90 or -90 yaw and roll turn about the same axis, and a pitch of 130 has an
    // equivalent below 90, so the angles may read back differently. The rotations are compared
    // instead.
    for (const Vector3& angles : {Vector3(90, 20, 70), Vector3(-90, 200, 15), Vector3(130, 10, 250)})
        EXPECT_LT(Math::Angle(Math::Euler(Math::ToEuler(Math::Euler(angles))), Math::Euler(angles)), 0.01f);
}

TEST(Math, DegenerateDirectionsGiveUsableResults) {
    EXPECT_EQ(Math::Normalize(Vector3(1e-6f, 0, 0)), Vector3());
    EXPECT_EQ(Math::LookRotation({}), Quaternion());
    // Looking along the default up leaves no sideways direction to derive, so another must be
    // chosen. Opposite vectors in FromToRotation likewise have no unique axis.
    EXPECT_THAT(Math::LookRotation(Math::UP) * Math::FORWARD, IsNear(0, 1, 0));
    EXPECT_THAT(Math::LookRotation(Math::BACK) * Math::UP, IsNear(0, 1, 0));
    EXPECT_THAT(Math::FromToRotation(Math::UP, Math::DOWN) * Math::UP, IsNear(0, -1, 0));
    EXPECT_EQ(Math::Angle(Vector3(), Math::UP), 0);
    // Both the angle and the step are zero here, so a plain step / angle would be NaN.
    EXPECT_EQ(Math::RotateTowards({}, {}, 0), Quaternion());
}

TEST(Math, TurnsTakeTheShorterWayAndStepsDoNotOvershoot) {
    EXPECT_EQ(Math::DeltaAngle(350, 10), 20);
    // The short way from 10 to 350 leads down through 0, so a step of 5 gives 5.
    EXPECT_EQ(Math::MoveTowardsAngle(10, 350, 5), 5);
    EXPECT_THAT(Math::ToEuler(Math::Slerp(Math::Euler(0, 340, 0), Math::Euler(0, 40, 0), 0.5f)), IsNear(0, 10, 0));
    EXPECT_THAT(Math::ToEuler(Math::RotateTowards({}, Math::Euler(0, 270, 0), 30)), IsNear(0, 330, 0));
    // Direction and length are blended separately: 45 degrees between the two, and length (1 + 3)
    // / 2 = 2, so each component is 2 * 0.70711.
    EXPECT_THAT(Math::Slerp(Math::FORWARD, Math::RIGHT * 3.0f, 0.5f), IsNear(1.41421f, 0, 1.41421f));
    EXPECT_EQ(Math::MoveTowards(Vector3(), Vector3(3, 4, 0), 9), Vector3(3, 4, 0));
}

TEST(Math, SmoothDampDoesNotDependOnTheFrameRate) {
    // Simulates one second whatever the frame count. The velocity is passed by reference and has
    // to persist from frame to frame.
    const auto afterASecond = [](int frames) {
        float value = 0;
        float velocity = 0;
        for (int frame = 0; frame < frames; ++frame)
            value = Math::SmoothDamp(value, 10, velocity, 0.5f, 1.0f / frames);
        return value;
    };
    EXPECT_NEAR(afterASecond(10), afterASecond(200), 1e-3f);
    EXPECT_THAT(afterASecond(10), testing::AllOf(testing::Gt(9), testing::Lt(10)));
}

TEST(Geometry, RaysMeetBoxesAndPlanesOnlyAhead) {
    // A box is given by centre and full size, so this one spans z from 4 to 6. A ray that starts
    // inside meets it at distance 0, which is still a hit.
    const Bounds box{{0, 0, 5}, {2, 2, 2}};
    EXPECT_EQ(box.Intersect({{}, Math::FORWARD}), 4);
    EXPECT_EQ(box.Intersect({{0, 0, 5}, Math::UP}), 0);
    EXPECT_FALSE(box.Intersect({{}, Math::BACK}));
    EXPECT_FALSE(box.Intersect({{3, 0, 0}, Math::FORWARD}));

    // The normal has length 2 and must be normalised, or the distance from y = 4 down to y = 1
    // would not come out as 3.
    const Plane floor = Plane::Through({0, 1, 0}, {0, 2, 0});
    EXPECT_EQ(floor.Intersect({{0, 4, 0}, Math::DOWN}), 3);
    EXPECT_FALSE(floor.Intersect({{0, 4, 0}, Math::UP}));
    EXPECT_FALSE(floor.Intersect({{0, 4, 0}, Math::RIGHT}));
}

TEST(Geometry, TransformedBoundsHoldTheTurnedBox) {
    // Scaling gives centre (0, 0, 2) and size (2, 4, 6). The yaw turns z into x, so the sizes of x
    // and z swap, and the move brings the centre to x = 12.
    const Bounds moved =
        Bounds{{0, 0, 1}, {1, 2, 3}}.Transformed(Math::Compose({10, 0, 0}, Math::Euler(0, 90, 0), Vector3(2)));
    EXPECT_THAT(moved.center, IsNear(12, 0, 0));
    EXPECT_THAT(moved.size, IsNear(6, 4, 2));
}

TEST(Geometry, RectanglesThatOnlyTouchDoNotOverlap) {
    const Rect rect{0, 0, 4, 2};
    EXPECT_FALSE(rect.Contains({4, 1}));
    EXPECT_FALSE(rect.Overlaps({4, 0, 1, 1}));
    EXPECT_EQ(rect.Intersection({3, 1, 5, 5}), (Rect{3, 1, 1, 1}));
    // Without clamping, the width would be 4 - 9 = -5.
    EXPECT_EQ(rect.Intersection({9, 0, 1, 1}).width, 0);
}

TEST(Color, ParsesEveryNotationAndNothingElse) {
    EXPECT_EQ(Color::Parse("#f80")->ToHex(), "FF8800FF");
    EXPECT_EQ(Color::Parse("#12ab34")->ToHex(), "12AB34FF");
    EXPECT_EQ(Color::Parse("#12ab3456")->ToHex(), "12AB3456");
    EXPECT_EQ(Color::Parse("Red"), Color::RED);
    // The sign in "#-12345" matters: a general integer parser would accept it among the six
    // characters.
    for (const char* text : {"", "#", "#12", "#12345g", "#-12345", "reddish"})
        EXPECT_FALSE(Color::Parse(text)) << text;
}

TEST(Curve, FollowsItsKeysAndIsLevelBeyondThem) {
    const Curve line = Curve::Linear(1, 10, 3, 30);
    EXPECT_EQ(line.Evaluate(0), 10);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 15);
    EXPECT_EQ(line.Evaluate(9), 30);
    // With level tangents the curve is 3t² - 2t³: 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
    // An infinite tangent makes a step, which holds the value 1 until the next key.
    EXPECT_EQ((Curve{{{0, 1, 0, Math::INFINITE}, {1, 5}}}).Evaluate(0.9f), 1);
    EXPECT_EQ((Gradient{{{0, Color::BLACK}, {2, Color::WHITE}}}).Evaluate(1), Color::GRAY);
}

TEST(Random, IntegersExcludeTheMaximumAndSeedsRepeat) {
    const auto draw = [](int32_t min, int32_t max) {
        Random::Seed(7);
        std::set<int32_t> seen;
        for (int i = 0; i < 200; ++i)
            seen.insert(Random::Range(min, max));
        return seen;
    };
    EXPECT_THAT(draw(-1, 2), testing::ElementsAre(-1, 0, 1));
    EXPECT_THAT(draw(5, 5), testing::ElementsAre(5));
    // With the limits reversed the first is still included and the second excluded, so 3 never
    // comes up.
    EXPECT_THAT(draw(5, 3), testing::ElementsAre(4, 5));
    // The width of this range does not fit in 32 signed bits.
    EXPECT_EQ(draw(INT32_MIN, INT32_MAX), draw(INT32_MIN, INT32_MAX));
    EXPECT_NEAR(Math::Length(Random::OnUnitSphere()), 1, 1e-5f);
}

} // namespace
} // namespace Orvane::Engine
