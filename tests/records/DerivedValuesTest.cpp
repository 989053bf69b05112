/*
 * Checks the totals that GetCaches works out from the hero's attributes, gear, skills and buffs.
 * Most tests change one of those lists and ask Totals() again, relying on the change itself to
 * mark the cache stale. The expected numbers build on the bare knight's 200 HP, where a point of
 * might is worth 5. The last two tests leave the hero aside and check the bonuses drawn from an
 * item's random seed.
 */
#include "RecordsTest.h"
#include "gamedata/characters/Attribute.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "records/caches/ItemRandomBonusCache.h"

namespace Orvane {
namespace {

/// The bare knight has 100 HP of his own and 100 from his 20 points of might.
class DerivedValuesTest : public RecordsTest {
public:
    const CharacterDataCache& Totals() const { return GetCaches(hero); }
    void AddStatus(std::string_view name) { hero.Buffs().Add(CharacterBuff::Create(BuffType::StatusEffect, Id(name))); }
};

TEST_F(DerivedValuesTest, TheyGoStaleWithEveryListButTheCooldowns) {
    EXPECT_EQ(Totals().MaxHp(), 200);
    hero.SkillUsages().Add(CharacterSkillUsage::Create(SkillUsageType::Skill, 1));
    // A cooldown feeds no total, so adding one must not cost a recalculation.
    EXPECT_FALSE(hero.CacheStorage().IsRecaching());

    hero.Attributes().Add(CharacterAttribute::Create(Id("might"), 2));
    EXPECT_EQ(Totals().MaxHp(), 210);
    hero.Attributes()[0]->amount = 4;
    // The list cannot see a write through an element's pointer, so the changed index has to be
    // reported. The 4 points then give 200 + 4 * 5 = 220.
    hero.Attributes().Dirty(0);
    EXPECT_EQ(Totals().MaxHp(), 220);
    // The list is assigned to itself here; a setter that cleared its target before copying would
    // lose the attribute and fall back to 200.
    hero.SetAttributes(hero.Attributes());
    EXPECT_EQ(Totals().MaxHp(), 220);
    hero.SetAttributes({});
    EXPECT_EQ(Totals().MaxHp(), 200);
}

TEST_F(DerivedValuesTest, RatesApplyToTheCharactersOwnNumbersAndNeverCompound) {
    hero.SetEquipItems(Entries("ring"));
    EXPECT_EQ(Totals().GetAttribute("might"), 25);
    EXPECT_EQ(Totals().MaxHp(), 225);
    AddStatus("vigour");
    AddStatus("vigour");
    // The second vigour adds the same 50 as the first, so its rate is not taken from the 275 HP
    // reached before it.
    EXPECT_EQ(Totals().MaxHp(), 225 + 50 + 50);
}

TEST_F(DerivedValuesTest, ASetGivesOneEffectForEachPieceAfterTheFirst) {
    hero.SetEquipItems(Entries("ring ring"));
    EXPECT_EQ(Totals().GetEquipmentSet("regalia"), 1);
    EXPECT_EQ(Totals().GetAttribute("might"), 30);
    // Two rings bring might to 20 + 5 + 5 = 30, which makes 100 + 30 * 5 = 250 HP; the set's one
    // effect adds the other 10.
    EXPECT_EQ(Totals().MaxHp(), 250 + 10);
    EXPECT_EQ(Totals().GetResistance("fire"), 1) << "0.6 twice, up to the element's maximum";

    SetHands("-", "dagger");
    EXPECT_EQ(Totals().GetAttribute("might"), 50) << "130, up to the attribute's maximum";
    // The dagger stays in the set that is no longer in use, so its might drops out and only the
    // rings' remains.
    hero.SetEquipWeaponSet(1);
    EXPECT_EQ(Totals().GetAttribute("might"), 30);
}

TEST_F(DerivedValuesTest, WearWeakensAPieceAndOnlyEnhancersCountInItsSockets) {
    const CharacterItemPtr helmet = Entry("helmet");
    helmet->durability = 25;
    // Between the rubies lie entries that must be passed over without ending the scan, or the last
    // ruby would be missed.
    helmet->sockets = {Id("ruby"), 404, Id("potion"), 0, Id("ruby")};
    hero.EquipItems().Add(helmet);
    hero.EquipItems().Add(Entry("ruby"));
    EXPECT_EQ(Totals().GetArmor("fire"), 4);
    EXPECT_EQ(Totals().MaxHp(), 206);
}

TEST_F(DerivedValuesTest, APassiveSkillDoesNothingUntilItIsLearned) {
    EXPECT_FALSE(Totals().MuteFootstepSound());
    hero.Skills().Add(CharacterSkill::Create(Id("toughness"), 1));
    EXPECT_TRUE(Totals().MuteFootstepSound());
    EXPECT_EQ(Totals().MaxHp(), 207);
}

TEST_F(DerivedValuesTest, AnAilmentOverridesTheSwitchesOfItsBuff) {
    AddStatus("mute");
    EXPECT_TRUE(Totals().DisallowUseSkill());
    EXPECT_FALSE(Totals().DisallowMove());
    AddStatus("stun");
    EXPECT_TRUE(Totals().DisallowMove() && Totals().DisallowAttack());
    // Stun blocks moving and attacking but must not be taken for an ailment that also freezes the
    // animation.
    EXPECT_FALSE(Totals().FreezeAnimation());
    hero.Buffs().Clear();
    EXPECT_FALSE(Totals().DisallowUseSkill());
}

TEST_F(DerivedValuesTest, AHandWithoutAWeaponFallsBackToTheRightOrToFists) {
    const auto weaponForLeftHand = [&](bool expectLeft) {
        // This goes in as the wanted hand and comes back as the hand that was found, so it has to
        // be a fresh variable for each call.
        bool isLeftHand = true;
        const CharacterItemPtr weapon = GetAvailableWeapon(hero, isLeftHand);
        EXPECT_EQ(isLeftHand, expectLeft);
        return weapon;
    };
    EXPECT_EQ(weaponForLeftHand(false)->GetWeaponItem(), Game().DefaultWeaponItem());
    SetHands("sword", "shield");
    EXPECT_EQ(Text(weaponForLeftHand(false)), "sword");
    SetHands("-", "wand");
    EXPECT_EQ(Text(weaponForLeftHand(true)), "wand");
}

TEST_F(DerivedValuesTest, OnlyTheLimitsThatTheGameHasMakeACharacterOverweight) {
    SetBag("ore*1001 potion");
    EXPECT_TRUE(Totals().IsOverweight());
    Game().noInventoryWeightLimit = true;
    // The weight rule belongs to the game and not to the hero, so changing it leaves his cache as
    // it was until it is marked.
    MarkToMakeCaches(hero);
    EXPECT_FALSE(Totals().IsOverweight());
    LimitSlots(1);
    EXPECT_TRUE(Totals().IsOverweight());
}

TEST_F(DerivedValuesTest, ARandomBonusKeepsToItsCapAndFavoursNoKind) {
    const IEquipmentItem& amulet = *Entry("amulet")->GetEquipmentItem();
    size_t attributeBonuses = 0;
    for (int32_t seed = 0; seed < 200; ++seed) {
        const ItemRandomBonusCache bonus(amulet, seed * 7919);
        ASSERT_EQ(bonus.attributeAmounts.size() + bonus.armorAmounts.size(), 1u);
        attributeBonuses += bonus.attributeAmounts.size();
    }
    // For 200 even draws the standard deviation is about 7, so 30 allows for chance yet still
    // catches a clear bias. The seeds are fixed, so the count does not vary between runs.
    EXPECT_NEAR(attributeBonuses, 100, 30);
}

TEST_F(DerivedValuesTest, AForgottenRandomBonusIsDrawnAgainTheSame) {
    const IEquipmentItem& amulet = *Entry("amulet")->GetEquipmentItem();
    const auto first = ItemRandomBonusCacheManager::GetCaches(amulet, -5);
    EXPECT_EQ(ItemRandomBonusCacheManager::GetCaches(amulet, -5), first);
    // These seeds are never negative, so none of them asks for -5 again and the full cache has to
    // drop it. A use count of 1 then shows that only this test still holds the bonus.
    for (size_t seed = 0; seed < ItemRandomBonusCacheManager::CAPACITY; ++seed)
        ItemRandomBonusCacheManager::GetCaches(amulet, static_cast<int32_t>(seed));
    EXPECT_EQ(first.use_count(), 1);

    const CharacterItemPtr entry = CharacterItem::Create(Id("amulet"), 1, 1, -5);
    EXPECT_EQ(entry->GetBuff().GetIncreaseAttributes(), first->attributeAmounts);
    EXPECT_EQ(entry->GetBuff().GetIncreaseArmors(), first->armorAmounts);
    entry->randomSeed = 6;
    // Both maps are compared because a draw fills just one of them; the other can be empty for
    // both seeds and would match by itself.
    EXPECT_FALSE(entry->GetBuff().GetIncreaseAttributes() == first->attributeAmounts &&
                 entry->GetBuff().GetIncreaseArmors() == first->armorAmounts);
}

} // namespace
} // namespace Orvane
