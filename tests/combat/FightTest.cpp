/*
 * Plays out fights in a running game and compares health, experience, gold, mana and ammunition
 * with exact sums. The fixture writes its game data as JSON, starts the game, arms the player and
 * spawns a dummy; a test then acts, steps the clock so that swings, flights and ticks can finish,
 * and reads the result. Several tests bypass the attack and call the rule, the hit registration or
 * a hit box directly. Assets are shared by name, so a change to a loaded weapon or element reaches
 * whatever uses it.
 */
#include "combat/hits/IHitRegistrationManager.h"
#include "combat/rules/DefaultGameplayRule.h"
#include "entities/DamageableHitBox.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "gamedata/damage/DamageElement.h"
#include "gamedata/equipment/WeaponItem.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/items/AmmoItem.h"
#include "records/rules/CharacterDataExtensions.h"
#include "support/GameTest.h"
#include "world/dialogs/NpcSellItem.h"

namespace Orvane::Testing {
namespace {

/// The standard rule without luck.
class SureRule : public DefaultGameplayRule {
public:
    // A default roll for every hit takes chance out of the damage figures. The chance formulas are
    // not overridden, so they can still be tested through this class.
    AttackRoll RandomAttackHitOccurs(const DamageHit&, BaseCharacterEntity*, BaseCharacterEntity&) override {
        return {};
    }
};

/// The player, with a sword of 10 damage, faces a dummy of 100 HP that stands 3 metres away. Nobody recovers.
class FightTest : public GameTest {
protected:
    void SetUp() override {
        // The type must be registered before StartGame, whose settings ask for the gameplay rule
        // by the name SureRule.
        Engine::Types::Register<SureRule>();
        // Where a monster pays a reward, its minimum equals its maximum, which makes the payout a
        // fixed number that the tests can add up.
        AddFiles({
            {"monsters/dummy.json", R"({"type": "MonsterCharacter", "stats": {"baseStats": {"hp": 100}},
                "randomExpMin": 25, "randomExpMax": 25, "randomGoldMin": 7, "randomGoldMax": 7})"},
            {"entities/dummy.json", R"({"components": {
                "NetIdentity": {}, "CapsuleCollider": {"radius": 0.5, "height": 4}, "CharacterModel2D": {},
                "MonsterCharacterEntity": {"characterDatabase": "monsters/dummy"}}})"},
            {"monsters/weakling.json", R"({"type": "MonsterCharacter", "stats": {"baseStats": {"hp": 10}},
                "randomExpMin": 3, "randomExpMax": 3, "randomGoldMin": 7, "randomGoldMax": 7})"},
            {"entities/weakling.json", R"({"components": {
                "NetIdentity": {}, "CapsuleCollider": {"radius": 0.5, "height": 4}, "CharacterModel2D": {},
                "MonsterCharacterEntity": {"characterDatabase": "monsters/weakling"}}})"},
            {"skills/strike.json", R"({"type": "Skill", "skillAttackType": "Normal",
                "damageInfo": {"damageType": "Raycast", "missileDistance": 9},
                "damageAmount": {"amount": {"baseAmount": {"min": 10, "max": 10}}}})"},
            {"shots/missile.json",
             R"({"components": {"MissileDamageEntity": {}, "RigidBody": {"useGravity": false}}})"},
            {"shots/arrow.json", R"({"components": {"ProjectileDamageEntity": {"hitLayers": [18]}}})"},
            {"shots/bomb.json", R"({"components": {"ThrowableDamageEntity": {"explodeDistance": 5}}})"},
            {"shots/fire.json", R"({"components": {"NetIdentity": {}, "AreaDamageEntity": {},
                "SphereCollider": {"radius": 5, "isTrigger": true}}})"},
            {"items/bullet.json",
             R"({"type": "AmmoItem", "maxStack": 9, "ammoType": {"type": "AmmoType", "id": "bullets"}})"},
            {"effects/poison.json", R"({"type": "StatusEffect", "buff": {"duration": 20,
                "damageOverTimes": [{"amount": {"baseAmount": {"min": 40, "max": 40}}}]}})"},
            {"skills/fire.json",
             R"({"type": "SimpleAreaAttackSkill", "areaDamageEntity": "shots/fire", "castDistance": 9,
                "areaDuration": 1, "applyDuration": 0.3, "consumeMp": 20, "coolDownDuration": 60,
                "damageAmount": {"amount": {"baseAmount": {"min": 4, "max": 4}}}})"},
        });
        StartGame(R"({"expTree": [10, 10, 10], "gameplayRule": {"type": "SureRule", "hpRecoveryRatePerSeconds": 0,
            "mpRecoveryRatePerSeconds": 0, "foodDecreasePerSeconds": 0, "waterDecreasePerSeconds": 0}})");
        ASSERT_TRUE(player);
        const EquipWeaponsPtr weapons = player->GetEquipWeapons();
        weapons->rightHand = CharacterItem::Create(DataIdOf("items/sword"));
        player->SetEquipWeapons(weapons);
        const Vector3 ahead = player->Owner().PointToWorld({0, 0, 3});
        dummy = manager->Objects().Take(*Assets::Load<BaseMonsterCharacterEntity>("entities/dummy"), ahead);
        manager->Objects().Spawn(*dummy);
        StepSeconds(3);
    }

    BaseGameplayRule& Rule() { return *game->gameplayRule; }

    /// The damage of one attack with a sword that delivers it like this.
    int32_t Attack(std::string_view damageInfo) {
        // Each call needs its own name, because Load hands out one shared object per name. The
        // line that assigns damageInfo counts on the same thing: it alters the weapon type that
        // the sword in hand already uses.
        const std::string name = fmt::format("delivery-{}", ++_attackCount);
        AddFiles({{name + ".json", fmt::format(R"({{"type": "WeaponType", "damageInfo": {{{}}}}})", damageInfo)}});
        Assets::Load<WeaponType>("weapon-types/sword")->damageInfo = Assets::Load<WeaponType>(name)->damageInfo;
        const int32_t before = dummy->CurrentHp();
        bool isLeftHand = false;
        player->SetAimPosition(
            AimPosition::CreateDirection(player->Owner().Position() + Math::UP, player->Owner().Forward()));
        EXPECT_TRUE(player->Attack(isLeftHand));
        // Three seconds cover the swing and the flight; a missile at speed 20 needs 0.45 seconds
        // for its 9 metres.
        StepSeconds(3);
        // A dummy that has died may have gone already.
        return before - (dummy ? dummy->CurrentHp() : 0);
    }

    // It turns null once the entity is gone, which Attack relies on when it counts a vanished
    // dummy as having 0 HP.
    Ref<BaseMonsterCharacterEntity> dummy;

private:
    int _attackCount = 0;
};

TEST_F(FightTest, EachKindOfDamageHitsOnceWithinItsReach) {
    // The dummy's capsule begins 2.5 metres away (3 less its radius of 0.5), so reaches of 1 and 2
    // fall short while 4 and 9 arrive. The six hits add up to 60, which leaves the dummy alive to
    // the end.
    const std::pair<const char*, int32_t> cases[] = {
        {R"("hitDistance": 4, "hitFov": 90)", 10},
        {R"("hitDistance": 1, "hitFov": 90)", 0},
        {R"("damageType": "Raycast", "missileDistance": 9)", 10},
        {R"("damageType": "Raycast", "missileDistance": 2)", 0},
        {R"("damageType": "Missile", "missileDamageEntity": "shots/missile", "missileDistance": 9, "missileSpeed": 20)",
         10},
        {R"("damageType": "Missile", "missileDamageEntity": "shots/arrow", "missileDistance": 9, "missileSpeed": 20)",
         10},
        {R"("damageType": "Missile", "missileDamageEntity": "shots/arrow", "missileDistance": 1, "missileSpeed": 20)",
         0},
        // The second bomb is the first one again, out of the pool.
        {R"("damageType": "Throwable", "throwableDamageEntity": "shots/bomb")", 10},
        {R"("damageType": "Throwable", "throwableDamageEntity": "shots/bomb")", 10},
    };
    for (const auto& [damageInfo, damage] : cases)
        EXPECT_EQ(Attack(damageInfo), damage) << damageInfo;
    // The blast distance of 5 is more than the 3 metres between the two, so this also shows that
    // the bombs spare their thrower.
    EXPECT_EQ(player->CurrentHp(), 100);
}

// Each weakling falls to the first blow, and is worth 3 experience and 7 gold.
TEST_F(FightTest, EachKindOfBlowKillsAndPays) {
    // The sturdy dummy has to leave the spot 3 metres ahead, because the weaklings appear there
    // and it would take blows meant for them.
    dummy->Owner().SetPosition({50, 0, 50});
    player->Skills().Add(CharacterSkill::Create(DataIdOf("skills/fire"), 1));
    player->Skills().Add(CharacterSkill::Create(DataIdOf("skills/strike"), 1));
    int deaths = 0;
    const auto newDummy = [&] {
        dummy = manager->Objects().Take(*Assets::Load<BaseMonsterCharacterEntity>("entities/weakling"),
                                        player->Owner().PointToWorld({0, 0, 3}));
        manager->Objects().Spawn(*dummy);
        // All weaklings add to one counter, so a death that is announced twice would put deaths
        // ahead of kills and fail the comparison.
        dummy->onDead.Add([&] { ++deaths; });
        StepSeconds(0.5);
    };
    const auto cast = [&](std::string_view skill) {
        // Both a target and an aimed position are passed, so that one helper can serve the area
        // skill as well as the strike.
        EXPECT_TRUE(player->UseSkill(DataIdOf(skill), false, dummy->ObjectId(),
                                     AimPosition::CreatePosition(dummy->Owner().Position())));
        StepSeconds(3);
    };
    const std::pair<const char*, std::function<void()>> blows[] = {
        {"melee", [&] { Attack(R"("hitDistance": 4, "hitFov": 90)"); }},
        {"missile",
         [&] {
             Attack(R"("damageType": "Missile", "missileDamageEntity": "shots/missile",
                                    "missileDistance": 9, "missileSpeed": 20)");
         }},
        {"ray", [&] { Attack(R"("damageType": "Raycast", "missileDistance": 9)"); }},
        {"area", [&] { cast("skills/fire"); }},
        {"skill", [&] { cast("skills/strike"); }},
    };
    int kills = 0;
    for (const auto& [kind, blow] : blows) {
        SCOPED_TRACE(kind);
        newDummy();
        blow();
        EXPECT_EQ(deaths, ++kills);
        // Rebuilds the total experience from level and remainder. After five kills 15 has been
        // earned, which reads as level 2 with 5 left: 5 + 10 * 1 = 15.
        EXPECT_EQ(player->Exp() + 10 * (player->Level() - 1), 3 * kills) << "with the expTree of 10 a level";
        EXPECT_EQ(player->Gold(), 7 * kills);
        // The fire costs 20 MP and nothing recovers, so the mana is set back to 50 between blows.
        player->SetCurrentMp(50);
    }
}

TEST_F(FightTest, AnAreaSkillMustBeLearnedCostsOnceAndBurnsUntilItEnds) {
    const int32_t fire = DataIdOf("skills/fire");
    const auto cast = [&] {
        const bool isCast = player->UseSkill(fire, false, 0, AimPosition::CreatePosition(dummy->Owner().Position()));
        StepSeconds(5);
        return isCast;
    };

    // The skill has not been learned yet, so the cast is refused.
    EXPECT_FALSE(cast());
    player->Skills().Add(CharacterSkill::Create(fire, 1));
    Step(2);
    EXPECT_TRUE(cast());
    // The first cast is 5 seconds old and 30 MP would pay for another, so what refuses this one is
    // the cooldown of 60 seconds.
    EXPECT_FALSE(cast());

    // An area that lasts 1 second and applies at intervals of 0.3 strikes three times, at 4 damage
    // each.
    EXPECT_EQ(dummy->CurrentHp(), 100 - 3 * 4);
    // Only the successful cast was charged: 50 - 20 = 30.
    EXPECT_EQ(player->CurrentMp(), 30);
    EXPECT_EQ(player->CurrentHp(), 100);
}

TEST_F(FightTest, AReportedHitCountsOnceAndOnlyForAShotThatWasFired) {
    IHitRegistrationManager& hits = *manager->HitRegistrationManager();
    const DamageLaunch attack{.simulateSeed = 7, .damageAmounts = {{game->defaultDamageElement, {10, 10}}}};
    // Returns the dummy's health after the report, so the expected values below run on from one
    // another instead of starting afresh.
    const auto report = [&](int32_t seed, uint8_t triggerIndex, Vector3 offset = {}) {
        const HitData hit{{}, triggerIndex, 0, dummy->ObjectId(), 0, dummy->Owner().Position() + offset};
        hits.Register(player, {.randomSeed = seed, .hits = {hit}});
        return dummy->CurrentHp();
    };
    // The two durations give the attack triggers 0 and 1. Preparing the validation announces them;
    // a trigger counts as fired only once PrepareHitRegOrigin has been called for it.
    hits.PrepareHitRegValidatation(*player, attack, std::vector{0.1f, 0.1f}, 0, {});
    hits.PrepareHitRegOrigin(*player, {7, 0, 0}, {}, Math::FORWARD);

    EXPECT_EQ(report(8, 0), 100) << "another attack";
    EXPECT_EQ(report(7, 2), 100) << "a trigger that it lacks";
    EXPECT_EQ(report(7, 0, {9, 0, 0}), 100) << "far from the hit box";
    EXPECT_EQ(report(7, 0), 90);
    EXPECT_EQ(report(7, 0), 90) << "the same again";
    EXPECT_EQ(report(7, 1), 90) << "not fired yet";
    // The early report for trigger 1 was kept, not discarded. Firing the trigger now settles it,
    // so the health drops to 80 without a further report.
    hits.PrepareHitRegOrigin(*player, {7, 1, 0}, {}, Math::FORWARD);
    EXPECT_EQ(dummy->CurrentHp(), 80);
}

TEST_F(FightTest, AReloadMovesOnlyTheRoundsThatFitAndEachShotTakesOne) {
    auto& gun = *Assets::Load<WeaponItem>("items/sword");
    gun.ammoCapacity = 3;
    gun.weaponType->requireAmmoType = Assets::Load<AmmoItem>("items/bullet")->ammoType;
    Give(*player, "items/bullet", 5);
    bool isLeftHand = false;
    // The magazine is empty, and the five bullets in the bag do not count until they are loaded.
    EXPECT_FALSE(player->Attack(isLeftHand));
    StepSeconds(3);

    player->Reload(false);
    StepSeconds(3);
    EXPECT_EQ(Attack(R"("damageType": "Raycast", "missileDistance": 9)"), 10);

    // Of 5 bullets, 3 fit the magazine and 2 stay in the bag; the shot then leaves 2 of the 3
    // loaded.
    EXPECT_EQ(player->GetEquipWeapons()->rightHand->ammo, 2);
    EXPECT_EQ(CountNonEquipItems(*player, DataIdOf("items/bullet")), 2);
}

TEST_F(FightTest, APoisonDealsItsTotalOverItsDurationAndGoes) {
    dummy->ApplyBuff(DataIdOf("effects/poison"), BuffType::StatusEffect, 1, player->GetInfo(), nullptr);

    // 40 damage over 20 seconds is 2 a second, so about 22 is gone after 11 seconds. The tolerance
    // of 3 absorbs where the ticks happen to fall.
    StepSeconds(11);
    EXPECT_NEAR(dummy->CurrentHp(), 80, 3);
    StepSeconds(15);
    EXPECT_NEAR(dummy->CurrentHp(), 60, 3);
    EXPECT_EQ(dummy->Buffs().Count(), 0);
}

TEST_F(FightTest, AKillPaysOnceAndCarriesExperienceOverLevels) {
    const DamageHit blow{.instigator = player->GetInfo(), .damageAmounts = {{game->defaultDamageElement, {500, 500}}}};

    dummy->HitBoxes().at(0)->ReceiveDamage(blow);
    // No time passes between the blows, so the second strikes a dummy that is dead but still
    // present, and must not pay again.
    dummy->HitBoxes().at(0)->ReceiveDamage(blow);

    // The 25 experience buys two levels at 10 each and leaves 5.
    EXPECT_EQ(player->Level(), 3);
    EXPECT_EQ(player->Exp(), 5);
    EXPECT_EQ(player->StatPoint(), 10);
    EXPECT_EQ(player->Gold(), 7);
}

TEST_F(FightTest, ChancesAndDefencesFollowTheirFormulas) {
    dummy->SetLevel(3);
    EXPECT_FLOAT_EQ(Rule().GetHitChance(*player, *dummy), 0.5f);
    EXPECT_FLOAT_EQ(Rule().GetHitChance(*dummy, *player), 0.95f);
    EXPECT_FLOAT_EQ(Rule().GetCriticalChance(*player, *dummy), 0.05f);

    DamageElement* element = game->defaultDamageElement;
    element->maxResistanceAmount = 0.5f;
    // The resistance of 0.9 is capped at 0.5, which turns 100 into 50, and the 25 takes a further
    // fifth: 40. A null element stands for the default one.
    EXPECT_FLOAT_EQ(Rule().GetDamageReducedByResistance({{element, 0.9f}}, {{element, 25}}, 100, nullptr), 40);
    // A negative resistance adds damage, 100 * 1.5 = 150, while the negative second value changes
    // nothing.
    EXPECT_FLOAT_EQ(Rule().GetDamageReducedByResistance({{element, -0.5f}}, {{element, -100}}, 100, element), 150);
}

TEST_F(FightTest, AFallHurtsByItsHeightAndKillsOnce) {
    int deaths = 0;
    player->onDead.Add([&] { ++deaths; });
    const auto fall = [&](float height) {
        // The player stays on the ground; the fall is described only by the higher point that it
        // is said to have started from.
        Rule().ApplyFallDamage(*player, player->Owner().Position() + Math::UP * height);
        Step(3);
        return player->CurrentHp();
    };

    EXPECT_EQ(fall(4), 100);
    EXPECT_NEAR(fall(12.5f), 50, 1);
    EXPECT_LE(fall(30), 0);
    fall(30);
    EXPECT_EQ(deaths, 1);
}

TEST_F(FightTest, APurchaseNeverPaysTheBuyer) {
    NpcSellItem offer;
    offer.sellPrice = 4;
    player->SetGold(100);

    EXPECT_TRUE(Rule().CurrenciesEnoughToBuyItem(*player, offer, 25));
    // 26 costs 104, just beyond the 100 gold. With a price of 4, a 32-bit product would wrap to 0
    // for 1 << 30 and to -4 for INT32_MAX, and both would look affordable.
    for (const int32_t amount : {26, 0, -1, 1 << 30, INT32_MAX})
        EXPECT_FALSE(Rule().CurrenciesEnoughToBuyItem(*player, offer, amount)) << amount;
    // Taking the price of -5 items literally would hand the buyer 20 gold.
    Rule().DecreaseCurrenciesWhenBuyItem(*player, offer, -5);
    EXPECT_EQ(player->Gold(), 100);

    player->SetGold(INT32_MAX - 5);
    Rule().IncreaseCurrenciesWhenSellItem(*player, *Assets::Load<BaseItem>("items/pebble"), 1 << 30);
    EXPECT_EQ(player->Gold(), INT32_MAX) << "a sale saturates";
}

TEST_F(FightTest, AHitBoxRemembersWhereItWas) {
    DamageableHitBox& hitBox = *dummy->HitBoxes().at(0);
    const int64_t start = dummy->ServerTimestamp() + 1000;
    for (const int step : {0, 1}) {
        dummy->Owner().SetPosition({10 * step, 0, 0});
        hitBox.AddTransformHistory(start + 100 * step, 2);
    }
    dummy->Owner().SetPosition({50, 0, 0});

    // The first argument is the present and the second the moment wanted. A quarter of the way
    // from x = 0 at 0 to x = 10 at 100 is 2.5.
    EXPECT_FLOAT_EQ(hitBox.GetTransformHistory(start + 200, start + 25).bounds.center.x, 2.5f);
    // 150 is later than the newest pose, so the result lies halfway between that pose, x = 10 at
    // 100, and the present x = 50 at 200. Rewind really moves the owner, hence the Restore that
    // follows.
    hitBox.Rewind(start + 200, start + 150);
    EXPECT_FLOAT_EQ(hitBox.Owner().Position().x, 30);
    hitBox.Restore();
    EXPECT_FLOAT_EQ(hitBox.Owner().Position().x, 50);
}

TEST_F(FightTest, AHitBoxKeepsOnlyItsNewestPoses) {
    DamageableHitBox& hitBox = *dummy->HitBoxes().at(0);
    const int64_t start = dummy->ServerTimestamp() + 1000;
    const auto record = [&](int step, int limit) {
        dummy->Owner().SetPosition({10 * step, 0, 0});
        hitBox.AddTransformHistory(start + 100 * step, limit);
    };
    const auto xAt = [&](int64_t rewind) { return hitBox.GetTransformHistory(start + 600, start + rewind).position.x; };
    for (const int step : {0, 1, 2, 3, 4})
        record(step, 3);
    // Recording moves the dummy, so it is put at 60 again to serve as the present pose at 600.
    dummy->Owner().SetPosition({60, 0, 0});
    // Two of the five have gone round, and the three left still read oldest first.
    EXPECT_FLOAT_EQ(xAt(250), 25);
    EXPECT_FLOAT_EQ(xAt(350), 35);
    EXPECT_FLOAT_EQ(xAt(500), 50) << "between the newest and the present";

    // The smaller limit drops all but steps 4 and 5, so 450 is read between 40 and 50, and 550
    // between 50 and the present 60.
    record(5, 2);
    dummy->Owner().SetPosition({60, 0, 0});
    EXPECT_FLOAT_EQ(xAt(450), 45);
    EXPECT_FLOAT_EQ(xAt(550), 55);
    // With room for four, steps 4 to 7 are all held, and 650 is read between the recorded 60 and
    // 70.
    record(6, 4);
    record(7, 4);
    EXPECT_FLOAT_EQ(xAt(450), 45) << "a longer history keeps what it had";
    EXPECT_FLOAT_EQ(xAt(650), 65);
}

} // namespace
} // namespace Orvane::Testing
