/*
 * Sets up a game for the tests of player controllers and gives them helpers to spawn, equip, aim
 * and measure. The constructor registers the UI types and content before anything is spawned. A
 * test then calls PlayWith, which starts the game with one controller; the helpers after it work
 * on the running game through the controller singleton, the main camera and the inherited player
 * and manager. Helpers that change the world step a few frames before they return.
 */
#pragma once

#include "control/BasePlayerCharacterController.h"
#include "engine/EngineTypes.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "support/GameTest.h"
#include "support/PhysicsTest.h"
#include "support/UiDriver.h"
#include "ui/UITypes.h"
#include "world/buildings/BuildingEntity.h"

namespace Orvane::Testing {

using Engine::KeyCode;

/// The shipped controllers, cameras and key bindings, playing a real offline host on flat ground without a HUD.
class ControlTest : public GameTest, public UiDriver {
protected:
    ControlTest() {
        RegisterUITypes();
        MountShippedControls();
        AddFiles({
            {"monsters/dummy.json",
             R"({"type": "MonsterCharacter", "id": "dummy", "stats": {"baseStats": {"hp": 25}}})"},
            {"entities/dummy.json", R"({"components": {
                "CapsuleCollider": {"center": [0, 1, 0], "isTrigger": true}, "NavMeshEntityMovement": {},
                "CharacterModel2D": {}, "MonsterCharacterEntity": {"characterDatabase": "monsters/dummy"}}})"},
            {"entities/crate.json", R"({"components": {
                "BoxCollider": {"center": [0, 0.6, 0]}, "BuildingMaterial": {},
                "BuildingEntity": {"canBuildOnAnySurface": true, "buildDistance": 8}}})"},
            {"items/crate.json", R"({"type": "BuildingItem", "id": "crate", "buildingEntity": "entities/crate"})"},
        });
    }

    ~ControlTest() override {
        Engine::ResetEngine();
        ResetUI();
    }

    void PlayWith(std::string_view controller) {
        Spawn(R"({"template": "input/keys"})");
        CreateEventSystem();
        // The doubled braces are escapes for fmt, so the single pair in quotes is where the
        // controller's path goes.
        StartGame(fmt::format(R"({{"defaultControllerPrefab": "{}", "conversationDistance": 3}})", controller));
        Step(5);
    }

    static BasePlayerCharacterController& Controller() { return *Ref(BasePlayerCharacterController::Singleton()); }
    static SceneObject& View() { return Engine::Camera::Main()->Owner(); }
    static Vector2 OnScreen(Vector3 point) { return Engine::Camera::Main()->WorldToScreenPoint(point); }
    Vector3 Position() const { return player->Owner().Position(); }

    template <class Entity>
    Ref<Entity> SpawnEntity(std::string_view name, Vector3 position) {
        Entity* entity = manager->Objects().Take(*Assets::Load<Entity>(name), position);
        manager->Objects().Spawn(*entity);
        Step(3);
        return entity;
    }

    Ref<BaseMonsterCharacterEntity> SpawnDummy(Vector3 position) {
        return SpawnEntity<BaseMonsterCharacterEntity>("entities/dummy", position);
    }

    // The item is given by its path but used by its id, so both must match: "gun" is the file
    // items/gun and the id "gun". The wait ends on anything in the right hand, so that hand should
    // be empty beforehand.
    void Equip(std::string_view item) {
        Give(*player, fmt::format("items/{}", item));
        Controller().UseHotkey(HotkeyType::Item, std::string(item), {});
        ASSERT_TRUE(StepUntil([&] { return NotEmptySlot(player->GetEquipWeapons()->rightHand); }));
        Step(3);
    }

    /// One frame of aiming a building item's hotkey.
    static Vector3 AimCrate(Vector2 aimAxes = {}) {
        // The position returned is the one from before the two frames pass. A caller that wants
        // the aim after they have taken effect calls this twice.
        const Vector3 position =
            Controller().UpdateBuildAim(aimAxes, Assets::Load<BuildingEntity>("entities/crate")).position;
        Step(2);
        return position;
    }

    /// Runs forward for a second at each of 30, 60 and 144 frames a second. Every frame the character must go as far
    /// as its speed takes it in that time, and the camera must keep its place behind it.
    void ExpectSmoothRunAtAnyFrameRate() {
        Hold(KeyCode::W);
        // Gets the character up to full speed, since the first measured frame must already cover
        // the whole distance.
        Step(10);
        for (const int framesPerSecond : {30, 60, 144}) {
            SCOPED_TRACE(framesPerSecond);
            const Vector3 cameraOffset = View().Position() - Position();
            for (int frame = 0; frame < framesPerSecond; ++frame) {
                const Vector3 before = Position();
                Step(1, 1.0 / framesPerSecond);
                // At 5 units a second a frame must cover 0.167 units at 30 frames a second and
                // 0.035 at 144, straight along Z.
                ASSERT_THAT(Position() - before, IsAt(0, 0, 5.0f / framesPerSecond));
                ASSERT_THAT(View().Position() - Position(), IsNear(cameraOffset, 1e-3f));
            }
        }
    }

    static std::vector<BuildingEntity*> StandingBuildings() {
        std::vector<BuildingEntity*> buildings = World::FindAll<BuildingEntity>();
        // A building still being aimed is in build mode and does not count as placed.
        std::erase_if(buildings, [](const BuildingEntity* building) { return building->IsBuildMode(); });
        return buildings;
    }

private:
    /// The rest of the shipped game would be registered along with these.
    static void MountShippedControls();
};

} // namespace Orvane::Testing
