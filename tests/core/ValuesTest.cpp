#include "core/CoreTest.h"
#include "core/settings/ObjectLayer.h"
#include "core/values/GraphCalculator.h"
#include "core/values/Incremental.h"

namespace Orvane {
namespace {

TEST(Incremental, GrowsLinearlyOrByItsTable) {
    IncrementalFloat amount{10, 1};
    EXPECT_EQ(amount.GetAmount(0), 9);
    EXPECT_EQ(amount.GetAmount(5), 14);

    amount.amountIncreaseEachLevelByLevels = {{5, 2}, {8, 3}};
    for (const auto& [level, expected] : {std::pair{0, 10}, {1, 10}, {4, 13}, {5, 15}, {7, 19}, {8, 22}, {10, 28}})
        EXPECT_EQ(amount.GetAmount(level), expected) << level;

    const IncrementalInt earlyRows{0, 100, {{1, 5}, {2, 7}}};
    EXPECT_EQ(earlyRows.GetAmount(2), 5);
    EXPECT_EQ(earlyRows.GetAmount(3), 12);
}

TEST(Incremental, WholeAmountsAreTruncatedOnlyAtTheEnd) {
    EXPECT_EQ((IncrementalInt{1, 0.5f}).GetAmount(2), 1);
    EXPECT_EQ((IncrementalShort{1, 0, {{2, 0.5f}}}).GetAmount(3), 2);
    EXPECT_EQ((IncrementalMinMaxInt{{1, 2}, {0.5f, 1.5f}}).GetAmount(4), (MinMaxInt{2, 6}));
}

TEST(MinMax, WholeRangesTruncateWrapAndSurviveZero) {
    EXPECT_EQ((MinMaxInt{7, 9} / 2), (MinMaxInt{3, 4}));
    EXPECT_EQ((MinMaxInt{7, 9} / 0), MinMaxInt());
    EXPECT_EQ((MinMaxInt{-3, 3} * 0.5f), (MinMaxInt{-1, 1}));
    EXPECT_EQ((MinMaxInt{0, INT32_MAX} + 1), (MinMaxInt{1, INT32_MIN}));
}

TEST(GraphCalculator, RoundsHalvesToEven) {
    const Int32GraphCalculator curve{0, 5, 1};
    EXPECT_EQ(curve.Calculate(1, 3), 0);
    EXPECT_EQ(curve.Calculate(2, 3), 2);
    EXPECT_EQ(curve.Calculate(3, 3), 5);
    EXPECT_EQ(curve.Calculate(2, 1), 5);
    EXPECT_EQ((SingleGraphCalculator{0, 8, 2}).Calculate(2, 3), 2);

    const Int32GraphCalculator scaled = Int32GraphCalculator{1, 3, 1} * 1.5f;
    EXPECT_EQ(std::pair(scaled.minValue, scaled.maxValue), std::pair(2, 4));
}

TEST(ObjectLayer, KeepsItsIndexWhenGivenNoLayer) {
    ObjectLayer layer(8);
    layer.Set(0);
    layer.Set(32);
    EXPECT_EQ(layer.Mask(), 256);
    layer.Set(31);
    EXPECT_EQ(layer.Mask(), INT32_MIN);
}

struct Tuning : Asset {
    IncrementalInt cost;
    IncrementalMinMaxFloat damage;
    ObjectLayer layer;

    static void Describe(TypeBuilder<Tuning>& type) {
        type.Field("cost", &Tuning::cost);
        type.Field("damage", &Tuning::damage);
        type.Field("layer", &Tuning::layer);
    }
};

using ValuesInContent = CoreTest;

TEST_F(ValuesInContent, HaveShortForms) {
    Engine::Types::Register<Tuning>();
    AddFiles({{"good.json", R"({"type": "Tuning", "cost": 7, "layer": 9,
                   "damage": {"baseAmount": [2, 4], "amountIncreaseEachLevel": 1}})"},
              {"bad.json", R"({"type": "Tuning", "damage": [1, 2, 3]})"}});
    const Tuning& tuning = *Assets::Load<Tuning>("good");
    EXPECT_EQ(tuning.cost.GetAmount(3), 7);
    EXPECT_EQ(tuning.damage.GetAmount(3), (MinMaxFloat{4, 6}));
    EXPECT_EQ(tuning.layer.LayerIndex(), 9);
    EXPECT_THROW(Assets::Load<Tuning>("bad"), Engine::LoadError);
}

} // namespace
} // namespace Orvane
