#pragma once

#include "engine/scene/Scenes.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Faction.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "host/Game.h"
#include "host/LanRpgNetworkManager.h"
#include "mmo/guildwar/GuildWarTypes.h"
#include "records/PlayerCharacterData.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "support/EngineTest.h"

namespace Orvane::Testing {

/// The shipped game, started the way the program starts it. A warning in the log fails the test, as an error does.
class StarterGameTest : public EngineTest {
public:
    StarterGameTest() {
        RegisterGameTypes();
        MMO::RegisterGuildWarTypes();
        MountShippedContent();
    }

    ~StarterGameTest() override {
        EXPECT_THAT(TakeWarnings(), ::testing::IsEmpty());
        ResetGame();
    }

    /// Reports every file that the loader rejects.
    static void LoadEveryAsset() {
        for (const std::string& name : Assets::Names()) {
            if (name.starts_with("constants/"))
                continue;
            try {
                Assets::Load<Asset>(name);
            } catch (const Engine::LoadError& error) {
                ADD_FAILURE() << error.what();
            }
        }
    }

    static void Launch() {
        Engine::Scenes::Load("init");
        Await("the home scene", [] { return Engine::Scenes::Current() == "home"; });
    }

    /// Launches the game, and enters it alone with a new character.
    static void Play(std::string_view className = "warrior", std::string_view mapName = "vale") {
        Launch();
        const auto* entity = Assets::Load<BasePlayerCharacterEntity>(fmt::format("entities/players/{}", className));
        const auto* map = Assets::Load<BaseMapInfo>(fmt::format("maps/{}", mapName));
        auto character = std::make_shared<PlayerCharacterData>();
        SetNewPlayerCharacterData(*character, "Tester", entity->characterDatabases.front()->DataId(),
                                  entity->EntityId(), Assets::Load<Faction>("factions/dawn")->DataId());
        character->SetId("tester");
        character->SetCurrentMapName(map->Id());
        character->SetCurrentPosition(map->startPosition);

        auto* manager = World::Find<LanRpgNetworkManager>();
        manager->selectedCharacter = character;
        manager->startType = LanRpgNetworkManager::GameStartType::SinglePlayer;
        manager->StartGame();
        AwaitArrival(mapName);
    }

    static void AwaitArrival(std::string_view mapName) {
        Await("the player",
              [&] { return Engine::Scenes::Current() == mapName && GameInstance::PlayingCharacterEntity(); });
        StepSeconds(1.5);
    }

    /// Ends the test if the condition does not come about.
    static void Await(std::string_view what, const std::function<bool()>& condition, double maxSeconds = 10) {
        if (!StepUntil(condition, maxSeconds))
            throw std::runtime_error(fmt::format("Waited in vain for {}", what));
    }

    static BasePlayerCharacterEntity& Player() { return *GameInstance::PlayingCharacterEntity(); }

    static void GoTo(Vector3 position) {
        Player().Teleport(position, Quaternion());
        StepSeconds(0.3);
    }

    /// Stands south of something, facing it.
    static void GoTo(const Component& target, float distance = 1.5f) {
        GoTo(target.Owner().Position() + Vector3(0, 0.3f, -distance));
    }

    /// Returns the item's place in the bag.
    static int Give(const BaseItem& item, int amount = 1) {
        IncreaseItems(Player(), CharacterItem::Create(item, 1, amount));
        Step();
        return IndexOfNonEquipItem(Player(), item.DataId());
    }

    /// An entity in the world that was made from this template.
    template <class T = BaseGameEntity>
    static T* FindCopyOf(const BaseGameEntity& original) {
        for (T* entity : World::FindAll<T>()) {
            if (entity->EntityId() == original.EntityId())
                return entity;
        }
        return nullptr;
    }
};

} // namespace Orvane::Testing
