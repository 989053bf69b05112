/*
 * Drives buildings through a player's server calls and checks what the world and the player are
 * left with. The fixture defines one small kind of building for each behaviour, such as a wall
 * that drops items, a chest, a door and a fire, before the world starts. Tests place these with a
 * helper that gives the item and returns the new building, then step time forward, because
 * falling, cooking and crafting take time. Refusals are read as the last message sent to the
 * player. Handing a building to another creator by name is how a test turns the player into a
 * stranger to it.
 */
#include "engine/graphics/SpriteView.h"
#include "network/handlers/IServerBuildingHandlers.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "support/PhysicsTest.h"
#include "world/WorldTest.h"
#include "world/buildings/BuildingArea.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/buildings/CampFireEntity.h"
#include "world/buildings/DoorEntity.h"
#include "world/buildings/PlayerCharacterBuildingComponent.h"
#include "world/buildings/QueuedWorkbenchEntity.h"
#include "world/buildings/StorageEntity.h"
#include "world/buildings/WorkbenchEntity.h"
#include "world/loot/ItemDropEntity.h"

namespace Orvane {
namespace {

using enum UITextKeys;

/// Types a password as soon as it is asked for one.
struct Typist : Engine::Referable, IGlobalDialogs {
    // Read at the moment of asking, so a test can change it between two uses of a door.
    std::string password;

    // Confirms inside the call, so the door has its answer before OnActivate returns.
    void AskForPassword(PasswordRequest request) override { request.onConfirm(password); }
    void ShowNotice(const std::string&, const std::string&) override {}
    void ShowDisconnectDialog(Engine::DisconnectReason, Engine::SocketError, UITextKeys) override {}
};

class Buildings : public WorldTest {
protected:
    void SetUp() override {
        // The second dropped entry names no item on purpose, and the short delay keeps the wall
        // from vanishing in the moment it falls.
        AddKind("wall", R"("BuildingEntity": {"canBuildOnAnySurface": true, "buildingType": "wall", "destroyDelay": 0.1,
            "destroyWhenParentDestroyed": true, "droppingItems": [{"item": "items/wood", "amount": 2}, {"amount": 1}]})");
        AddKind("chest", R"("StorageEntity": {"canUseByEveryone": true, "destroyDelay": 0.1})");
        AddKind("tent", R"("BuildingEntity": {"lifeTime": 3, "destroyDelay": 0})");
        AddKind("door", R"("DoorEntity": {"lockable": true})");
        // Two wood burn for 3.5 seconds and one pebble becomes a sword in 1.5. With two slots,
        // wood and pebbles leave no room for the swords.
        AddKind("fire", R"("CampFireEntity": {"storage": {"slotLimit": 2}, "convertItems": [
            {"item": {"item": "items/wood", "amount": 2}, "isFuel": true, "convertInterval": 3.5},
            {"item": {"item": "items/pebble", "amount": 1}, "convertInterval": 1.5,
             "convertedItem": {"item": "items/sword", "amount": 1}}]})");
        AddKind("bench", R"("WorkbenchEntity": {"itemCrafts": [
            {"craftingItem": "items/sword", "requireItems": [{"item": "items/wood", "amount": 2}]}]})");
        // A queue of one lets a second order show what happens when it is full.
        AddKind("forge", R"("QueuedWorkbenchEntity": {"itemCraftFormulas": ["formulas/pebble"], "maxQueueSize": 1})");
        AddFiles({{"formulas/pebble.json", R"({"type": "ItemCraftFormula", "craftDuration": 1.5, "itemCraft":
            {"craftingItem": "items/pebble", "requireItems": [{"item": "items/wood", "amount": 1}]}})"}});
        Start();
    }

    /// A cube of one metre that stands on its origin, and the item that builds it.
    static void AddKind(std::string_view name, std::string_view component) {
        // The box is centred half a metre up, so its underside lies at the height the building is
        // placed at. The preview tests count on this when they compare edges.
        AddFiles({
            {fmt::format("items/{}.json", name),
             fmt::format(R"({{"type": "BuildingItem", "maxStack": 9, "buildingEntity": "entities/{}"}})", name)},
            {fmt::format("entities/{}.json", name),
             fmt::format(R"({{"components": {{"NetIdentity": {{}}, {}}}, "children": [
                {{"position": [0, 0.5, 0], "components": {{"BoxCollider": {{}}, "SpriteView": {{}}, "BuildingMaterial": {{}}}}}}]}})",
                         component)},
        });
    }

    PlayerCharacterBuildingComponent& Calls() const { return *player->Building(); }

    // Returns the building of type T that was not there before the call, so it works even where
    // several stand close together. A parent id of 0 means no parent. Throws if the server
    // refused, which ends the test at the cause and not at a null pointer later.
    template <class T = BuildingEntity>
    T* Build(const std::string& name, Vector3 position = {2, 0, 0}, uint32_t parentObjectId = 0) {
        // Taken before the call, as a new building can only be told by its absence from this list.
        const std::vector<T*> before = Spawned<T>();
        Give(*player, "items/" + name);
        Calls().CallServerConstructBuilding(IndexOfNonEquipItem(*player, DataIdOf("items/" + name)), position, {},
                                            parentObjectId);
        Step(2);
        for (T* building : Spawned<T>()) {
            if (!Contains(before, building))
                return building;
        }
        throw std::runtime_error("Nothing was built");
    }
};

TEST_F(Buildings, ConstructionTakesOneItemAndARefusalNone) {
    // This wall uses up its item, so the walls given next lie at index 0 and the pebble at index
    // 1, as the table below expects.
    BuildingEntity* foreign = Build("wall", {-3, 0, 0});
    foreign->SetCreatorId("Bob");
    Give(*player, "items/wall", 2);
    Give(*player, "items/pebble");
    // In order: an index with nothing in it, an item that builds nothing, a position that is no
    // number, one 9 metres off, a parent that belongs to Bob, and a parent id that is the player
    // and no building.
    const std::tuple<int, Vector3, uint32_t, UITextKeys> refusals[] = {
        {7, {2, 0, 0}, 0, UI_ERROR_INVALID_ITEM_INDEX},
        {1, {2, 0, 0}, 0, UI_ERROR_INVALID_ITEM_DATA},
        {0, {NAN, 0, 0}, 0, UI_ERROR_INVALID_DATA},
        {0, {9, 0, 0}, 0, UI_ERROR_CHARACTER_IS_TOO_FAR},
        {0, {2, 0, 0}, foreign->ObjectId(), UI_ERROR_NOT_ALLOWED},
        {0, {2, 0, 0}, player->ObjectId(), UI_ERROR_NOT_ALLOWED},
    };
    for (const auto& [index, position, parent, refusal] : refusals) {
        Calls().CallServerConstructBuilding(index, position, {}, parent);
        EXPECT_EQ(Message(), refusal);
    }
    EXPECT_EQ(Owned("items/wall"), 2);

    // Build gives a third wall and the construction takes one, so two remain.
    const BuildingEntity* wall = Build("wall");
    EXPECT_EQ(Owned("items/wall"), 2);
    EXPECT_EQ(std::pair(wall->CreatorName(), wall->CurrentHp()), std::pair(std::string("Alice"), 100));
    EXPECT_EQ(GameInstance::ServerBuildingHandlers->TryGetBuilding(wall->Id()), wall);
}

TEST_F(Buildings, AFallingBuildingDropsItsItemsAndTakesFlaggedChildrenAlong) {
    BuildingEntity* floor = Build("wall");
    // Both this wall and the door above it hang on the floor, but only the wall is flagged to fall
    // with its parent.
    Build("wall", {2, 1, 0}, floor->ObjectId());
    const auto* door = Build<DoorEntity>("door", {2, 2, 0}, floor->ObjectId());
    // The damage equals the 100 hit points of a wall, and Destroy follows at once. Being brought
    // down twice must not double the drops.
    floor->ApplyDamage(
        {.instigator = player->GetInfo(), .damageAmounts = {{game->DefaultDamageElement(), {100, 100}}}});
    floor->Destroy();
    // Long enough for the floor's delay of 0.1 seconds and then the child's.
    StepSeconds(0.5);
    EXPECT_THAT(Spawned<BuildingEntity>(), testing::ElementsAre(door));
    EXPECT_EQ(GameInstance::ServerBuildingHandlers->BuildingsCount(), 1);
    // Two walls with two entries apiece would make four drops if the entry without an item
    // counted.
    EXPECT_EQ(Spawned<ItemDropEntity>().size(), 2);
}

TEST_F(Buildings, AFallingChestLeavesWhatWasStoredInItWhereItStoodForAnyone) {
    auto* chest = Build<StorageEntity>("chest", {2, 0, 1});
    // Kept aside because the chest is gone by the time its storage is looked up again.
    const StorageId storage = chest->GetStorageId();
    GameInstance::ServerStorageHandlers->SetStorageItems(
        storage,
        {CharacterItem::Create(DataIdOf("items/pebble"), 1, 3), CharacterItem::Create(DataIdOf("items/sword"))});
    chest->Destroy();
    StepSeconds(0.5);

    std::vector<std::pair<int32_t, int32_t>> dropped;
    for (const ItemDropEntity* drop : Spawned<ItemDropEntity>()) {
        EXPECT_TRUE(drop->Looters().empty()) << "anyone may pick it up";
        // Drops may scatter a little, so nearness is checked and not the exact spot.
        EXPECT_LT(Math::Distance(drop->Owner().Position(), Vector3(2, 0, 1)), 2.f);
        for (const CharacterItemPtr& item : drop->DropItems())
            dropped.emplace_back(item->dataId, item->amount);
    }
    EXPECT_THAT(dropped, testing::UnorderedElementsAre(std::pair(DataIdOf("items/pebble"), 3),
                                                       std::pair(DataIdOf("items/sword"), 1)));
    // The storage must be emptied along with the drop, or the same items would exist twice.
    EXPECT_TRUE(GameInstance::ServerStorageHandlers->GetStorageItems(storage).empty());
}

TEST_F(Buildings, OneWithALifeTimeGoesByItself) {
    Build("tent");
    // The two waits lie on either side of the life time of 3 seconds: 2.8, then 3.2 in all.
    StepSeconds(2.8);
    EXPECT_EQ(Spawned<BuildingEntity>().size(), 1);
    StepSeconds(0.4);
    EXPECT_TRUE(Spawned<BuildingEntity>().empty());
}

TEST_F(Buildings, GuessingAPasswordIsSlowedDown) {
    auto* door = Build<DoorEntity>("door");
    Calls().CallServerSetBuildingPassword(door->ObjectId(), "123456");
    Calls().CallServerLockBuilding(door->ObjectId());
    // Comes after the password and the lock, because those two calls are refused to anyone but the
    // creator.
    door->SetCreatorId("Bob");
    // The last guess is right and still fails, since it follows the others without a pause. The
    // same password works two seconds later.
    for (const char* guess : {"1", "2", "3", "4", "123456"})
        Calls().CallServerOpenDoor(door->ObjectId(), guess);
    EXPECT_FALSE(door->IsOpen());
    StepSeconds(2);
    Calls().CallServerOpenDoor(door->ObjectId(), "123456");
    EXPECT_TRUE(door->IsOpen());
}

TEST_F(Buildings, ALockedDoorOpensToItsPasswordAndObeysOnlyItsCreator) {
    auto* door = Build<DoorEntity>("door");
    Calls().CallServerSetBuildingPassword(door->ObjectId(), "123456");
    Calls().CallServerLockBuilding(door->ObjectId());
    // What is kept is an Argon2id hash, so the password cannot be read back from the door.
    EXPECT_THAT(door->LockPassword(), testing::StartsWith("$argon2id$"));

    door->SetCreatorId("Bob");
    Calls().CallServerUnlockBuilding(door->ObjectId());
    EXPECT_EQ(Message(), UI_ERROR_NOT_ALLOWED);
    Calls().CallServerSetBuildingPassword(door->ObjectId(), "0");
    EXPECT_EQ(Message(), UI_ERROR_NOT_ALLOWED);
    Calls().CallServerDestroyBuilding(door->ObjectId());
    EXPECT_EQ(Message(), UI_ERROR_NOT_ALLOWED);

    Typist typist;
    IGlobalDialogs::Current = &typist;
    typist.password = "0";
    door->OnActivate();
    EXPECT_EQ(Message(), UI_ERROR_WRONG_BUILDING_PASSWORD);
    EXPECT_FALSE(door->IsOpen());
    // No time passes after the wrong try, so a single mistake does not hold up the right password.
    typist.password = "123456";
    door->OnActivate();
    EXPECT_TRUE(door->IsOpen());
    // A wrong password again, yet the door shuts, because closing does not depend on it.
    typist.password = "0";
    door->OnActivate();
    EXPECT_FALSE(door->IsOpen());
}

TEST_F(Buildings, AWorkbenchServesOnlyFromNearbyAndWhileItStands) {
    auto* bench = Build<WorkbenchEntity>("bench");
    // Returns the message left after the call, which says something about this attempt only where
    // a refusal is expected.
    const auto craft = [&] {
        Calls().CallServerCraftItemByWorkbench(bench->ObjectId(), DataIdOf("items/sword"));
        return Message();
    };
    EXPECT_EQ(craft(), UI_ERROR_NOT_ENOUGH_ITEMS);
    // Four wood would pay for two swords. One is made on the spot, and the try after the bench
    // falls must cost nothing, which leaves one sword and two wood.
    Give(*player, "items/wood", 4);
    Move(*player, {-20, 0, 0});
    EXPECT_EQ(craft(), UI_ERROR_CHARACTER_IS_TOO_FAR);
    Move(*player, {});
    craft();
    // No step runs before the next try, so a falling bench stops serving at once, not when it
    // disappears.
    bench->Destroy();
    craft();
    EXPECT_EQ(std::pair(Owned("items/sword"), Owned("items/wood")), std::pair(1, 2));
}

TEST_F(Buildings, AFireCooksWhileItsFuelLastsAndDropsWhatDoesNotFit) {
    auto* fire = Build<CampFireEntity>("fire");
    IServerStorageHandlers& storages = *GameInstance::ServerStorageHandlers;
    // Replaces the whole content of the fire and then asks to light it.
    const auto fill = [&](int32_t wood) {
        storages.SetStorageItems(fire->GetStorageId(), {CharacterItem::Create(DataIdOf("items/wood"), 1, wood),
                                                        CharacterItem::Create(DataIdOf("items/pebble"), 1, 5)});
        Calls().CallServerTurnOnCampFire(fire->ObjectId());
    };
    // One wood is less than the two a single burn takes, so the fire stays out.
    fill(1);
    EXPECT_FALSE(fire->IsTurnOn());
    fill(3);
    fire->OnActivate();
    StepSeconds(2);
    EXPECT_TRUE(fire->IsOpen());
    // The part before the colon is 255 while the fire burns, and the part after it counts the
    // seconds since it was lit. The pattern allows for a step's rounding.
    EXPECT_THAT(fire->ExtraData(), testing::MatchesRegex("255:(1\\.9|2).*"));

    ASSERT_TRUE(StepUntil([&] { return !fire->IsTurnOn(); }));
    const std::vector<CharacterItemPtr> left = storages.GetStorageEntityItems(fire);
    // One burn takes two of the three wood, and the last one cannot start another. In its 3.5
    // seconds pebbles are done at 1.5 and 3.0, so two of five are gone and two swords have
    // dropped.
    EXPECT_EQ(std::pair(left.at(0)->amount, left.at(1)->amount), std::pair(1, 3));
    EXPECT_EQ(Spawned<ItemDropEntity>().size(), 2);
}

TEST_F(Buildings, AFireTakesFromItsSavedStateWhatItCanRead) {
    auto* fire = Build<CampFireEntity>("fire");
    // The rows build on one another, as text that cannot be read leaves the earlier state alone.
    // The two parts are judged apart: 256 does not fit the flag but its 1 is taken, while in the
    // last row the flag is read, written back as 255, and the time stays 1.
    const std::pair<const char*, const char*> steps[] = {
        {"0:3.5", "0:3.5"}, {"abc", "0:3.5"}, {"1:2:3", "0:3.5"}, {"256:1", "0:1"}, {"1:x", "255:1"}};
    for (const auto& [saved, state] : steps) {
        fire->SetExtraData(saved);
        EXPECT_EQ(fire->ExtraData(), state) << saved;
    }
}

TEST_F(Buildings, AQueueCraftsOneAtATimeForAPlayerWhoStaysAndPays) {
    auto* forge = Build<QueuedWorkbenchEntity>("forge");
    const auto order = [&] {
        player->CallServerAppendCraftingQueueItem(forge->ObjectId(), DataIdOf("formulas/pebble"), 3);
    };
    Give(*player, "items/wood", 2);
    order();
    // Refused, as the first order fills the queue.
    order();
    ASSERT_EQ(forge->QueueItems().Count(), 1);
    // The id is not that of the player who ordered, so the order must survive this.
    CancelCraftingQueueItem(*forge, player->ObjectId() + 1, 0);
    StepSeconds(1.8);
    EXPECT_EQ(Owned("items/pebble"), 0);
    StepSeconds(0.4);
    // One wood is spent on the first of three pebbles, and the order stays in the queue with two
    // to go.
    EXPECT_EQ(std::pair(Owned("items/pebble"), forge->QueueItems()[0].amount), std::pair(1, 2));
    StepSeconds(2.2);
    // Two wood cover two pebbles. The third cannot be paid for, so the rest of the order is
    // dropped and does not block the queue.
    EXPECT_EQ(Message(), UI_ERROR_NOT_ENOUGH_ITEMS);
    EXPECT_TRUE(forge->QueueItems().IsEmpty());

    Give(*player, "items/wood", 2);
    order();
    ASSERT_EQ(forge->QueueItems().Count(), 1);
    // Wood is at hand this time, so distance alone ends the order.
    Move(*player, {-20, 0, 0});
    EXPECT_TRUE(forge->QueueItems().IsEmpty());
}

TEST_F(Buildings, APreviewTurnsRedWhereItCannotStand) {
    Build("wall", {2, 0, 0});
    Spawn(R"({"position": [0, 0, -3], "components": {"BoxCollider": {"isTrigger": true}, "NoConstructionArea": {}}})");
    BuildingEntity* preview = Instantiate(*Assets::Load<BuildingEntity>("entities/wall"));
    preview->SetupAsBuildMode(player);
    // Set by hand, since no pointer aims this preview at the ground.
    preview->aim.hitSurface = true;

    // Edges decide here. The standing wall covers x from 1.5 to 2.5: a preview at 3 begins at 2.5
    // and merely touches, while one at 2.5 begins at 2 and overlaps. The forbidden spot is as far
    // away as the allowed one at z 3, so the area alone turns it red.
    const std::tuple<const char*, Vector3, bool> places[] = {
        {"open ground", {-3, 0, 0}, true},       {"on the player", {}, false},
        {"touching a wall", {3, 0, 0}, true},    {"in a wall", {2.5f, 0, 0}, false},
        {"straight out of it", {0, 0, 3}, true}, {"sunk", {0, -0.5f, 3}, false},
        {"forbidden", {0, 0, -3}, false},        {"too far", {0, 0, 5.1f}, false},
    };
    for (const auto& [name, position, canBuild] : places) {
        preview->Owner().SetPosition(position);
        // Overlaps and colour are brought up to date by stepping, not by moving the preview.
        Step(3);
        EXPECT_EQ(preview->FindInChildren<Engine::SpriteView>()->color, canBuild ? Color::GREEN : Color::RED) << name;
    }
}

TEST_F(Buildings, ASocketTakesItsOwnTypeFromItsOwnCreator) {
    BuildingEntity* floor = Build("wall");
    auto* socket = floor->Owner().CreateChild("Socket")->AddComponent<BuildingArea>();
    socket->Owner().SetLocalPosition({0, 1, 0});
    socket->buildingType = "wall";
    socket->snapBuildingObject = socket->allowRotateInSocket = true;
    // Starts high above everything, so that reaching the socket can only come from snapping.
    BuildingEntity* preview = Instantiate(*Assets::Load<BuildingEntity>("entities/wall"), {0, 9, 0}, {});
    preview->SetupAsBuildMode(player);
    preview->aim = {.buildingArea = socket, .buildYRotation = 90};
    Step(3);
    // The floor stands at (2, 0, 0) and the socket one metre above it.
    EXPECT_THAT(preview->Position(), Testing::IsAt(2, 1, 0));
    EXPECT_THAT(preview->Rotation(), Testing::IsAt(0, 90, 0));
    EXPECT_TRUE(preview->CanBuild());

    // CanBuild follows the socket's type and the floor's creator without a step in between, so the
    // changes below are put to it directly.
    socket->buildingType = "roof";
    EXPECT_FALSE(preview->CanBuild());
    socket->buildingType = "wall";
    floor->SetCreatorId("Bob");
    EXPECT_FALSE(preview->CanBuild());
}

} // namespace
} // namespace Orvane
