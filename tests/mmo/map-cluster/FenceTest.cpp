// Once a character has been read for play by another map server, the server that held it before can store nothing of
// it: a late save from there is refused, and the store keeps what the new holder wrote.

#include "MapCluster.h"

#include "mmo/servers/map/CharacterSession.h"
#include "records/PlayerCharacterData.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane::MMO::Testing {
namespace {

PlayerCharacterDataPtr CopyOf(const BasePlayerCharacterEntity& entity) {
    auto copy = std::make_shared<PlayerCharacterData>();
    CloneTo(entity, *copy);
    return copy;
}

/// The character as the store holds it.
PlayerCharacterDataPtr StoredCharacter(MapCluster& cluster, const MapCluster::Account& account) {
    const auto stored = cluster.Stored(cluster.localDatabase->ReadCharacterAsync(
        {.UserId = account.login.userId, .CharacterId = account.character->Id()}));
    EXPECT_TRUE(stored.IsDone() && stored.Response.CharacterData);
    return stored.IsDone() ? stored.Response.CharacterData : nullptr;
}

/// The gold that a late save adds, which the store must not come to hold.
constexpr int32_t LATE_GOLD = 777;

/// Ada playing on the vale, served here beside the hollow's server, and what the vale would store of her a moment
/// later, had the save been held up on its way.
struct LateSave {
    MapNetworkManager* vale = nullptr;
    BasePlayerCharacterEntity* entity = nullptr;
    PlayerCharacterDataPtr character;
    /// The hold and number that the vale would send it under.
    CharacterFence fence;
};

void PlayOnTheValeWithALateSave(MapCluster& cluster, MapCluster::Account& ada, LateSave& late) {
    cluster.StartAll("hollow");
    late.vale = cluster.ServeMapHere(CentralFixture::MapIdOf("vale"));
    cluster.Open(ada, "ada");
    late.entity = MapCluster::EntityOf(*late.vale, ada);
    ASSERT_TRUE(late.entity);
    CharacterSession* session = late.vale->Sessions().OfCharacter(ada.character->Id());
    ASSERT_TRUE(session && session->HasFence());
    late.character = CopyOf(*late.entity);
    late.character->SetGold(late.character->Gold() + LATE_GOLD);
    late.fence = session->NextFence();
}

TEST_F(MapCluster, ASaveLateFromTheMapThatACharacterLeftIsRefusedAndTheStoreKeepsWhatTheNewMapWrote) {
    Account ada;
    LateSave late;
    ASSERT_NO_FATAL_FAILURE(PlayOnTheValeWithALateSave(*this, ada, late));

    MapVisit there;
    WarpAway(*late.vale, ada, "hollow", there);
    ASSERT_FALSE(HasFatalFailure());
    // The new map's own saves of the character go through: the store holds it on the new map.
    ASSERT_TRUE(Eventually([&] {
        there.Pump();
        const PlayerCharacterDataPtr stored = StoredCharacter(*this, ada);
        return stored && stored->CurrentMapName() == CentralFixture::MapIdOf("hollow");
    }));
    // Under the old hold with the number it had, and with a later one too.
    for (const int64_t seq : {late.fence.Seq, late.fence.Seq + 100}) {
        const auto written =
            Stored(localDatabase->UpdateCharacterAsync({.CharacterData = late.character,
                                                        .Fence = {.Epoch = late.fence.Epoch, .Seq = seq},
                                                        .OpId = OperationId::Make()}));
        EXPECT_TRUE(written.IsRefused()) << seq;
    }
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Cannot UpdateCharacterAsync status: Error"),
                                                   testing::HasSubstr("Cannot UpdateCharacterAsync status: Error")));

    const PlayerCharacterDataPtr stored = StoredCharacter(*this, ada);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->CurrentMapName(), CentralFixture::MapIdOf("hollow"));
    EXPECT_EQ(stored->Gold(), late.character->Gold() - LATE_GOLD);
    EXPECT_EQ(ServerLog().find("another server holds"), std::string::npos);
    there.Leave();
}

TEST_F(MapCluster, ACharacterThatWarpsIsHeldByItsNewMapFromItsPlayersEntryAndPlaysThereOnceReady) {
    Account ada;
    LateSave late;
    ASSERT_NO_FATAL_FAILURE(PlayOnTheValeWithALateSave(*this, ada, late));
    // Far ahead of the warp's own save: only a hold taken by another server refuses it.
    late.fence.Seq += 1000;
    ASSERT_TRUE(AwaitServed(*late.vale, "hollow"));
    late.vale->WarpCharacter(late.entity, CentralFixture::MapIdOf("hollow"), {2, 0, 2}, false, {});
    ASSERT_TRUE(ada.visit.AwaitWarp());
    ada.visit.Leave();

    // The player enters the new map and has not yet said that it is ready.
    MapVisit there;
    ASSERT_TRUE(there.client.Start(ada.visit.warp->networkAddress, static_cast<uint16_t>(ada.visit.warp->networkPort)));
    ASSERT_TRUE(there.PumpUntil([&] { return there.client.IsConnected(); }));
    const auto writeLogin = [login = ada.Login()](Engine::WireWriter& writer) { writer.Record(login); };
    std::optional<Engine::EnterGameResponse> scene;
    there.client.SendRequest(
        Engine::NetGameManager::ENTER_GAME, {},
        [&](const Engine::ResponseContext&, AckResponseCode code, const Engine::EnterGameResponse& response) {
            if (code == AckResponseCode::Success)
                scene = response;
        },
        {.extra = writeLogin});
    ASSERT_TRUE(there.PumpUntil([&] { return scene.has_value(); }));
    const auto written = Stored(localDatabase->UpdateCharacterAsync(
        {.CharacterData = late.character, .Fence = late.fence, .OpId = OperationId::Make()}));
    EXPECT_TRUE(written.IsRefused());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Cannot UpdateCharacterAsync status: Error")));

    // Its readiness takes the character as it was read at the entry.
    std::optional<AckResponseCode> ready;
    there.client.SendRequest(
        Engine::NetGameManager::CLIENT_READY, {.sceneNumber = scene->sceneNumber},
        [&](const Engine::ResponseContext&, AckResponseCode code, const Engine::EmptyMessage&) { ready = code; },
        {.extra = writeLogin});
    ASSERT_TRUE(there.PumpUntil([&] { return ready.has_value(); }));
    EXPECT_EQ(*ready, AckResponseCode::Success);
    const PlayerCharacterDataPtr stored = StoredCharacter(*this, ada);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->CurrentMapName(), CentralFixture::MapIdOf("hollow"));
    EXPECT_EQ(stored->Gold(), late.character->Gold() - LATE_GOLD);
    there.Leave();
}

TEST_F(MapCluster, AMapServerWhoseCharacterAnotherServerTookStopsWritingItAndPutsItsPlayerOut) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    Account ada;
    Open(ada, "ada");
    BasePlayerCharacterEntity* entity = EntityOf(*vale, ada);
    ASSERT_TRUE(entity);
    entity->SetGold(entity->Gold() + 50);
    std::vector<std::string> said;
    const Engine::Log::Listener listener([&](const Engine::Log::Entry& entry) {
        if (entry.message.find("another server") != std::string::npos)
            said.push_back(entry.message);
    });

    // Another server reads the character for play and stores it as it has it.
    const auto taken = Stored(localDatabase->ReadCharacterAsync(
        {.UserId = ada.login.userId, .CharacterId = ada.character->Id(), .ForPlay = {.IsForPlay = true}}));
    ASSERT_TRUE(taken.IsDone() && taken.Response.CharacterData);
    ASSERT_FALSE(taken.Response.Fence.IsNone());
    const PlayerCharacterDataPtr theirs = taken.Response.CharacterData;
    theirs->SetGold(4242);
    const auto written =
        Stored(localDatabase->UpdateCharacterAsync({.CharacterData = theirs,
                                                    .Fence = {.Epoch = taken.Response.Fence.Epoch, .Seq = 1},
                                                    .OpId = OperationId::Make()}));
    ASSERT_TRUE(written.IsDone());

    // The map's next autosave is refused: the character leaves the map unsaved, and its player is put out.
    EXPECT_TRUE(ada.visit.AwaitKick());
    EXPECT_EQ(ada.visit.kickedFor, UITextKeys::UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER);
    EXPECT_TRUE(Eventually([&] { return !vale->Sessions().OfCharacter(ada.character->Id()); }));
    EXPECT_FALSE(EntityOf(*vale, ada));
    EXPECT_THAT(said, testing::Contains(testing::HasSubstr("is held by another server now: it leaves map")));
    // The database client's line for the refusal of the autosave, with the summons' buffs or without.
    EXPECT_THAT(TakeErrors(),
                testing::Each(testing::AnyOf(testing::HasSubstr("Cannot SaveCharacterAsync status: Error"),
                                             testing::HasSubstr("Cannot UpdateCharacterAsync status: Error"))));
    // Nor does anything of it come later from there: this sits out more than one of its autosaves, two seconds
    // apart, in which a write from there would come.
    WaitReally(3);
    const PlayerCharacterDataPtr stored = StoredCharacter(*this, ada);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Gold(), 4242);
}

} // namespace
} // namespace Orvane::MMO::Testing
