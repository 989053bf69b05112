/*
 * Plays the starter game without its screens, from single assets to the whole quest line, by
 * giving the player the commands that a client would send. StarterGame holds the helpers, which
 * build on each other: Slay repeats Strike, Strike turns with Face, and Do fulfils a quest's task
 * with TalkTo, Give or Slay. They act on the one current player, so a test calls Play before them,
 * and they step the world after a command so that its result can be read. StarterClass runs
 * further tests once for each character class.
 */
#include "support/StarterGameTest.h"

#include "gamedata/items/BuildingItem.h"
#include "gamedata/items/ItemExtensions.h"
#include "gamedata/skills/BaseSkill.h"
#include "gamedata/skills/SimpleResurrectionSkill.h"
#include "gamedata/upgrades/ItemCraftFormula.h"
#include "records/rules/CharacterInventoryExtensions.h"
#include "world/areas/HarvestableSpawnArea.h"
#include "world/areas/MonsterSpawnArea.h"
#include "world/buildings/BuildingEntity.h"
#include "world/buildings/PlayerCharacterBuildingComponent.h"
#include "world/dialogs/NpcDialog.h"
#include "world/features/VehicleEntity.h"
#include "world/features/WarpPortalEntity.h"
#include "world/loot/HarvestableEntity.h"
#include "world/loot/ItemDropEntity.h"
#include "world/npc/NpcEntity.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"
#include "world/quests/Quest.h"

namespace Orvane::Testing {
namespace {

const Vector3 HOMESTEAD{-4, 0.1f, -43};

class StarterGame : public StarterGameTest {
public:
    template <class T>
    static void ExpectAllRegistered(const Registry<T>& registry, std::string_view folder) {
        // Two assets with the same id share one entry, so at least one of them finds the other in
        // its place and fails here.
        for (T* asset : Assets::All<T>(folder))
            EXPECT_EQ(ValueOr(registry, asset->DataId()), asset) << asset->AssetName() << " is out of reach";
    }

    /// Every area has found room for all that it keeps.
    template <class Area, class Entity>
    static void ExpectAreasFilled() {
        size_t wanted = 0;
        for (const Area* area : World::FindAll<Area>())
            wanted += area->amount;
        // The count must match exactly: areas that keep 5 and 3 wait for 8 entities, and a ninth
        // from elsewhere would fail the test as surely as a missing one.
        EXPECT_TRUE(StepUntil([&] { return World::FindAll<Entity>().size() == wanted; }, 40))
            << World::FindAll<Entity>().size() << " of " << wanted;
    }

    static BaseItem& Item(std::string_view name) { return *Assets::Load<BaseItem>(fmt::format("items/{}", name)); }

    static void Equip(const BaseItem& weapon) {
        // A new set replaces the old one, so nothing stays in the left hand from the weapon
        // before.
        Player().SetEquipWeapons(std::make_shared<EquipWeapons>());
        Player().GetEquipWeapons()->rightHand = CharacterItem::Create(weapon);
        // The weapon was written through the pointer, past the list that holds the sets, so slot 0
        // has to be marked as changed by hand.
        Player().SelectableWeaponSets().Dirty(0);
        StepSeconds(1.5);
    }

    static BaseMonsterCharacterEntity& FindLiving(const MonsterCharacter* kind) {
        BaseMonsterCharacterEntity* found = nullptr;
        const auto isThere = [&] {
            // Where several are alive, the last one in the list wins. A pass that meets no match
            // leaves found as it was.
            for (BaseMonsterCharacterEntity* monster : World::FindAll<BaseMonsterCharacterEntity>())
                found = monster->characterDatabase == kind && !monster->IsDead() ? monster : found;
            return found != nullptr;
        };
        Await(kind->Id(), isThere, 30);
        return *found;
    }

    // Moves first and aims last, since the aim depends on where the player stands and on the
    // target that was set.
    static void Face(const DamageableEntity& target, float distance) {
        GoTo(target, distance);
        Player().SetTargetEntity(&target);
        bool isLeftHand = false;
        Player().SetAimPosition(Player().GetAttackAimPosition(isLeftHand));
    }

    // Turns to the target anew for every blow, because it may have moved, and then waits for the
    // blow to land before the caller looks at the result.
    static void Strike(const DamageableEntity& target, float distance = 1.2f) {
        Face(target, distance);
        bool isLeftHand = false;
        Player().Attack(isLeftHand);
        StepSeconds(0.9);
    }

    /// Returns the number of blows that it took. The player is healed before each.
    static int Slay(const Ref<DamageableEntity>& target, float distance = 1.2f) {
        int blows = 0;
        // A target that has vanished from the world empties the Ref and counts as slain. One that
        // is dead already gives 0 blows.
        for (; target && !target->IsDead(); ++blows) {
            // Stops a fight that cannot be won: after 150 blows the next round throws instead of
            // looping forever.
            if (blows == 150)
                throw std::runtime_error(target->Title() + " will not die");
            Player().SetCurrentHp(Player().MaxHp());
            Strike(*target, distance);
        }
        return blows;
    }

    static NpcDialog* TalkTo(const NpcEntity& original) {
        // The argument is the asset; the player has to deal with the copy of it that stands in the
        // world.
        const NpcEntity* npc = FindCopyOf<NpcEntity>(original);
        GoTo(*npc);
        Player().SetTargetEntity(npc);
        Player().NpcAction()->CallServerNpcActivate(npc->ObjectId());
        return CurrentDialog();
    }

    static NpcDialog* Choose(size_t menuIndex) {
        // The index travels as a single byte, so it must stay below 256.
        Player().NpcAction()->CallServerSelectNpcDialogMenu(static_cast<uint8_t>(menuIndex));
        return CurrentDialog();
    }

    static NpcDialog* CurrentDialog() {
        // The choice or greeting was only just sent, and the dialog changes once the world has run
        // on.
        StepSeconds(0.2);
        return Cast<NpcDialog>(Player().NpcAction()->CurrentNpcDialog());
    }

    static void AskElderAbout(const Quest& quest) {
        const NpcDialog* greeting = TalkTo(*Assets::Load<NpcEntity>("entities/npcs/elder"));
        // Finds the menu entry by the quest that its dialog carries, compared by address, so the
        // caller must pass the loaded asset itself. The greeting has to offer the quest at this
        // point, or the index would lie one past the last entry.
        const auto menu = std::ranges::find_if(greeting->menus, [&](const NpcDialogMenu& candidate) {
            return candidate.dialog && Cast<NpcDialog>(candidate.dialog)->quest == &quest;
        });
        Choose(menu - greeting->menus.begin());
    }

    static void Do(const QuestTask& task) {
        if (task.taskType == QuestTaskType::TalkToNpc)
            TalkTo(*task.npcEntity);
        else if (task.taskType == QuestTaskType::CollectItem)
            Give(*task.itemAmount.item, task.itemAmount.amount);
        // Kill tasks need no branch of their own: for a task with an amount of 0 the loop does
        // nothing. Each round looks for another living monster, waiting for one to appear if need
        // be.
        for (int killed = 0; killed < task.monsterCharacterAmount.amount; ++killed)
            Slay(&FindLiving(task.monsterCharacterAmount.monster));
    }

    static bool HasCompleted(const Quest& quest) {
        // A negative index means that the player does not have the quest, and must not reach the
        // list.
        const int index = IndexOfQuest(Player(), quest.DataId());
        return index >= 0 && Player().Quests()[index]->isComplete;
    }

    static void WalkThroughPortalTo(std::string_view mapName) {
        const Vector3 portal = World::Find<WarpPortalEntity>()->Owner().Position();
        // Starts 4 units from the portal on the side towards z = 0: a portal at z = 60 is
        // approached from 56, one at -60 from -56.
        GoTo(portal + Vector3(0, 0.2f, portal.z > 0 ? -4 : 4));
        Await("a stun to wear off", [] { return Player().CanMove(); });
        Player().PointClickMovement(portal);
        AwaitArrival(mapName);
    }

    static BuildingEntity* Build(const std::string& piece, Vector3 position, const BuildingEntity* parent = nullptr) {
        const auto* item = Cast<BuildingItem>(&Item("buildings/" + piece));
        // A parent id of 0 stands for a piece that is built on nothing else.
        Player().Building()->CallServerConstructBuilding(Give(*item), position, {}, parent ? parent->ObjectId() : 0);
        StepSeconds(0.5);
        // Looks for a building of this kind, not for this very request, so a test should not build
        // a kind that already stands and take the result as proof.
        return FindCopyOf<BuildingEntity>(*item->buildingEntity);
    }
};

TEST_F(StarterGame, EveryAssetLoadsWithoutTheClientsTypes) {
    LoadEveryAsset();
}

TEST_F(StarterGame, EveryDefinitionIsRegisteredUnderAnIdOfItsOwn) {
    Play();
    ExpectAllRegistered(GameInstance::Items, "items");
    ExpectAllRegistered(GameInstance::Skills, "skills");
    ExpectAllRegistered(GameInstance::Quests, "quests");
    ExpectAllRegistered(GameInstance::MonsterCharacters, "monsters");
    ExpectAllRegistered(GameInstance::ItemCraftFormulas, "recipes");
}

TEST_F(StarterGame, EveryMonsterHasAFrenchName) {
    Play();
    ASSERT_FALSE(GameInstance::MonsterCharacters.empty());
    for (const auto& [id, monster] : GameInstance::MonsterCharacters) {
        const auto french = std::ranges::find(monster->LanguageSpecificTitles(), "FRA", &LanguageData::key);
        // Must stop the test here, as the next lines read through the iterator.
        ASSERT_NE(french, monster->LanguageSpecificTitles().end()) << monster->defaultTitle;
        EXPECT_FALSE(french->value.empty()) << monster->defaultTitle;
        EXPECT_NE(french->value, monster->defaultTitle);
    }
}

TEST_F(StarterGame, BothMapsFillUpAndLeadToEachOther) {
    Play();
    EXPECT_EQ(World::FindAll<NpcEntity>().size(), 6);
    EXPECT_TRUE(Player().IsInSafeArea());
    ExpectAreasFilled<HarvestableSpawnArea, HarvestableEntity>();
    for (const char* mapName : {"hollow", "vale"}) {
        // Checks the map that the player is about to leave: the vale before the walk to the
        // hollow, then the hollow before the walk back.
        ExpectAreasFilled<MonsterSpawnArea, BaseMonsterCharacterEntity>();
        WalkThroughPortalTo(mapName);
        StepSeconds(10);
        EXPECT_TRUE(Has(Player().GetMovementState(), MovementState::IsGrounded));
        EXPECT_EQ(Player().CurrentHp(), Player().MaxHp()) << "Something lies in wait at the arrival point";
    }
}

TEST_F(StarterGame, TheQuestLineCanBePlayedToItsEnd) {
    Play();
    for (const char* name : {"sticky-business", "neighbours", "a-roof-of-your-own", "teeth-in-the-pines",
                             "smoke-on-the-hill", "heart-of-the-hollow"}) {
        SCOPED_TRACE(name);
        const Quest& quest = *Assets::Load<Quest>(fmt::format("quests/{}", name));
        const bool isInHollow = quest.Id() == "heart-of-the-hollow";
        AskElderAbout(quest);
        Choose(NpcDialog::QUEST_ACCEPT_MENU_INDEX);
        if (isInHollow)
            WalkThroughPortalTo("hollow");
        std::ranges::for_each(quest.tasks, Do);
        if (isInHollow)
            WalkThroughPortalTo("vale");
        // When the last task ends in a talk, Do has left the right dialog open. Otherwise the
        // elder has to be asked again before the quest can be completed.
        if (!quest.tasks.back().completeAfterTalked)
            AskElderAbout(quest);
        Choose(NpcDialog::QUEST_COMPLETE_MENU_INDEX);
        if (!quest.selectableRewardItems.empty()) {
            Player().NpcAction()->CallServerSelectQuestRewardItem(0);
            // The later quests are fought with the reward of the earlier ones, so the order of the
            // list matters.
            Equip(*quest.selectableRewardItems.front().item);
        }
        ASSERT_TRUE(HasCompleted(quest));
    }
    EXPECT_GE(Player().Level(), 6);
}

TEST_F(StarterGame, EveryWeaponKillsASlime) {
    Play();
    Give(Item("supplies/arrows"), 50);
    Give(Item("supplies/bolts"), 50);
    for (const BaseItem* weapon : Assets::All<BaseItem>("items/weapons")) {
        SCOPED_TRACE(weapon->Id());
        Equip(*weapon);
        Player().Reload(false);
        StepSeconds(1.5);
        // Read after Equip, as it depends on the weapon in hand. A reach of 12 gives a stand at 5,
        // a reach of 2 gives 1.2.
        const float distance = Player().GetAttackDistance(false) > 5 ? 5 : 1.2f;
        EXPECT_LE(Slay(&FindLiving(Assets::Load<MonsterCharacter>("monsters/slime")), distance), 12);
    }
}

TEST_F(StarterGame, EverySupplyCanBeUsedUp) {
    Play();
    Player().SetLevel(10);
    for (const BaseItem* supply : Assets::All<BaseItem>("items/supplies")) {
        if (!IsUsable(supply))
            continue;
        SCOPED_TRACE(supply->Id());
        // Starts from an empty bag, so that a count of 0 at the end shows that the one item given
        // was used.
        Player().NonEquipItems().Clear();
        GoTo(HOMESTEAD);
        if (const int index = Give(*supply); IsSkill(supply))
            Player().UseSkillItem(index, false, 0, AimPosition::CreatePosition(HOMESTEAD + Vector3(0, 1, 8)));
        else
            Player().CallServerUseItem(index);
        StepSeconds(2.5);
        EXPECT_EQ(CountNonEquipItems(Player(), supply->DataId()), 0);
    }
}

TEST_F(StarterGame, ToolsGatherFromResources) {
    Play();
    for (const auto& [resource, tool] : {std::pair{"birch", "axe"}, {"ore-vein", "pickaxe"}, {"apple-bush", "sword"}}) {
        SCOPED_TRACE(resource);
        Equip(Item(fmt::format("weapons/{}", tool)));
        // Cleared for each tool, or the yield of the one before would satisfy the weight check.
        Player().NonEquipItems().Clear();
        Slay(FindCopyOf<HarvestableEntity>(
            *Assets::Load<HarvestableEntity>(fmt::format("entities/resources/{}", resource))));
        EXPECT_GT(GetTotalItemWeight(Player().NonEquipItems()), 0);
    }
}

TEST_F(StarterGame, EveryPieceCanBeBuiltOnTheHomesteadAndNoneInTheVillage) {
    Play();
    EXPECT_FALSE(Build("chest", Player().Owner().Position() + Vector3(2, 0, 0)));
    GoTo(HOMESTEAD + Vector3(0, 0, -4));
    const BuildingEntity* foundation = Build("foundation", {-4, 0, -43});
    ASSERT_TRUE(foundation);
    EXPECT_TRUE(Build("wall", {-4, 0.47f, -41.5f}, foundation));
    EXPECT_TRUE(Build("roof", {-4, 3.47f, -43}, foundation));
    EXPECT_TRUE(Build("chest", {-4, 0.49f, -43}, foundation));
    // The inner call runs first, because the door takes the doorway as its parent, not the
    // foundation.
    EXPECT_TRUE(Build("door", {-4, 0.47f, -44.5f}, Build("doorway", {-4, 0.47f, -44.5f}, foundation)));
    EXPECT_TRUE(Build("camp-fire", {0, 0, -47}));
    EXPECT_TRUE(Build("workbench", {-8, 0, -47}));
    EXPECT_TRUE(Build("furnace", {-4, 0, -51}));
}

TEST_F(StarterGame, AHutIsEnteredOnlyThroughItsOpenDoor) {
    Play();
    GoTo({-4, 0.1f, -47});
    const BuildingEntity* foundation = Build("foundation", {-4, 0, -43});
    Build("roof", {-4, 3.47f, -43}, foundation);
    const BuildingEntity* door = Build("door", {-4, 0.47f, -44.5f}, Build("doorway", {-4, 0.47f, -44.5f}, foundation));
    const auto walksIn = [] {
        const auto isInside = [] {
            // Walking lasts only as long as the input is repeated, so the condition itself gives
            // it at every check. The doorway stands at z = -44.5, and beyond -43.5 the player is a
            // full unit inside.
            Player().KeyMovement({0, 0, 1}, MovementState::Forward);
            return Player().Owner().Position().z > -43.5f;
        };
        return StepUntil(isInside, 3);
    };
    EXPECT_FALSE(walksIn());
    Player().Building()->CallServerOpenDoor(door->ObjectId(), "");
    EXPECT_TRUE(walksIn());
    // The height of the foundation's floor shows that the player stepped up into the hut.
    EXPECT_NEAR(Player().Owner().Position().y, 0.47f, 0.05f);
}

TEST_F(StarterGame, PondwortAndLootCanBePickedUp) {
    Play();
    const auto picksUp = [](const char* item) {
        Player().CallServerPickupNearbyItems();
        StepSeconds(0.5);
        return CountNonEquipItems(Player(), Item(item).DataId()) > 0;
    };
    GoTo(*World::Find<ItemDropEntity>());
    EXPECT_TRUE(picksUp("materials/herb"));
    Player().SetLevel(5);
    Slay(&FindLiving(Assets::Load<MonsterCharacter>("monsters/deer")));
    EXPECT_TRUE(picksUp("materials/raw-meat"));
}

TEST_F(StarterGame, TheHorseAndTheCartCarryTheirDriverAndTheFoxFollows) {
    Play();
    const auto expectToRide = [] {
        Await("a seat", [] { return Player().PassengingVehicleEntity(); });
        const Vector3 start = Player().Owner().Position();
        Player().PointClickMovement(start + Vector3(0, 0, -14));
        StepSeconds(2.2);
        // More than 12 units in 2.2 seconds takes about 5.5 units a second.
        EXPECT_GT(Math::Distance(start, Player().Owner().Position()), 12);
        Player().CallServerExitVehicle();
        StepSeconds(1.5);
    };
    Player().CallServerUseItem(Give(Item("companions/fox")));
    const VehicleEntity* cart = World::Find<VehicleEntity>();
    GoTo(*cart, -2);
    Player().CallServerEnterVehicle(cart->ObjectId());
    expectToRide();
    GoTo(HOMESTEAD + Vector3(0, 0, 8));
    Player().CallServerUseItem(Give(Item("companions/horse")));
    expectToRide();

    StepSeconds(4);
    const auto& fox = FindLiving(Assets::Load<MonsterCharacter>("monsters/fox"));
    EXPECT_LT(Math::Distance(fox.Owner().Position(), Player().Owner().Position()), 8);
}

class StarterClass : public StarterGame, public ::testing::WithParamInterface<const char*> {
public:
    // A single try may miss, so the caller allows three. With one miss in twenty, all three fail
    // once in 8000 times.
    static bool HurtsABoar(const BaseSkill& skill) {
        const Ref<BaseMonsterCharacterEntity> boar = &FindLiving(Assets::Load<MonsterCharacter>("monsters/boar"));
        // Full health at the start means that any loss seen below comes after this skill's use.
        boar->SetCurrentHp(boar->MaxHp());
        Face(*boar, 1.2f);
        Use(skill, *boar);
        return StepUntil([&] { return boar->CurrentHp() < boar->MaxHp(); }, 3);
    }

    static bool HelpsItsUser(const BaseSkill& skill) {
        // Away from the boars, which would interrupt a long cast.
        GoTo(HOMESTEAD);
        Player().Buffs().Clear();
        const int summons = Player().Summons().Count();
        // Half health leaves room for healing to show. With a maximum of 200 the player starts at
        // 100 and must rise above 130, so a small regain does not count.
        const int health = Player().MaxHp() / 2;
        Player().SetCurrentHp(health);
        Use(skill, Player());
        const auto hasWorked = [&] {
            return Player().Buffs().Count() > 0 || Player().Summons().Count() > summons ||
                   Player().PassengingVehicleEntity() || Player().CurrentHp() > health + 30;
        };
        return StepUntil(hasWorked, 4);
    }

private:
    static void Use(const BaseSkill& skill, const BaseGameEntity& target) {
        // Clears what earlier uses left behind and refills the mana, so that neither can make this
        // use fail.
        Player().SkillUsages().Clear();
        Player().SetCurrentMp(Player().MaxMp());
        const AimPosition aim = skill.HasCustomAimControls() ? AimPosition::CreatePosition(target.Owner().Position())
                                                             : Player().GetAimPosition();
        EXPECT_TRUE(Player().UseSkill(skill.DataId(), false, target.ObjectId(), aim));
    }
};

TEST_P(StarterClass, EveryActiveSkillHasAnEffect) {
    Play(GetParam());
    Player().SetLevel(10);
    for (const SkillLevel& known : Assets::Load<PlayerCharacter>(fmt::format("classes/{}", GetParam()))->skillLevels) {
        const BaseSkill& skill = *known.skill;
        if (!skill.IsActive() || Cast<SimpleResurrectionSkill>(&skill))
            continue;
        SCOPED_TRACE(skill.Id());
        // Added at level 1 whatever level the class starts with, so skills not yet learnt are
        // tried too.
        Player().Skills().Add(CharacterSkill::Create(skill.DataId(), 1));
        Player().SetCurrentHp(Player().MaxHp());
        // One blow in twenty misses.
        EXPECT_TRUE(skill.IsAttack() ? HurtsABoar(skill) || HurtsABoar(skill) || HurtsABoar(skill)
                                     : HelpsItsUser(skill));
        StepSeconds(3);
    }
}

TEST_P(StarterClass, ANewCharacterBeatsASlimeButNotTheGuardian) {
    Play(GetParam());
    const auto wins = [](const char* kind) {
        const Ref<BaseMonsterCharacterEntity> foe = &FindLiving(Assets::Load<MonsterCharacter>(kind));
        // Unlike Slay, this never heals the player, so either side can fall. Hitting 100 blows
        // with the foe alive counts as a loss.
        for (int blow = 0; blow < 100 && !foe->IsDead() && !Player().IsDead(); ++blow)
            Strike(*foe);
        return foe->IsDead();
    };
    EXPECT_TRUE(wins("monsters/slime"));
    EXPECT_GT(Player().CurrentHp(), Player().MaxHp() / 2);
    WalkThroughPortalTo("hollow");
    EXPECT_FALSE(wins("monsters/guardian"));
    EXPECT_TRUE(Player().IsDead());
}

// The class name becomes the end of the test's name, as in
// Each/StarterClass.EveryActiveSkillHasAnEffect/mage, so it may hold only letters and digits and
// must not repeat.
INSTANTIATE_TEST_SUITE_P(Each, StarterClass, ::testing::Values("warrior", "ranger", "mage"),
                         [](const auto& test) { return test.param; });

} // namespace
} // namespace Orvane::Testing
