/*
 * Fills a random bonus by hand and compares the whole text that the view builds from it, line by
 * line. No game is started: the view is a component on a bare object.
 */
#include "support/UiTest.h"
#include "ui/character/items/UIItemRandomBonus.h"

namespace Orvane::Testing {
namespace {

class RandomBonus : public UiTest {};

TEST_F(RandomBonus, EachPossibleBonusIsOneLineWithItsRange) {
    auto* view = World::Create("Bonus")->AddComponent<UIItemRandomBonus>();
    ItemRandomBonus bonus;
    EXPECT_EQ(view->GetText(bonus), "");

    bonus.randomCharacterStats.minHp = 10;
    bonus.randomCharacterStats.maxHp = 20;
    // Rates are printed as percentages with the sign only after the upper end: 0.015 and 0.03
    // become "1.50 to 3.00%".
    bonus.randomCharacterStats.minCriRate = 0.015f;
    bonus.randomCharacterStats.maxCriRate = 0.03f;
    // A zero range is written only where it may apply.
    bonus.randomCharacterStats.moveSpeedApplyRate = 0.5f;
    // Both speed ranges stay at zero. Move speed has an apply rate of 0.5 and gets the line "0 to
    // 0", while attack speed has a rate of 0 and gets none.
    bonus.randomCharacterStats.atkSpeedApplyRate = 0;
    bonus.randomCharacterStatsRate.minHp = 0.1f;
    bonus.randomCharacterStatsRate.maxHp = 0.25f;
    bonus.randomDamageAmounts.push_back({.minAmount = {10, 12}, .maxAmount = {20, 25}});
    view->randomAmountSeparator = " to ";
    EXPECT_EQ(view->GetText(bonus), "Hp: 10 to 20\n"
                                    "Cri. Rate: 1.50 to 3.00%\n"
                                    "Move Speed: 0 to 0\n"
                                    "Hp: 10.00 to 25.00%\n"
                                    "Unknow Damage: 10-12~20-25")
        << "the damage format has its own separator";
}

} // namespace
} // namespace Orvane::Testing
