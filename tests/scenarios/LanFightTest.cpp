/*
 * Plays a fight over the network between two processes: Alice hosts in the test's own, and Bob's
 * client runs in a peer that carries out the lambdas given to bob.Do. Bob's character has attack
 * and skill components that can repeat triggers, claim hits and forge state messages. A test calls
 * HostAndJoin first, since it fills bob's game, bobHere and dummy, then acts on Bob's side, steps
 * the time and looks at the host's copies to see what the host accepted. The health, mana and
 * distances expected follow from the game data in Fighter::SetUp.
 */
#include "combat/actions/DefaultCharacterAttackComponent.h"
#include "combat/actions/DefaultCharacterUseSkillComponent.h"
#include "combat/hits/IHitRegistrationManager.h"
#include "combat/rules/DefaultGameplayRule.h"
#include "entities/DamageableHitBox.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "gamedata/settings/NetworkSetting.h"
#include "scenarios/Scenario.h"
#include "support/GameTest.h"
#include "support/Peer.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/buildings/QueuedWorkbenchEntity.h"

namespace Orvane {
namespace {

using Testing::Until;

using StartType = LanRpgNetworkManager::GameStartType;

/// The standard rule without luck.
class SureRule : public DefaultGameplayRule {
public:
    // Ignores who fights whom and returns the default roll, so that equal hits do equal damage and
    // the tests can expect exact health, such as 90 of 100 after one swing.
    AttackRoll RandomAttackHitOccurs(const DamageHit&, BaseCharacterEntity*, BaseCharacterEntity&) override {
        return {};
    }
};

/// A client's attack that can tell the server of a trigger again, report a hit that it never saw, and start attacks
/// faster than its character can swing.
class CheatingAttack : public DefaultCharacterAttackComponent {
public:
    /// The seeds of attacks to start, one in each state message, without playing them here.
    std::vector<int32_t> forgedSeeds;

    // Sends the launch that ApplyAttack kept, with its old seed, so an attack must have been
    // played on this device before.
    void ReplayLastTrigger() { RelayTrigger(_lastLaunch); }
    // Claims a hit by the last attack played here; through the other overload it also tells of
    // that attack's trigger again.
    void ReportHit(uint32_t objectId, Vector3 hitPoint) { ReportHit(_lastLaunch.Shot(), objectId, hitPoint); }
    /// Claims the first trigger of an attack and a hit by it.
    void ReportHit(ShotId shot, uint32_t objectId, Vector3 hitPoint) {
        // The trigger goes out before the hit, so that the server has heard of the attack to which
        // the hit claims to belong.
        RelayTrigger({.simulateSeed = shot.simulateSeed, .aimPosition = Entity()->GetAimPosition()});
        HitRegistrationManager().PrepareToRegister(shot, objectId, 0, hitPoint);
        HitRegistrationManager().SendHitRegToServer();
    }

    // While seeds are waiting, each call writes the first one in place of the real attack state
    // and removes it. Seeds 11 to 15 thus take five calls, after which the base class writes
    // again.
    bool WriteClientAttackState(Engine::WireWriter& writer) override {
        if (forgedSeeds.empty())
            return DefaultCharacterAttackComponent::WriteClientAttackState(writer);
        writer.Record(AttackState{.simulateSeed = forgedSeeds.front()});
        forgedSeeds.erase(forgedSeeds.begin());
        return true;
    }

protected:
    void ApplyAttack(DamageLaunch& launch, const DamageInfo& damageInfo) override {
        // Copied before the base class runs, because that receives the launch by a reference
        // through which it may change it.
        _lastLaunch = launch;
        DefaultCharacterAttackComponent::ApplyAttack(launch, damageInfo);
    }

private:
    DamageLaunch _lastLaunch;
};

/// A client's skill that can tell the server of a trigger again, and ask for a skill that it has not learned.
class CheatingUseSkill : public DefaultCharacterUseSkillComponent {
public:
    // Holds one forged request at most; writing it empties the field.
    std::optional<int32_t> forgedSkillDataId;
    Vector3 forgedAim;

    void ReplayLastTrigger() { RelayTrigger(_lastUse); }
    // Takes the use by value, so the new aim changes neither the caller's launch nor _lastUse.
    // Everything else, the seed included, stays that of the real use.
    void RelayAimedAt(DamageLaunch use, Vector3 aim) {
        use.aimPosition = AimPosition::CreatePosition(aim);
        RelayTrigger(use);
    }

    bool WriteClientUseSkillState(Engine::WireWriter& writer) override {
        if (!forgedSkillDataId)
            return DefaultCharacterUseSkillComponent::WriteClientUseSkillState(writer);
        // The exchange reads the id and clears it in one step, so the request is sent once and the
        // next call writes the honest state.
        writer.Values(int32_t{1234}, *std::exchange(forgedSkillDataId, std::nullopt), false, uint32_t{0},
                      AimPosition::CreatePosition(forgedAim));
        return true;
    }

protected:
    void ApplySkillUsing(DamageLaunch& use) override {
        _lastUse = use;
        DefaultCharacterUseSkillComponent::ApplySkillUsing(use);
    }

private:
    DamageLaunch _lastUse;
};

/// One player's device, whose character carries the cheats above; an honest client simply never uses them.
class Fighter : public Testing::GameTest {
public:
    void SetUp() override {
        // The types must be registered before the game loads, because the JSON below names them as
        // strings.
        Engine::Types::Register<SureRule, CheatingAttack, CheatingUseSkill>();
        // The tests calculate with these numbers. The dummy has 100 health; a fire area lasts 1
        // and applies 4 damage every 0.3, which makes three times 4, or 12. Minimum and maximum
        // damage are equal so that no chance is left, and actionAcceptanceDuration is what limits
        // the forged attacks.
        AddFiles({
            {"entities/hero.json", R"({"components": {
                "NetIdentity": {}, "CapsuleMover": {"center": [0, 1, 0]}, "CharacterModel2D": {},
                "CharacterControllerEntityMovement": {}, "CheatingAttack": {}, "CheatingUseSkill": {},
                "CharacterActionComponentManager": {"actionAcceptanceDuration": 0.5},
                "PlayerCharacterEntity": {"characterDatabases": ["classes/hero"]}}})"},
            {"monsters/dummy.json", R"({"type": "MonsterCharacter", "stats": {"baseStats": {"hp": 100}}})"},
            {"entities/dummy.json", R"({"components": {
                "NetIdentity": {}, "CapsuleCollider": {"radius": 0.5, "height": 2, "center": [0, 1, 0]},
                "CharacterModel2D": {}, "MonsterCharacterEntity": {"characterDatabase": "monsters/dummy"}}})"},
            {"weapon-types/sword.json",
             R"({"type": "WeaponType", "id": "sword", "damageInfo": {"hitDistance": 4, "hitFov": 60}})"},
            {"shots/fire.json", R"({"components": {"NetIdentity": {}, "AreaDamageEntity": {},
                "SphereCollider": {"radius": 3, "isTrigger": true}}})"},
            {"skills/fire.json",
             R"({"type": "SimpleAreaAttackSkill", "areaDamageEntity": "shots/fire", "castDistance": 9,
                "areaDuration": 1, "applyDuration": 0.3, "consumeMp": 5,
                "damageAmount": {"amount": {"baseAmount": {"min": 4, "max": 4}}}})"},
            {"skills/slow-fire.json",
             R"({"type": "SimpleAreaAttackSkill", "areaDamageEntity": "shots/fire", "castDistance": 9,
                "castDuration": 1, "canBeInterruptedWhileCasting": true, "areaDuration": 1, "applyDuration": 0.3,
                "damageAmount": {"amount": {"baseAmount": {"min": 4, "max": 4}}}})"},
            {"items/wood.json", R"({"type": "JunkItem", "maxStack": 10})"},
            {"formulas/pebble.json", R"({"type": "ItemCraftFormula", "craftDuration": 30, "itemCraft":
                {"craftingItem": "items/pebble", "requireItems": [{"item": "items/wood", "amount": 1}]}})"},
            {"entities/forge.json", R"({"components": {"NetIdentity": {},
                "QueuedWorkbenchEntity": {"itemCraftFormulas": ["formulas/pebble"], "craftingDistance": 3}}})"},
            {"items/forge.json", R"({"type": "BuildingItem", "buildingEntity": "entities/forge"})"},
            {"skills/blast.json",
             R"({"type": "SimpleAreaAttackSkill", "areaDamageEntity": "shots/fire", "castDistance": 9,
                "areaDuration": 1, "applyDuration": 0.3,
                "damageAmount": {"amount": {"baseAmount": {"min": 50, "max": 50}}}})"},
        });
        // With recovery, hunger and thirst at zero, health and mana change only by what a test
        // does, however long it steps.
        LoadGame(R"({"gameplayRule": {"type": "SureRule", "hpRecoveryRatePerSeconds": 0,
            "mpRecoveryRatePerSeconds": 0, "foodDecreasePerSeconds": 0, "waterDecreasePerSeconds": 0}})");
    }

    // Everything that StartGame needs is set before it is called. The host passes port 0 to get a
    // free one from the system, and the client passes the port that the host then reports.
    void Start(StartType type, const std::string& name, int port) {
        manager->selectedCharacter = NewCharacter(name);
        manager->startType = type;
        manager->networkAddress = "127.0.0.1";
        game->GetNetworkSetting()->networkPort = port;
        ASSERT_TRUE(manager->StartGame());
    }

    // The character played in the process that runs the code: Alice's in the test itself, Bob's
    // inside bob.Do.
    static BasePlayerCharacterEntity* Own() { return GameInstance::PlayingCharacterEntity(); }
    static bool IsPlaying() { return Own() && Own()->IsSpawned(); }
    // Needs a spawned character. The cast to a reference throws std::bad_cast if the entity has
    // another attack component.
    static CheatingAttack& Attack() { return dynamic_cast<CheatingAttack&>(*Own()->AttackComponent()); }
    static CheatingUseSkill& UseSkill() { return dynamic_cast<CheatingUseSkill&>(*Own()->UseSkillComponent()); }
    /// This device's copy of the dummy.
    static BaseMonsterCharacterEntity* Dummy() { return World::Find<BaseMonsterCharacterEntity>(); }
};

/// Alice hosts in this process, and Bob plays from his own.
class LanFight : public Fighter {
protected:
    void HostAndJoin() {
        Start(StartType::Host, "Alice", 0);
        Until(IsPlaying);
        // Bob's side is another process, so the lambdas capture nothing and get values as
        // arguments. Objects are named to him by ObjectId, since a pointer from here would mean
        // nothing there.
        bob.Do([](Fighter& device, int port) { device.Start(StartType::Client, "Bob", port); },
               int{manager->Server().Port()});
        // Waits for both sides, Bob's own spawned character and the host's copy of it, as either
        // may lag behind the other.
        Until([&] { return bob.Do([](Fighter&) { return IsPlaying(); }) && FindBob(); });
        player = Own();

        // What Bob has, he has on the host's word.
        bobHere = FindBob();
        const EquipWeaponsPtr weapons = bobHere->GetEquipWeapons();
        weapons->rightHand = CharacterItem::Create(DataIdOf("items/sword"));
        bobHere->SetEquipWeapons(weapons);
        // Only these two skills are learned. The blast skill stays out on purpose, because
        // ASkillActsOnceAndOnlyIfLearned asks for it as an unknown one.
        bobHere->Skills().Add(CharacterSkill::Create(DataIdOf("skills/fire"), 1));
        bobHere->Skills().Add(CharacterSkill::Create(DataIdOf("skills/slow-fire"), 1));

        dummy = manager->Objects().Take(*Assets::Load<BaseMonsterCharacterEntity>("entities/dummy"), {0, 0, 8});
        manager->Objects().Spawn(*dummy);
        // The lambdas on Bob's side dereference Dummy(), so his copy must exist before a test goes
        // on.
        Until([&] { return bob.Do([](Fighter&) { return Dummy() != nullptr; }); });
        StepSeconds(0.5);
    }

    // Returns null until Bob's character has arrived, which the wait in HostAndJoin relies on.
    static BasePlayerCharacterEntity* FindBob() {
        for (BasePlayerCharacterEntity* character : World::FindAll<BasePlayerCharacterEntity>()) {
            if (character->Id() == "Bob")
                return character;
        }
        return nullptr;
    }

    // Orders the walk on Bob's device but checks the host's copy, since it is the host's view of
    // the position that decides about hits and orders. The destination must be within three
    // seconds' walk.
    void BobWalksTo(Vector3 destination) {
        bob.Do([](Fighter&, Vector3 destination) { Own()->PointClickMovement(destination); }, destination);
        StepSeconds(3);
        EXPECT_LT(Math::Distance(bobHere->Owner().Position(), destination), 0.5f);
    }

    /// Bob swings once at whatever is before him.
    void BobSwings() {
        bob.Do([](Fighter&) {
            // Aims from above his feet along FORWARD, the direction in which the dummy stands at z
            // 8.
            Own()->SetAimPosition(AimPosition::CreateDirection(Own()->Owner().Position() + Math::UP, Math::FORWARD));
            bool isLeftHand = false;
            EXPECT_TRUE(Own()->Attack(isLeftHand));
        });
        // Long enough for the hit report to reach the host, and for the half second to pass in
        // which the character accepts no further action.
        StepSeconds(2);
    }

    /// Bob casts a skill at the dummy, as far as his client knows.
    void BobCasts(std::string_view skill = "skills/fire", double seconds = 3) {
        // The expectation inside checks that Bob's own client starts the skill. A test that wants
        // to look in the middle of a cast passes a shorter time.
        bob.Do(
            [](Fighter&, int32_t skill) {
                EXPECT_TRUE(Own()->UseSkill(skill, false, 0, AimPosition::CreatePosition(Dummy()->Owner().Position())));
            },
            DataIdOf(skill));
        StepSeconds(seconds);
    }

    Testing::Peer<Fighter> bob;
    // The host's copies of Bob and the dummy, set by HostAndJoin.
    Ref<BasePlayerCharacterEntity> bobHere;
    Ref<BaseMonsterCharacterEntity> dummy;
};

TEST_F(LanFight, AClientsOwnHitsCountOnceAndOnlyWhereItsTargetWas) {
    HostAndJoin();
    // From z 5.5 the dummy at z 8 is 2.5 away, within the sword's hitDistance of 4. From z 2, used
    // further down, it is 6 away and out of reach.
    BobWalksTo({0, 0, 5.5f});

    BobSwings();
    EXPECT_EQ(dummy->CurrentHp(), 90) << "the hit that Bob's client saw and reported";
    EXPECT_EQ(bob.Do([](Fighter&) { return Dummy()->CurrentHp(); }), 90);

    bob.Do([](Fighter&) {
        for (int again = 0; again < 3; ++again)
            Attack().ReplayLastTrigger();
    });
    StepSeconds(1);
    // Sends the trigger a fourth time and then the hit that has already counted, with the same
    // shot and the same target.
    bob.Do([](Fighter&, uint32_t dummyId) { Attack().ReportHit(dummyId, Dummy()->Owner().Position()); },
           dummy->ObjectId());
    StepSeconds(1);
    EXPECT_EQ(dummy->CurrentHp(), 90) << "the same trigger and the same hit again";

    // Bob steps back out of reach, so that his client sees no hit, and then claims one where the dummy is not.
    BobWalksTo({0, 0, 2});
    BobSwings();
    EXPECT_EQ(dummy->CurrentHp(), 90);
    // The last swing hit nothing, so this shot has no counted hit yet and the claim cannot be
    // dropped as a repetition. Only the place, 6 above a dummy with a collider 2 high, speaks
    // against it.
    bob.Do(
        [](Fighter&, uint32_t dummyId) { Attack().ReportHit(dummyId, Dummy()->Owner().Position() + Math::UP * 6.0f); },
        dummy->ObjectId());
    StepSeconds(1);
    EXPECT_EQ(dummy->CurrentHp(), 90) << "a hit far from where the dummy stood";

    // After the refused claims a real swing must still work: 90 less 10 is 80.
    BobWalksTo({0, 0, 5.5f});
    BobSwings();
    EXPECT_EQ(dummy->CurrentHp(), 80) << "and an honest one still counts";
}

TEST_F(LanFight, AClientsStateWithAnAttackCarriesTheAttackAndThenWhereItsOwnerStands) {
    HostAndJoin();
    std::vector<std::vector<uint8_t>> fromBob;
    // Keeps the raw bytes of each state message from Bob's connection. They are copied because
    // they are compared only later, after the message has been handled.
    manager->Server().RegisterMessage(GameNetworkingConsts::EntityState, [&](Engine::MessageContext& message) {
        if (message.connectionId == bobHere->ConnectionId())
            fromBob.emplace_back(message.reader.Rest().begin(), message.reader.Rest().end());
    });
    // Seed, pose and sending happen in one call, so that the message carries just this pose, and
    // the time and movement state returned are those to expect in it.
    const std::vector<int64_t> sent = bob.Do([](Fighter&) {
        Attack().forgedSeeds = {5};
        Own()->Owner().SetPose({1, 0, 2}, Math::Euler(0, 90, 0));
        Own()->SendClientState();
        return std::vector<int64_t>{Own()->ServerTimestamp(), static_cast<int64_t>(Own()->GetMovementState())};
    });
    const int64_t sentAt = sent.at(0);
    const auto movementState = static_cast<uint8_t>(sent.at(1));
    StepSeconds(0.5);
    // A character standing on the ground, which is how the state of this tick has found it.
    EXPECT_EQ(movementState, static_cast<uint8_t>(MovementState::IsGrounded));

    // IsAttacking and IsMoving; seed 5 (packed as 10) with the right hand; the sync transform: its flags, no extra
    // state, x, y and z, 90 degrees as 90,000 packed, and the time as a packed signed 64-bit value.
    Engine::WireWriter expected;
    // The packed id can differ in length, so its size is measured; the flags byte follows at index
    // idBytes.
    expected.Packed(bobHere->ObjectId());
    const size_t idBytes = expected.Size();
    expected.Bytes(std::vector<uint8_t>{0x03, 0x0A, 0x00, movementState, 0x00, //
                                        0x00, 0x00, 0x80, 0x3F,          0x00, 0x00,
                                        0x00, 0x00, 0x00, 0x00,          0x00, 0x40, //
                                        0xFA, 0x20, 0xBF, 0x02});
    // The time differs from run to run, so it is appended from what Bob returned instead of
    // standing among the fixed bytes.
    expected.Packed(sentAt);
    const std::vector<uint8_t> frame(expected.Data().begin(), expected.Data().end());
    // Bob's ordinary states arrive as well. The first one whose flags are 0x03 is the one with the
    // attack, and the size check keeps the index within short messages.
    const auto withAttack = std::ranges::find_if(
        fromBob, [&](const std::vector<uint8_t>& state) { return state.size() > idBytes && state[idBytes] == 0x03; });
    ASSERT_NE(withAttack, fromBob.end());
    EXPECT_EQ(*withAttack, frame);
}

// Bob's swings take no time, but his character accepts only one action in half a second.
TEST_F(LanFight, AttacksFasterThanTheCharacterMayActAreRefused) {
    HostAndJoin();
    BobWalksTo({0, 0, 5.5f});
    const std::vector<int32_t> seeds{11, 12, 13, 14, 15};
    // The seeds leave one by one with the state messages, so the host gets five attacks in quick
    // succession.
    bob.Do([](Fighter&, std::vector<int32_t> seeds) { Attack().forgedSeeds = seeds; }, seeds);
    StepSeconds(0.5);
    // Claims a hit for every seed, each at the dummy's true place, so that only the pace can be a
    // reason to refuse. One accepted attack leaves 90 health, while five would leave 50.
    bob.Do(
        [](Fighter&, std::vector<int32_t> seeds, uint32_t dummyId) {
            for (const int32_t seed : seeds)
                Attack().ReportHit({seed, 0, 0}, dummyId, Dummy()->Owner().Position());
        },
        seeds, dummy->ObjectId());
    StepSeconds(3);
    EXPECT_EQ(dummy->CurrentHp(), 90);
}

TEST_F(LanFight, ASkillActsOnceAndOnlyIfLearned) {
    HostAndJoin();
    // Four away from the dummy, well within the castDistance of 9.
    BobWalksTo({0, 0, 4});

    BobCasts();
    // Three applications of 4 leave 88 health, and consumeMp takes 5 of Bob's 50 mana.
    EXPECT_EQ(dummy->CurrentHp(), 100 - 3 * 4);
    EXPECT_EQ(bobHere->CurrentMp(), 45);

    bob.Do([](Fighter&) {
        for (int again = 0; again < 3; ++again)
            UseSkill().ReplayLastTrigger();
    });
    StepSeconds(3);
    EXPECT_EQ(dummy->CurrentHp(), 100 - 3 * 4) << "a trigger told again";

    // The request names a skill in the game data and aims right at the dummy, so nothing but the
    // missing skill stands against it. A single application of blast would take 50.
    bob.Do(
        [](Fighter&, int32_t blast) {
            UseSkill().forgedSkillDataId = blast;
            UseSkill().forgedAim = Dummy()->Owner().Position();
        },
        DataIdOf("skills/blast"));
    StepSeconds(3);
    EXPECT_EQ(dummy->CurrentHp(), 100 - 3 * 4) << "a skill that Bob has not learned";
    // Unchanged health alone could also mean a skill that missed; this shows that none is running
    // on the host either.
    EXPECT_FALSE(bobHere->UseSkillComponent()->IsUsingSkill());
}

TEST_F(LanFight, ATriggerAimedAtNowhereDoesNotTakeTheRealOnesPlace) {
    HostAndJoin();
    BobWalksTo({0, 0, 4});
    bob.Do([](Fighter&) {
        // Stays attached for the cast below and sends a second trigger for the same use, different
        // only in its aim of NaN and infinity.
        Own()->onUseSkillRoutine.Add(
            [](const DamageLaunch& use) { UseSkill().RelayAimedAt(use, {std::nanf(""), 0, Math::INFINITE}); });
    });
    BobCasts();
    // Had the host taken the broken trigger as that of this use, the real one would count as a
    // repetition and the dummy would keep its 100 health.
    EXPECT_EQ(dummy->CurrentHp(), 100 - 3 * 4);
}

TEST_F(LanFight, ACastThatIsInterruptedStopsEverywhere) {
    HostAndJoin();
    BobWalksTo({0, 0, 4});

    // Stops 0.4 into a cast of 1 second. The assertion after it makes sure that there is a cast to
    // interrupt.
    BobCasts("skills/slow-fire", 0.4);
    ASSERT_TRUE(bobHere->UseSkillComponent()->IsUsingSkill());
    // The damage is dealt on the host, and slow-fire allows interruption while casting.
    bobHere->HitBoxes().at(0)->ReceiveDamage(
        {.instigator = dummy->GetInfo(), .damageAmounts = {{game->DefaultDamageElement(), {5, 5}}}});
    // Only about 0.6 of the cast's second has passed by now, so a skill no longer in use was
    // interrupted and did not simply finish.
    StepSeconds(0.2);
    EXPECT_FALSE(bobHere->UseSkillComponent()->IsUsingSkill());
    EXPECT_FALSE(bob.Do([](Fighter&) { return Own()->UseSkillComponent()->IsUsingSkill(); }));
    // Goes past the time at which the area would have appeared and burned, so full health proves
    // that it did not come later.
    StepSeconds(3);
    EXPECT_EQ(dummy->CurrentHp(), 100);
}

// Bob's own client says that he stands at the forge, while the host sees him walk there.
TEST_F(LanFight, OnlyACrafterWhomTheHostSeesAtTheForgeMayQueue) {
    HostAndJoin();
    BobWalksTo({0, 0, 2});
    BobWalksTo({10, 0, 2});
    // One pebble takes one wood, so a lack of material cannot be why the first order is refused.
    Give(*bobHere, "items/wood", 2);
    BuildingSaveData forge;
    forge.SetId("forge");
    forge.SetCurrentHp(10);
    // From {19, 0, 2} the forge is about 2.2 away, within its craftingDistance of 3. From {10, 0,
    // 2}, where the host sees Bob at first, it is about 10.2.
    forge.SetPosition({20, 0, 0});
    forge.SetEntityId(Assets::Load<QueuedWorkbenchEntity>("entities/forge")->EntityId());
    auto* queue = Cast<QueuedWorkbenchEntity>(manager->CreateBuildingEntity(forge, true));
    ASSERT_TRUE(queue);
    StepSeconds(0.5);
    // An order from afar would be dropped again when it came to be crafted.
    int orders = 0;
    queue->QueueItems().onOperation.Add(
        [&](Engine::ListOperation operation, int) { orders += operation == Engine::ListOperation::Add; });
    // Moves Bob on his own device only, then orders. The result tells no more than that the call
    // was made: it is true for the refused order as well.
    const auto order = [](Fighter&, uint32_t forgeId, int32_t formula) {
        Own()->Owner().SetPosition({19, 0, 2});
        return Own()->CallServerAppendCraftingQueueItem(forgeId, formula, 1);
    };

    EXPECT_TRUE(bob.Do(order, queue->ObjectId(), DataIdOf("formulas/pebble")));
    StepSeconds(0.5);
    EXPECT_EQ(orders, 0);

    // By now the host's copy has walked the 9 units to where Bob claims to be, which the assertion
    // checks before the same order is tried again.
    StepSeconds(3);
    ASSERT_LT(Math::Distance(bobHere->Owner().Position(), Vector3(19, 0, 2)), 0.5f);
    EXPECT_TRUE(bob.Do(order, queue->ObjectId(), DataIdOf("formulas/pebble")));
    StepSeconds(0.5);
    EXPECT_EQ(orders, 1);
    EXPECT_EQ(queue->QueueItems().Count(), 1);
}

// A host lets the others see a client's character glide to where that client says it is, but no faster than it may run.
TEST_F(LanFight, ASpeedingClientGetsNowhereFaster) {
    HostAndJoin();
    BobWalksTo({0, 0, 4});
    // A jump of 30 units would take 6 seconds at a speed of 5, so Bob is still on his way at both
    // checks.
    bob.Do([](Fighter&) { Own()->Owner().SetPosition(Own()->Owner().Position() + Math::RIGHT * 30.0f); });
    StepSeconds(1);
    // One second at speed 5 with a tenth to spare gives 5.5, and two seconds give 11. The last
    // check, above 5, shows that he is slowed down and not held in place.
    EXPECT_LT(bobHere->Owner().Position().x, 5 * 1.1f);
    StepSeconds(1);
    EXPECT_LT(bobHere->Owner().Position().x, 10 * 1.1f);
    EXPECT_GT(bobHere->Owner().Position().x, 5);
}

} // namespace
} // namespace Orvane
