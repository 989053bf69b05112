/*
 * Checks the rules that take or give a player's items, gold or summons against two hosts, one
 * whose store is writing the holdings and the plain LAN host. Begin builds the same player on
 * either host, Rules lists each action with the outcome expected of both, and a test then runs the
 * table from top to bottom. Every rule acts on what the rules before it left, so the order of the
 * table is part of the expected numbers. The last two tests follow a death on each host, where the
 * drop of the bag either waits for the store or happens within a few steps.
 */
#include "gamedata/equipment/WeaponItem.h"
#include "gamedata/equipment/WeaponType.h"
#include "gamedata/items/AmmoItem.h"
#include "records/entries/CharacterSummon.h"
#include "world/WorldTest.h"
#include "world/buildings/BuildingEntity.h"
#include "world/buildings/PlayerCharacterBuildingComponent.h"
#include "world/dialogs/NpcDialog.h"
#include "world/loot/HarvestableEntity.h"
#include "world/loot/ItemDropEntity.h"
#include "world/npc/NpcEntity.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"

#include <set>

namespace Orvane {
namespace {

using enum UITextKeys;

/// A host whose store is writing the player's holdings whenever the test says so, as a map server's is while a
/// storage move, a deposit or a claim is under way.
class StoringHost : public LanRpgNetworkManager {
public:
    // False until a test sets it, so Begin can fill the bag and step the world before the gate
    // closes.
    bool storing = false;

    /// The instances that the write takes.
    std::set<std::string> itemsStored;

    // The broad question, about the holdings as a whole. It ignores which character is meant,
    // which is enough for the one player of these tests.
    bool AreHoldingsBeingStored(const BasePlayerCharacterEntity&) const override { return storing; }
    // The narrow question, about one instance. Both conditions must hold: while storing is true,
    // the arrows of the listed stack are being stored, but the ash and the other arrows are not,
    // so a rule that asks this may still use those.
    bool IsItemBeingStored(const BasePlayerCharacterEntity&, const std::string& itemId) const override {
        return storing && itemsStored.contains(itemId);
    }
};

/// The player carries a wall to build, 3 pebbles to pay the elder for a respawn point, 100 gold for the first level
/// of a dash, a gun with an empty magazine and 5 bullets, 2 fire scrolls, 2 ashes for a hex and an axe, a bow and
/// two stacks of arrows, 3 and 4, for it and a volley, and has an owl out of its egg; an oak stands by to be chopped.
/// Last, the arrows and the ash reach the end of their time.
/// The field makes the dead drop their bags.
class Holdings : public WorldTest {
protected:
    /// What one rule is seen to do to what it touches, and what it tells the player.
    struct Seen {
        // The amounts as one line of text, such as "1 wall, 0 built". One comparison then covers
        // both sides of an exchange, what was paid and what was received.
        std::string holdings;
        // NONE where the player is told nothing. That does not mean that nothing changed: a chop
        // during storing gives NONE and still puts wood on the ground.
        UITextKeys message;
    };

    /// One rule that takes or gives items or gold at the player's request.
    struct Rule {
        const char* name;
        // Makes the request, steps the world where the effect needs time, and returns the message
        // that came of it.
        std::function<UITextKeys()> act;
        // Read after act, from the live player and world, so it shows what earlier rules did as
        // well.
        std::function<std::string()> holdings;
        Seen whileStored;
        Seen onAHost;
    };

    // Sets up everything for one run. The choice of host has to be noted before Start, because
    // AddManager reads it, and the host pointer is used further down to name the stored stack.
    void Begin(bool storing) {
        _asStore = storing;
        Engine::Types::Register<StoringHost>();
        AddFiles({
            {"classes/hero.json", R"({"type": "PlayerCharacter", "id": "hero", "startMap": "maps/field",
                "stats": {"baseStats": {"hp": 100, "mp": 50, "stamina": 100, "food": 100, "water": 100,
                                        "moveSpeed": 5, "atkSpeed": 1, "weightLimit": 1000}},
                "skillLevels": [{"skill": "skills/dash", "level": 0}, {"skill": "skills/focus", "level": 0},
                                {"skill": "skills/hex", "level": 1}, {"skill": "skills/volley", "level": 1}]})"},
            {"maps/field.json", R"({"type": "MapInfo", "id": "field", "scene": "field",
                "playerDeadDropsNonEquipItems": true})"},
            {"skills/dash.json", R"({"type": "Skill", "id": "dash", "maxLevel": 5,
                "requirementEachLevels": [{"skillPoint": 1, "gold": 10}]})"},
            {"skills/focus.json", R"({"type": "Skill", "id": "focus", "maxLevel": 5,
                "requirementEachLevels": [{"skillPoint": 1}]})"},
            {"items/wall.json", R"({"type": "BuildingItem", "maxStack": 9, "buildingEntity": "entities/wall"})"},
            {"entities/wall.json",
             R"({"components": {"NetIdentity": {}, "BuildingEntity": {"canBuildOnAnySurface": true}},
                "children": [{"position": [0, 0.5, 0], "components": {"BoxCollider": {}, "BuildingMaterial": {}}}]})"},
            {"dialogs/elder.json", R"({"type": "NpcDialogGraph", "nodes": [
                {"type": "NpcDialog", "title": "hello", "menus": [{"dialog": "#respawn"}]},
                {"type": "NpcDialog", "assetName": "respawn", ".type": "SaveRespawnPoint", "saveRespawnMap": "maps/cave",
                 "confirmRequirement": {"itemAmounts": [{"item": "items/pebble", "amount": 1}]}}]})"},
            {"entities/elder.json", R"({"components": {"NetIdentity": {}, "NpcEntity": {"graph": "dialogs/elder"}}})"},
            {"weapon-types/rifle.json", R"({"type": "WeaponType", "id": "rifle"})"},
            {"items/gun.json", R"({"type": "WeaponItem", "id": "gun", "weaponType": "weapon-types/rifle"})"},
            {"items/bullet.json",
             R"({"type": "AmmoItem", "maxStack": 9, "ammoType": {"type": "AmmoType", "id": "bullets"}})"},
            {"zap.json", R"({"type": "AnimationClip2D", "framesPerSec": 2, "loop": false,
                "frames": [{"type": "Sprite", "assetName": "zap 1"}, {"type": "Sprite", "assetName": "zap 2"}]})"},
            {"entities/hero.json", R"({"components": {
                "NetIdentity": {}, "CapsuleMover": {"center": [0, 1, 0]}, "CharacterControllerEntityMovement": {},
                "CharacterModel2D": {"defaultSkillActivateAnimation2D": {"down": "zap",
                    "multiHitTriggerDurationRates": [0.5]}},
                "PlayerCharacterEntity": {"characterDatabases": ["classes/hero"]}}})"},
            {"shots/fire.json", R"({"components": {"NetIdentity": {}, "AreaDamageEntity": {},
                "SphereCollider": {"radius": 2, "isTrigger": true}}})"},
            {"skills/fire.json", R"({"type": "SimpleAreaAttackSkill", "areaDamageEntity": "shots/fire",
                "castDistance": 9, "areaDuration": 0.35, "applyDuration": 0.3,
                "damageAmount": {"amount": {"baseAmount": {"min": 4, "max": 4}}}})"},
            {"skills/hex.json", R"({"type": "SimpleAreaAttackSkill", "areaDamageEntity": "shots/fire",
                "castDistance": 9, "areaDuration": 0.35, "applyDuration": 0.3,
                "requireItems": [{"item": "items/ash", "amount": 1}],
                "damageAmount": {"amount": {"baseAmount": {"min": 4, "max": 4}}}})"},
            {"items/ash.json", R"({"type": "JunkItem", "id": "ash", "maxStack": 9})"},
            {"ammo/arrows.json", R"({"type": "AmmoType"})"},
            {"items/arrow.json", R"({"type": "AmmoItem", "maxStack": 9, "ammoType": "ammo/arrows"})"},
            {"weapon-types/bow.json", R"({"type": "WeaponType", "requireAmmoType": "ammo/arrows"})"},
            {"items/bow.json", R"({"type": "WeaponItem", "weaponType": "weapon-types/bow"})"},
            {"skills/volley.json", R"({"type": "SimpleAreaAttackSkill", "areaDamageEntity": "shots/fire",
                "castDistance": 9, "areaDuration": 0.35, "applyDuration": 0.3, "requireAmmoType": "BasedOnSkill",
                "requireAmmos": [{"ammoType": "ammo/arrows", "amount": 2}],
                "damageAmount": {"amount": {"baseAmount": {"min": 4, "max": 4}}}})"},
            {"items/owl-egg.json", R"({"type": "PetItem", "id": "owl-egg"})"},
            {"items/scroll.json",
             R"({"type": "SkillItem", "maxStack": 5, "usingSkill": "skills/fire", "usingSkillLevel": 1})"},
            {"items/axe.json", R"({"type": "WeaponItem", "weaponType": "weapon-types/sword",
                "harvestDamageAmount": {"baseAmount": 10}})"},
            {"harvest/oak.json", R"({"type": "Harvestable", "harvestEffectivenesses": [
                {"weaponType": "weapon-types/sword", "damageEffectiveness": 1,
                 "items": [{"item": "items/wood", "amountPerDamage": 0.5, "randomWeight": 1}]}]})"},
            {"entities/oak.json", R"({"components": {"NetIdentity": {}, "BoxCollider": {},
                "HarvestableEntity": {"harvestable": "harvest/oak", "maxHp": 42}}})"},
        });
        Start(R"(, "gameplayRule": {"type": "DefaultGameplayRule", "hpRecoveryRatePerSeconds": 0})");
        ASSERT_TRUE(player);

        // The capacity is set by hand, and the weapon type is given the very ammo type object that
        // the bullet's file declares inline, so gun and bullets match. With a capacity of 3 and 5
        // bullets in the bag, a full reload leaves 2.
        auto& gun = *Assets::Load<WeaponItem>("items/gun");
        gun.ammoCapacity = 3;
        gun.weaponType->requireAmmoType = Assets::Load<AmmoItem>("items/bullet")->ammoType;
        const EquipWeaponsPtr weapons = player->GetEquipWeapons();
        // Created without ammo, so the reload rule starts from 0 loaded.
        weapons->rightHand = CharacterItem::Create(DataIdOf("items/gun"));
        player->SetEquipWeapons(weapons);
        Give(*player, "items/wall");
        Give(*player, "items/pebble", 3);
        Give(*player, "items/bullet", 5);
        Give(*player, "items/scroll", 2);
        Give(*player, "items/ash", 2);
        // The owl goes straight into the summons list without an egg ever being in the bag. The
        // object id is set by hand because the call back into the egg names the summon by that id.
        CharacterSummonPtr owl = CharacterSummon::Create(SummonType::PetItem, DataIdOf("items/owl-egg"));
        owl->objectId = OWL;
        player->Summons().Add(owl);
        // Two separate stacks, 3 arrows first and then 4. Their order decides the expected
        // numbers: a shot that may use both starts on the 4, while a shot during storing has to
        // pass over them and use the 3.
        AddOrSetNonEquipItems(*player, CharacterItem::Create(DataIdOf("items/arrow"), 1, 3));
        const CharacterItemPtr stored = CharacterItem::Create(DataIdOf("items/arrow"), 1, 4);
        // The last stack, which a shot takes from first.
        AddOrSetNonEquipItems(*player, stored);
        // Keeps the id and not the slot, since slots can shift as other rules empty or fill the
        // bag.
        storedArrows = stored->id;
        // The pointer is null in the LAN run, where there is no gate to tell about the stack.
        if (host)
            host->itemsStored = {storedArrows};
        player->SetGold(100);
        player->SetSkillPoint(5);
        elder = Put<NpcEntity>("entities/elder");
        // Just over one unit from the player.
        oak = Put<HarvestableEntity>("entities/oak", {0, 0, 1.1f});
        StepSeconds(1);
    }

    // Chooses the host for the run. On the LAN path the host member stays null, and the rest of
    // the fixture tests that pointer to know whether there is a gate.
    LanRpgNetworkManager* AddManager(SceneObject& network) override {
        if (!_asStore)
            return WorldTest::AddManager(network);
        host = network.AddComponent<StoringHost>();
        return host.Get();
    }

    /// What the gate answers from here on; the LAN host has no gate, and always answers no.
    void SetStoring(bool storing) const {
        // Does nothing without a storing host, so a rule can open and close the gate in the same
        // way in both runs.
        if (host)
            host->storing = storing;
    }

    // A skill that the player does not have reads as level 0, the same as one that is listed but
    // not yet learnt.
    int32_t SkillLevel(std::string_view skill) const {
        const int index = IndexOfSkill(*player, DataIdOf(skill));
        return index < 0 ? 0 : player->Skills()[index]->level;
    }

    // The answer is taken from the response to the request itself, not from Message() as in most
    // other rules.
    UITextKeys LevelUp(std::string_view skill) {
        return Ask(GameNetworkingConsts::IncreaseSkillLevel, {.dataId = DataIdOf(skill)}).response.message;
    }

    // Counts the drops that hold wood, not the pieces of wood. One drop with 5 wood counts as 1,
    // which is why the chopping rule expects "1 on the ground" in one run and "5 wood in the bag"
    // in the other.
    static size_t WoodOnTheGround() {
        return std::ranges::count_if(Spawned<ItemDropEntity>(), [](const ItemDropEntity* drop) {
            return std::ranges::any_of(
                drop->DropItems(), [](const CharacterItemPtr& item) { return item->dataId == DataIdOf("items/wood"); });
        });
    }

    /// How many of an item lie on the ground.
    static int32_t OnTheGround(std::string_view item) {
        // Adds up the pieces over all drops, unlike WoodOnTheGround, so 3 pebbles give 3 whether
        // they lie in one bag or in several.
        int32_t amount = 0;
        for (const ItemDropEntity* drop : Spawned<ItemDropEntity>()) {
            for (const CharacterItemPtr& dropped : drop->DropItems())
                amount += dropped->dataId == DataIdOf(item) ? dropped->amount : 0;
        }
        return amount;
    }

    // Deals 500 damage to a hero with 100 health, then waits for the death to take effect. A
    // failed ASSERT here leaves only this helper, and the test that called it goes on.
    void Kill() const {
        player->ApplyDamage({.damageAmounts = {{game->DefaultDamageElement(), {500, 500}}}});
        ASSERT_TRUE(StepUntil([&] { return player->IsDead(); }, 2));
    }

    /// A shot of the bow at its plain attack, with the gun back in the hand after.
    UITextKeys ShootTheBow() {
        const EquipWeaponsPtr weapons = player->GetEquipWeapons();
        const CharacterItemPtr gun = weapons->rightHand;
        weapons->rightHand = CharacterItem::Create(DataIdOf("items/bow"));
        player->SetEquipWeapons(weapons);
        bool isLeftHand = false;
        player->Attack(isLeftHand);
        StepSeconds(3);
        weapons->rightHand = gun;
        player->SetEquipWeapons(weapons);
        return Message();
    }

    /// The arrows of the stack that the store takes, and the others.
    std::string Arrows() const {
        const int stored = IndexOfNonEquipItem(*player, storedArrows);
        const int32_t inStore = stored < 0 ? 0 : player->NonEquipItems()[stored]->amount;
        return fmt::format("{} stored arrow, {} other arrow", inStore, Owned("items/arrow") - inStore);
    }

    // A fixed id shared by Begin, which puts the owl out, and by the rule that calls it back.
    static constexpr uint32_t OWL = 903;

    // The table for both runs. The functions capture the fixture, so they read the player as it is
    // when they are called, and they must not outlive the test. A new rule that touches arrows,
    // ash or gold changes what the rules below it should expect.
    std::vector<Rule> Rules() {
        return {
            {"placing a wall",
             [&] {
                 // The slot is looked up at the moment of the call. On success the wall leaves the
                 // bag and stands in the world, so the two counts swap.
                 player->Building()->CallServerConstructBuilding(IndexOfNonEquipItem(*player, DataIdOf("items/wall")),
                                                                 {2, 0, 0}, {}, 0);
                 return Message();
             },
             [&] { return fmt::format("{} wall, {} built", Owned("items/wall"), Spawned<BuildingEntity>().size()); },
             {"1 wall, 0 built", UI_REQUEST_IN_PROGRESS},
             {"0 wall, 1 built", NONE}},
            {"the elder's charge for a respawn point",
             [&] {
                 // Activating the elder opens the greeting, menu 0 leads to the respawn dialog,
                 // and the confirm button pays its price of 1 pebble. While storing, neither half
                 // of the exchange may happen: the 3 pebbles stay and the respawn point remains on
                 // the field.
                 elder->OnActivate();
                 player->NpcAction()->CallServerSelectNpcDialogMenu(0);
                 player->NpcAction()->CallServerSelectNpcDialogMenu(NpcDialog::CONFIRM_MENU_INDEX);
                 return Message();
             },
             [&] { return fmt::format("{} pebble, respawn at {}", Owned("items/pebble"), player->RespawnMapName()); },
             {"3 pebble, respawn at field", UI_REQUEST_IN_PROGRESS},
             {"2 pebble, respawn at cave", NONE}},
            {"a level that costs gold",
             [&] { return LevelUp("skills/dash"); },
             [&] { return fmt::format("{} gold, dash {}", player->Gold(), SkillLevel("skills/dash")); },
             {"100 gold, dash 0", UI_REQUEST_IN_PROGRESS},
             {"90 gold, dash 1", NONE}},
            {"a level paid with points alone",
             [&] { return LevelUp("skills/focus"); },
             [&] { return fmt::format("focus {}", SkillLevel("skills/focus")); },
             {"focus 1", NONE},
             {"focus 1", NONE}},
            {"a reload from the bag",
             [&] {
                 // The three seconds let the reload run to its end. With room for 3, the 5 bullets
                 // become 2 in the bag and 3 in the gun, or all stay where they are when the
                 // reload is refused.
                 player->Reload(false);
                 StepSeconds(3);
                 return Message();
             },
             [&] {
                 return fmt::format("{} bullet, {} loaded", Owned("items/bullet"),
                                    player->GetEquipWeapons()->rightHand->ammo);
             },
             {"5 bullet, 0 loaded", UI_REQUEST_IN_PROGRESS},
             {"2 bullet, 3 loaded", NONE}},
            {"a scroll read before the store began, paid at its strike",
             [&] {
                 // The gate is opened for the start of the cast and put back before time moves on,
                 // so the use is accepted and the strike, which comes later, meets the closed
                 // gate. Setting it after StepSeconds would miss that moment. The old value is
                 // saved so that the rule also fits a run where nothing is stored.
                 const bool storing = host && host->storing;
                 SetStoring(false);
                 EXPECT_TRUE(
                     player->UseSkillItem(IndexOfNonEquipItem(*player, DataIdOf("items/scroll")), false, 0,
                                          AimPosition::CreatePosition(player->Owner().PointToWorld({0, 0, 3}))));
                 SetStoring(storing);
                 StepSeconds(2);
                 return Message();
             },
             [&] { return fmt::format("{} scroll", Owned("items/scroll")); },
             {"2 scroll", UI_REQUEST_IN_PROGRESS},
             {"1 scroll", NONE}},
            {"a hex that takes an ash",
             [&] {
                 // Unlike the scroll, this cast begins with the gate already closed. The hex asks
                 // for 1 ash, so 2 become 1 when it is allowed.
                 player->UseSkill(DataIdOf("skills/hex"), false, 0,
                                  AimPosition::CreatePosition(player->Owner().PointToWorld({0, 0, 3})));
                 StepSeconds(2);
                 return Message();
             },
             [&] { return fmt::format("{} ash", Owned("items/ash")); },
             {"2 ash", UI_REQUEST_IN_PROGRESS},
             {"1 ash", NONE}},
            {"the owl called back into its egg",
             [&] {
                 // Bringing the owl in gives the player an egg, so this rule is about receiving an
                 // item and not paying one. While storing, the owl has to stay out, or the bag
                 // would change during the write.
                 player->CallServerUnSummon(OWL);
                 return Message();
             },
             [&] { return fmt::format("{} owl-egg, {} out", Owned("items/owl-egg"), player->Summons().Count()); },
             {"0 owl-egg, 1 out", UI_REQUEST_IN_PROGRESS},
             {"1 owl-egg, 0 out", NONE}},
            {"chopping wood into the bag",
             [&] {
                 // The blow is worth 10 damage at an effectiveness of 1, and each point yields 0.5
                 // wood, so 5 pieces. The chop is not refused during storing: the wood lands on
                 // the ground instead of in the bag, and the player gets no message. The axe is
                 // made for the blow and is never in the bag.
                 oak->ApplyDamage(
                     {.instigator = player->GetInfo(), .weapon = CharacterItem::Create(DataIdOf("items/axe"))});
                 return Message();
             },
             [&] {
                 return fmt::format("{} wood in the bag, {} on the ground", Owned("items/wood"), WoodOnTheGround());
             },
             {"0 wood in the bag, 1 on the ground", NONE},
             {"5 wood in the bag, 0 on the ground", NONE}},
            // A shot cannot wait for the store: it spares the arrows that the store takes, and fires the others.
            {"a shot of the bow",
             [&] { return ShootTheBow(); },
             [&] { return Arrows(); },
             {"4 stored arrow, 2 other arrow", NONE},
             {"3 stored arrow, 3 other arrow", NONE}},
            {"a volley of two arrows",
             [&] {
                 // The volley needs 2 arrows. During storing they are the last 2 of the free
                 // stack, which leaves 0 others and all 4 stored. On the LAN host the second
                 // stack, down to 3 after the shot before, pays them and keeps 1, which the next
                 // shot then uses up.
                 player->UseSkill(DataIdOf("skills/volley"), false, 0,
                                  AimPosition::CreatePosition(player->Owner().PointToWorld({0, 0, 3})));
                 StepSeconds(2);
                 return Message();
             },
             [&] { return Arrows(); },
             {"4 stored arrow, 0 other arrow", NONE},
             {"1 stored arrow, 3 other arrow", NONE}},
            // Only the stored arrows are left: there is nothing to shoot, as with an empty bag.
            {"a shot of the bow with only the stored arrows left",
             [&] { return ShootTheBow(); },
             [&] { return Arrows(); },
             {"4 stored arrow, 0 other arrow", UI_ERROR_NO_AMMO},
             {"0 stored arrow, 3 other arrow", NONE}},
            // An item runs out in its time whatever the store does, but what the store takes runs out once it is
            // kept or refused, not before: the arrows that a move into storage takes would be gone and stored too.
            {"the arrows' and the ash's time running out",
             [&] {
                 // Sets the end of both items one second into the past, then gives the world two
                 // seconds to remove them. The ash goes in both runs because its id is not among
                 // the stored ones. The 4 stored arrows remain while the gate is closed, although
                 // their time has passed too.
                 for (const CharacterItemPtr& item : player->NonEquipItems()) {
                     if (item->dataId == DataIdOf("items/arrow") || item->dataId == DataIdOf("items/ash"))
                         item->expireTime = Time::UnixSeconds() - 1;
                 }
                 StepSeconds(2);
                 return Message();
             },
             [&] { return fmt::format("{}, {} ash", Arrows(), Owned("items/ash")); },
             {"4 stored arrow, 0 other arrow, 0 ash", NONE},
             {"0 stored arrow, 0 other arrow, 0 ash", NONE}},
        };
    }

    // Set by AddManager in the storing run, and null otherwise.
    Ref<StoringHost> host;
    std::string storedArrows;
    NpcEntity* elder = nullptr;
    HarvestableEntity* oak = nullptr;

private:
    bool _asStore = false;
};

// The gate closes after Begin, so the setup itself is not held back, and it stays closed for the
// whole table. Only the scroll rule opens it for a moment.
TEST_F(Holdings, WhileTheyAreStoredTheRulesThatTakeOrGiveThemRefuseOrSetThemAside) {
    Begin(true);
    host->storing = true;
    for (const Rule& rule : Rules()) {
        SCOPED_TRACE(rule.name);
        // The action has to come before the holdings are read, and its message is kept because it
        // is compared last.
        const UITextKeys message = rule.act();
        EXPECT_EQ(rule.holdings(), rule.whileStored.holdings);
        EXPECT_EQ(message, rule.whileStored.message);
    }
}

TEST_F(Holdings, ALanHostHasNoStoreToWaitForAndPlaysAsEver) {
    Begin(false);
    // Makes sure that the run really has the plain host. With the storing host left open, the
    // table could pass and prove nothing about a LAN game.
    ASSERT_EQ(dynamic_cast<StoringHost*>(manager.Get()), nullptr);
    for (const Rule& rule : Rules()) {
        SCOPED_TRACE(rule.name);
        const UITextKeys message = rule.act();
        EXPECT_EQ(rule.holdings(), rule.onAHost.holdings);
        EXPECT_EQ(message, rule.onAHost.message);
    }
}

// A death while the bag is being stored drops nothing yet, and the dead cannot come back meanwhile: once the store has
// answered, it drops what the bag then holds, and not what the store took.
TEST_F(Holdings, TheDeadDropWhatTheyHoldOnceTheirHoldingsAreStored) {
    Begin(true);
    host->storing = true;
    Kill();
    StepSeconds(1);
    // One second after the death the bag is untouched and nothing lies on the ground. A respawn
    // now would let the player leave with items still owed to the drop, so the request is answered
    // with "in progress" and the player stays dead.
    EXPECT_EQ(Owned("items/pebble"), 3);
    EXPECT_EQ(OnTheGround("items/pebble"), 0);
    EXPECT_EQ(Ask(GameNetworkingConsts::Respawn).response.message, UI_REQUEST_IN_PROGRESS);
    EXPECT_TRUE(player->IsDead());

    // The store took the wall with the write.
    DecreaseItems(*player, DataIdOf("items/wall"), 1);
    FillEmptySlots(*player);
    host->storing = false;
    // No new request is made here: the drop that was put off follows by itself once the gate is
    // open. The wall removed above must not appear on the ground, as it would then exist both
    // there and in the store.
    StepSeconds(1);
    EXPECT_EQ(Owned("items/pebble"), 0);
    EXPECT_EQ(OnTheGround("items/pebble"), 3);
    EXPECT_EQ(OnTheGround("items/wall"), 0);
    EXPECT_EQ(Ask(GameNetworkingConsts::Respawn).response.message, NONE);
}

// The contrast to the test above: a few steps after the death are enough, and the wall drops too
// because no store has taken it.
TEST_F(Holdings, OnALanHostTheDeadDropAtOnce) {
    Begin(false);
    Kill();
    Step(3);
    EXPECT_EQ(Owned("items/pebble"), 0);
    EXPECT_EQ(OnTheGround("items/pebble"), 3);
    EXPECT_EQ(OnTheGround("items/wall"), 1);
}

} // namespace
} // namespace Orvane
