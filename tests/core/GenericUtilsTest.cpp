/*
 * Pins down the general helpers: hashing, seeded random numbers, weighted draws, text formatting,
 * scene tree edits and the geometry of movement. The hash and the seeded sequences are compared
 * with fixed numbers, so a change to the arithmetic shows up even where the results would still
 * look random. The scene tests need the CoreTest fixture to spawn objects; the others call the
 * functions directly.
 */
#include "core/GenericUtils.h"

#include "core/CoreTest.h"
#include "core/GameplayUtils.h"
#include "core/random/WeightedRandomizer.h"

#include <algorithm>

namespace Orvane {
namespace {

using namespace GenericUtils;
using testing::ElementsAre;

TEST(DataId, IsAHashOverUtf16Units) {
    EXPECT_EQ(GenerateHashId(""), 0);
    EXPECT_EQ(GenerateHashId("a"), 372'029'373);
    EXPECT_EQ(GenerateHashId("ab"), 1'093'630'535);
    EXPECT_EQ(GenerateHashId("abc"), 1'099'313'834);
    // The hash ends at the first zero character even though the view is four long, so this equals
    // the hash of "a".
    EXPECT_EQ(GenerateHashId(std::string_view("a\0zz", 4)), 372'029'373);
    // One character, two units: a surrogate goes into each accumulator.
    EXPECT_EQ(GenerateHashId("😀"), static_cast<int32_t>((177'573u ^ 0xd83d) + (177'573u ^ 0xde00) * 1'566'083'941u));
}

TEST(SeededDraws, FollowTheFixedSequence) {
    SubtractiveRandom zero(0);
    for (const int32_t expected : {1'559'595'546, 1'755'192'844, 1'649'316'166})
        EXPECT_EQ(zero.NextRaw(), expected);
    // Each generator here is a temporary, so the value read is the first one of its seed.
    EXPECT_EQ(SubtractiveRandom(42).NextRaw(), 1'434'747'710);
    // INT32_MIN has no positive counterpart in 32 bits; it shares the sequence of INT32_MAX.
    EXPECT_EQ(SubtractiveRandom(INT32_MIN).NextRaw(), SubtractiveRandom(INT32_MAX).NextRaw());
    // The first raw value of seed 0 is about 0.726 of the way to INT32_MAX, which gives 72 of 100
    // here and 7.26 of 10 below.
    EXPECT_EQ(RandomInt(0, 0, 100), 72);
    EXPECT_EQ(RandomFloat(0, 0, 10), 7.2624326f);
    // Wider than one step: the second raw value is even, so the first counts downward.
    EXPECT_EQ(RandomInt(0, INT32_MIN, INT32_MAX), -1'559'595'548);
    // Equal bounds are a valid range with one result, while a lower bound above the upper one
    // throws.
    EXPECT_EQ(RandomInt(1, 5, 5), 5);
    EXPECT_THROW(RandomInt(1, 6, 5), std::invalid_argument);
}

TEST(SeededDraws, AShuffleDrawsOnceForEachPlaceButTheLast) {
    SubtractiveRandom generator(0);
    std::vector one{1};
    // One element needs no draw, so the generator still stands at its first value for the next
    // shuffle.
    Shuffle(one, generator);
    std::vector three{1, 2, 3};
    Shuffle(three, generator);
    EXPECT_THAT(three, ElementsAre(3, 1, 2));
    // This is the third raw value of seed 0 as listed in the test above: three elements took two
    // draws and the single one took none.
    EXPECT_EQ(generator.NextRaw(), 1'649'316'166);
}

TEST(WeightedDraws, RollsCountFromTheLightestEntry) {
    const WeightTable<char> table{{'B', 3}, {'Z', 0}, {'A', 1}};
    WeightedRandomizer randomizer(table);
    std::string picks;
    // The entries count in ascending weight, not in table order: roll 0 is A, rolls 1 to 4 are B,
    // and 5 lies past the total weight of 4 and gives the default value. Z, with weight 0, turns
    // up for no roll.
    for (int roll = 0; roll < 6; ++roll)
        picks += randomizer.EntryAt(roll);
    // The length is passed explicitly because the string would otherwise end before its zero
    // character.
    EXPECT_EQ(picks, std::string("ABBBB\0", 6));

    const auto outcomes = [&] {
        std::set<char> seen;
        // With 500 draws, missing an outcome that has a weight of 1 in 4, or later 1 in 6, is
        // practically impossible.
        for (int draw = 0; draw < 500; ++draw)
            seen.insert(randomizer.TakeOne());
        return seen;
    };
    EXPECT_THAT(outcomes(), ElementsAre('A', 'B'));
    // The lambda captured the randomizer by reference, so the second round of draws sees this
    // weight and may now come up empty.
    randomizer.noResultWeight = 2;
    EXPECT_THAT(outcomes(), ElementsAre('\0', 'A', 'B'));

    const WeightTable<int> empty;
    EXPECT_EQ(WeightedRandomizer(empty).TakeOne(), 0);
}

TEST(GenericUtils, IncreaseSaturatesInBothDirections) {
    // The amount may be negative and the result may cross zero; only a sum outside the int range
    // is held at the limit, where plain signed addition would be undefined.
    EXPECT_EQ(Increase(5, -7), -2);
    EXPECT_EQ(Increase(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(Increase(INT32_MIN, -1), INT32_MIN);
}

TEST(GenericUtils, MakesDigestsIdsAndAddresses) {
    EXPECT_EQ(GetMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_THAT(GetUniqueId(), testing::MatchesRegex("[a-zA-Z0-9_-]{16}"));
    EXPECT_NE(GetUniqueId(), GetUniqueId());
    EXPECT_EQ(GetUniqueId(0), "");
    EXPECT_EQ(GetUniqueId(5, ""), "");
    EXPECT_EQ(GetUniqueId(4, "z"), "zzzz");
    // Longer than one draw of random bytes, over a mask whose size does not divide 256: every letter turns up about
    // equally often.
    const std::string id = GetUniqueId(3000, "abc");
    ASSERT_EQ(id.size(), 3000U);
    for (const char letter : {'a', 'b', 'c'}) {
        // Around 1000 of each letter are expected, with a standard deviation of about 26, so the
        // limits hardly ever fail by chance. Folding the masked values 0 to 3 onto three letters
        // would give one of them about 1500.
        const auto count = std::ranges::count(id, letter);
        EXPECT_GT(count, 850) << letter;
        EXPECT_LT(count, 1150) << letter;
    }
    // Slashes at the ends of the parts are dropped, so the joints carry exactly one and the result
    // ends without any.
    EXPECT_EQ(Append("http://localhost/", {"/a/", "b"}), "http://localhost/a/b");
    // Zero counts as a bonus and gets a plus sign; a negative number brings its own minus.
    EXPECT_EQ(ToBonusString(0.0f, "N0"), "+0");
    EXPECT_EQ(ToBonusString(-1200, "N0"), "-1,200");
}

TEST(GenericUtils, PrettyDatesChangeUnitAtTheRightMoments) {
    constexpr double DAY = 86400;
    // A part of a minute, an hour or a week counts as a whole one, behind as ahead.
    const std::pair<double, const char*> cases[] = {
        {-DAY, "Unknow"},          {-1.5 * DAY, "Unknow"},     {-5, "a few seconds ago"},    {59, "a few seconds ago"},
        {60, "1 Minute ago"},      {119, "1 Minute ago"},      {120, "2 Minutes ago"},       {121, "3 Minutes ago"},
        {3599, "60 Minutes ago"},  {3600, "1 Hour ago"},       {7200, "2 Hours ago"},        {7201, "3 Hours ago"},
        {DAY, "Yesterday"},        {6 * DAY, "6 Days ago"},    {7 * DAY, "1 Weeks ago"},     {8 * DAY, "2 Weeks ago"},
        {29 * DAY, "5 Weeks ago"}, {30 * DAY, "1 Months ago"}, {359 * DAY, "11 Months ago"}, {360 * DAY, "Unknow"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(GetPrettyDate(seconds), text) << seconds;
    // The flag words the same distance as lying ahead: "ago" falls away and a day back turns into
    // a day forward.
    EXPECT_EQ(GetPrettyDate(121, true), "3 Minutes");
    EXPECT_EQ(GetPrettyDate(DAY, true), "Tomorrow");
}

using SceneUtils = CoreTest;

TEST_F(SceneUtils, LayersReachInactiveObjectsOnlyWhenAsked) {
    SceneObject* root = Spawn(R"({"children": [{"name": "On"}, {"name": "Off", "active": false}]})");
    // "Off" keeps layer 0 in this pass because it is inactive, and the second pass reaches it
    // through the flag.
    SetLayerRecursively(root, 4, false);
    EXPECT_EQ(root->FindChild("On")->Layer(), 4);
    EXPECT_EQ(root->FindChild("Off")->Layer(), 0);
    SetLayerRecursively(root, 5, true);
    EXPECT_EQ(root->FindChild("Off")->Layer(), 5);
}

TEST_F(SceneUtils, RemovingNestedObjectsByComponentSparesTheRest) {
    struct Marker : Component {};
    SceneObject* root = Spawn(R"({"children": [{"name": "A", "children": [{"name": "Inner"}]}, {"name": "B"}]})");
    root->FindChild("A")->AddComponent<Marker>();
    // Both the outer and the inner object carry the marker, so removing "A" already takes "Inner"
    // along, and the removal has to cope with a match whose parent is gone.
    root->FindChild("A/Inner")->AddComponent<Marker>();
    RemoveObjectsByComponentInChildren<Marker>(root, Inactive::Include);
    // No step has run since the call, so a removed object must leave the list of children at once
    // and not at the end of a frame.
    EXPECT_THAT(root->Children(), ElementsAre(root->FindChild("B")));
    RemoveChildren(root, true);
    EXPECT_TRUE(root->Children().empty());
}

TEST(GameplayUtils, ClassifiesDirections) {
    using namespace GameplayUtils;
    // A zero vector faces down. The last case is about 17 degrees off straight down, within the
    // 22.5 on either side that an even split into eight allows, so it is not yet a diagonal.
    const std::pair<Vector2, DirectionType2D> facings[] = {
        {{0, 0}, DirectionType2D::Down},     {{-1, -1}, DirectionType2D::DownLeft}, {{-1, 0}, DirectionType2D::Left},
        {{0, 1}, DirectionType2D::Up},       {{1, 1}, DirectionType2D::UpRight},    {{1, 0}, DirectionType2D::Right},
        {{0.3f, -1}, DirectionType2D::Down},
    };
    for (const auto& [direction, facing] : facings)
        EXPECT_EQ(GetDirectionTypeByVector2(direction), facing);

    using enum MovementState;
    // Each row gives the direction, the state among eight directions and the state among four. In
    // the second, a diagonal keeps its forward or backward part and loses the sideways one.
    // Standing still counts as Forward, and a direction that is not a number gives None.
    const std::tuple<Vector3, MovementState, MovementState> moves[] = {
        {{0, 0, 0}, Forward, Forward},         {{-1, 0, 0}, Left, Left},
        {{1, 0, 1}, Forward | Right, Forward}, {{-1, 0, -1}, Backward | Left, Backward},
        {{0, 0, -1}, Backward, Backward},      {{NAN, 0, 0}, None, None},
    };
    for (const auto& [direction, ofEight, ofFour] : moves) {
        EXPECT_EQ(GetMovementStateByDirection(direction, Math::FORWARD), ofEight);
        EXPECT_EQ(GetStraightlyMovementStateByDirection(direction, Math::FORWARD), ofFour);
    }
}

TEST(GameplayUtils, ClampsAndMeasures) {
    using namespace GameplayUtils;
    // The second point is drawn back towards the first until it is 4 away, so a height of 8
    // becomes 4.
    EXPECT_EQ(ClampPosition({1, 0, 0}, {1, 8, 0}, 4), Vector3(1, 4, 0));
    // Only the plane counts here: 3 is within 4 and stays, while the height comes from the centre,
    // 2 instead of 50.
    EXPECT_EQ(ClampPositionXZ({0, 2, 0}, {3, 50, 0}, 4), Vector3(3, 2, 0));
    // The boxes have a size of 2, thus reach 1 from their centres, which leaves 5 - 1 - 1 = 3
    // between them.
    EXPECT_EQ(BoundsDistance({{}, Vector3(2)}, Bounds{{5, 0, 0}, Vector3(2)}), 3);
    EXPECT_FLOAT_EQ(GetPitchByDirection(Math::UP), 90);
}

} // namespace
} // namespace Orvane
