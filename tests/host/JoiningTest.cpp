/*
 * Follows characters into a host, out of it and across maps: who is admitted, what the host keeps
 * of the data they bring, and what is saved and restored. Many tests let the game start fully and
 * then add guests; others call LoadGame and StartWithoutWaiting themselves, to set options before
 * the start or to catch a join while the map is not ready. Storage is read from the host's own
 * records, so that a refused or abandoned join can be seen to have left nothing there.
 */
#include "gamedata/maps/BaseMapInfo.h"
#include "gamedata/settings/NetworkSetting.h"
#include "host/HostTest.h"
#include "host/saves/BaseGameSaveSystem.h"
#include "network/handlers/IServerUserHandlers.h"
#include "network/messages/UpdateGuildMessage.h"
#include "network/messages/UpdatePartyMessage.h"
#include "records/rules/CharacterDataExtensions.h"
#include "support/NetTest.h"
#include "support/ServerProcess.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/buildings/StorageEntity.h"

namespace Orvane {
namespace {

class Joining : public HostTest {
protected:
    static JoinData WithPebbles(const std::string& name, int32_t amount) {
        return {.character = NewCharacter(name),
                .storageItems = {CharacterItem::Create(DataIdOf("items/pebble"), 1, amount)}};
    }

    // Reads the first entry only, which is enough for the single stack the tests store; an empty
    // storage counts as 0.
    int32_t StoredAmount(const StorageId& storageId) {
        const auto items = manager->ServerStorageHandlers()->GetStorageItems(storageId);
        return items.empty() ? 0 : items[0]->amount;
    }

    void StartWithoutWaiting() {
        manager->selectedCharacter = NewCharacter("Alice");
        manager->startType = LanRpgNetworkManager::GameStartType::SinglePlayer;
        ASSERT_TRUE(manager->StartGame());
    }

    static PlayerCharacterDataPtr Saved() { return LanRpgNetworkManager::SaveSystem().LoadCharacters().at(0); }

    /// Cid, with a pebble in his storage, joins a host whose map is not ready yet, so that the host holds his join.
    Guest& EarlyCid() {
        LoadGame();
        manager->developerLog = true;
        StartWithoutWaiting();
        // Built by hand so that the wait ends with the host's answer and not with the guest's
        // entity.
        Guest& early = *World::Create()->AddComponent<Guest>();
        early.Join(manager, WithPebbles("Cid", 1));
        EXPECT_TRUE(StepUntil([&] { return early.admission.has_value(); }));
        EXPECT_FALSE(manager->IsReadyToInstantiatePlayers());
        return early;
    }
};

TEST_F(Joining, AJoinThatWaitsForTheMapKeepsItsStorageAndIsDroppedIfItLeaves) {
    std::vector<std::string> notes;
    // Registered before the join, so that the note about holding it is caught.
    const Log::Listener listener([&](const Log::Entry& entry) {
        if (entry.tag == "LanRpgNetworkManager" && entry.level == Log::Level::Info)
            notes.push_back(entry.message);
    });
    Guest& cid = EarlyCid();
    ASSERT_THAT(notes, testing::Contains("Not ready to deserializing client ready extra"));
    cid.client.Stop();
    EXPECT_TRUE(AddGuest(WithPebbles("Bob", 4)).entity);
    EXPECT_EQ(StoredAmount({StorageType::Player, "Bob"}), 4);
    // These are Alice and Bob: Cid left while his join was held and must not be let in later.
    EXPECT_EQ(manager->ServerUserHandlers()->PlayerCharactersCount(), 2);
    // Once the map is ready a join is let in at once.
    EXPECT_TRUE(AddGuest("Dan").entity);
    EXPECT_EQ(notes.back(), "Deserializing client ready extra");
}

TEST_F(Joining, AJoinThatWaitsIsForgottenWhenTheHostStops) {
    EarlyCid();
    manager->StopHost();
    Step(5);

    // The next game numbers its connections afresh.
    StartGame();
    const Guest& bob = AddGuest("Bob");
    ASSERT_TRUE(bob.entity);
    // A leftover join could be taken for that of a guest with the same connection number; Bob must
    // get his own character, and Cid's storage must not appear.
    EXPECT_EQ(bob.entity->Id(), "Bob");
    EXPECT_EQ(StoredAmount({StorageType::Player, "Cid"}), 0);
    EXPECT_EQ(manager->ServerUserHandlers()->PlayerCharactersCount(), 2);
}

TEST_F(Joining, ACharacterThatIsPlayingOrUnknownIsRefusedBeforeAnythingChanges) {
    StartGame();
    AddGuest(WithPebbles("Bob", 4));
    JoinData unknown = WithPebbles("Cid", 9);
    unknown.character->SetEntityId(5);
    // In turn: a guest who is playing, the host's own player, an empty id, and an entity id that
    // matches nothing. The 9 pebbles differ from the 4 Bob stored, so a 9 would show that a
    // refused join had changed a storage.
    for (const JoinData& data : {WithPebbles("Bob", 9), WithPebbles("Alice", 9), WithPebbles("", 9), unknown}) {
        const Guest& impostor = AddGuest(data);
        EXPECT_EQ(impostor.admission, AckResponseCode::Error);
        EXPECT_NE(StoredAmount({StorageType::Player, data.character->Id()}), 9);
    }
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Cannot find player character with entity Id: 5"));
    EXPECT_EQ(manager->ServerUserHandlers()->PlayerCharactersCount(), 2);
}

TEST_F(Joining, MembershipComesFromTheHostAndAReturningMemberGetsTheWholeRecords) {
    StartGame();
    Guest& bob = AddGuest("Bob");
    FormGroups({&bob});
    bob.client.Stop();
    Step(3);

    // The character brings claims of its own; the host drops them and the user id becomes the
    // character's own id.
    const PlayerCharacterDataPtr stranger = NewCharacter("Eve");
    stranger->SetPartyId(1);
    stranger->SetGuildId(1);
    stranger->SetUserId("Alice");
    const Guest& eve = AddGuest({.character = stranger});
    EXPECT_EQ(std::tuple(eve.entity->PartyId(), eve.entity->GuildId(), eve.entity->UserId()), std::tuple(0, 0, "Eve"));

    // This fresh Bob carries no membership, so party, guild and role come from what the host
    // remembered.
    Guest& again = AddGuest("Bob");
    EXPECT_EQ(std::tuple(again.entity->PartyId(), again.entity->GuildId(), again.entity->GuildRole()),
              std::tuple(1, 1, 5));
    EXPECT_EQ(again.Take<UpdatePartyMessage>(Id::UpdateParty).at(0).characterId, "Alice");
    EXPECT_EQ(again.Take<UpdateGuildMessage>(Id::UpdateGuild).at(0).guildName, "Lanterns");
}

TEST_F(Joining, OnlyTheHostsOwnConnectionIsAGameMasterWhenSoConfigured) {
    LoadGame();
    // Set between loading and starting, so that it holds before the first character is let in.
    manager->enableGmCommands = LanRpgNetworkManager::EnableGmCommandType::HostOnly;
    StartWithoutWaiting();
    const Guest& bob = AddGuest("Bob");
    AwaitPlayer();
    EXPECT_EQ(std::pair(player->UserLevel(), bob.entity->UserLevel()), std::pair(uint8_t{1}, uint8_t{0}));
}

TEST_F(Joining, ACharacterFromElsewhereArrivesAtTheStartAndADeadOneStaysDead) {
    StartGame();
    // The host is on field: a position saved there is kept, one saved on cave is not, and a NaN
    // position is replaced by the start at 0.
    const struct {
        std::string map;
        Vector3 saved;
        float x;
    } cases[] = {{"field", {7, 0, 0}, 7}, {"cave", {7, 0, 0}, 0}, {"field", {NAN, 0, 0}, 0}};
    for (const auto& [map, saved, x] : cases) {
        const PlayerCharacterDataPtr character = NewCharacter("Bob");
        character->SetCurrentMapName(map);
        character->SetCurrentPosition(saved);
        character->SetCurrentHp(0);
        Guest& bob = AddGuest({.character = character});
        EXPECT_NEAR(bob.entity->Owner().Position().x, x, 0.7f) << map;
        EXPECT_TRUE(bob.entity->IsDead());
        // The next case is Bob again, who would be refused while this one is still playing.
        bob.client.Stop();
        Step(3);
    }
}

TEST_F(Joining, TheGameSavesByItselfEvenWhilePausedAndWhenItStops) {
    StartGame();
    Time::SetScale(0);
    player->SetGold(12);
    // At a time scale of 0 the save has to run on unscaled time.
    StepSeconds(2.1);
    EXPECT_EQ(Saved()->Gold(), 12);
    player->SetGold(13);
    // No step lies between setting 13 and stopping, so only the stop can have saved it.
    manager->StopHost();
    EXPECT_EQ(Saved()->Gold(), 13);
}

TEST_F(Joining, TheHostsWarpChangesTheMapAndEachMapKeepsItsBuildings) {
    AddFiles({{"entities/chest.json", R"({"components": {"NetIdentity": {}, "StorageEntity": {"maxHp": 10}}})"},
              {"items/chest.json", R"({"type": "BuildingItem", "id": "chest", "buildingEntity": "entities/chest"})"}});
    StartGame();
    BuildingSaveData chest;
    chest.SetId("box");
    chest.SetCurrentHp(10);
    chest.SetPosition({5, 0, 5});
    chest.SetEntityId(Assets::Load<StorageEntity>("entities/chest")->EntityId());
    ASSERT_TRUE(manager->CreateBuildingEntity(chest, true));
    manager->ServerStorageHandlers()->SetStorageItems({StorageType::Building, "box"}, WithPebbles("", 6).storageItems);

    // A guest's warp, and one to an unknown map, must not change the host's map; a warp within the
    // map just moves the player.
    manager->WarpCharacter(AddGuest("Bob").entity, "cave", {}, false, {});
    manager->WarpCharacter(player, "nowhere", {}, false, {});
    manager->WarpCharacter(player, "field", {9, 0, 0}, false, {});
    Step(3);
    EXPECT_NEAR(player->Owner().Position().x, 9, 0.01f);

    manager->autoSaveDuration = 0;
    manager->WarpCharacter(player, "cave", {3, 0, 4}, true, {0, 90, 0});
    // Saved before the new map is ready: the save must already name the target, not the place just
    // left.
    manager->Save();
    EXPECT_EQ(std::pair(Saved()->CurrentMapName(), Saved()->CurrentPosition()),
              std::pair(std::string("cave"), Vector3(3, 0, 4)));
    AwaitPlayer();
    EXPECT_EQ(Engine::Scenes::Current(), "cave");
    EXPECT_NEAR(player->Owner().Position().z, 4, 0.01f);
    EXPECT_NEAR(player->Owner().EulerAngles().y, 90, 0.5f);
    EXPECT_FALSE(World::Find<StorageEntity>());

    manager->StopHost();
    Step(5);
    // The saved character is on cave, so the chest is looked for after the warp back to field,
    // where it must have its old position and its 6 pebbles.
    Play(Saved());
    manager->WarpCharacter(player, "field", {}, false, {});
    AwaitPlayer();
    ASSERT_TRUE(World::Find<StorageEntity>());
    EXPECT_EQ(World::Find<StorageEntity>()->Owner().Position(), Vector3(5, 0, 5));
    EXPECT_EQ(StoredAmount({StorageType::Building, "box"}), 6);
}

TEST_F(Joining, AHostAnnouncesItsCharacterUntilItStops) {
    LoadGame();
    // Port 0 lets the system pick a free one, so the test does not depend on a fixed port.
    game->GetNetworkSetting()->networkPort = 0;
    manager->CacheDiscovery()->port = Testing::ServerProcess::FreePort();
    manager->selectedCharacter = NewCharacter("Alice");
    manager->startType = LanRpgNetworkManager::GameStartType::Host;
    ASSERT_TRUE(manager->StartGame());
    std::string answer;
    manager->CacheDiscovery()->onAnswer.Add([&](const Engine::NetAddress&, const std::string& text) { answer = text; });
    manager->CacheDiscovery()->StartSearching();
    ASSERT_TRUE(Testing::Eventually([&] { return !answer.empty(); }));
    EXPECT_EQ(answer, R"({"id":"Alice","characterName":"Alice","level":1})");
    EXPECT_EQ(DiscoveryData::FromJson(answer), (DiscoveryData{"Alice", "Alice", 1}));
    // Empty text, a list, missing fields and a field of the wrong type must all give no data.
    for (const char* text : {"", "[]", "{}", R"({"id": 1})"}) {
        EXPECT_FALSE(DiscoveryData::FromJson(text)) << text;
    }
    manager->StopHost();
    EXPECT_FALSE(manager->CacheDiscovery()->IsAnswering());
}

} // namespace
} // namespace Orvane
