/*
 * Plays a hosted game and checks how its client side takes in answers, notices and departures.
 * Requests go out through the handlers that GameInstance holds, while Server() lets a test send a
 * notice to the client directly. Frames have to run before an answer can be seen, so the tests
 * step between sending and looking. Results are then read from the client's events or from state
 * the whole client shares, such as the joined party and the online status.
 */
#include "network/actions/ClientBankActions.h"
#include "network/actions/ClientGuildActions.h"
#include "network/handlers/ClientInventoryHandlersExtensions.h"
#include "network/handlers/IClientBankHandlers.h"
#include "network/handlers/IClientCharacterHandlers.h"
#include "network/handlers/IClientOnlineCharacterHandlers.h"
#include "network/handlers/IServerGameMessageHandlers.h"
#include "support/GameTest.h"

namespace Orvane {
namespace {

namespace Id = GameNetworkingConsts;
using testing::ElementsAre;

class Client : public Testing::GameTest {
protected:
    IServerGameMessageHandlers& Server() { return *manager->ServerGameMessageHandlers(); }
};

TEST_F(Client, ARefusalIsAGameMessageAndThenAnEvent) {
    StartGame();
    std::vector<std::string> heard;
    ClientGenericActions::onClientReceiveGameMessage.Add([&](UITextKeys key) { heard.emplace_back(EnumName(key)); });
    ClientBankActions::onResponseDepositUserGold.Add(
        [&](const ResponseContext&, AckResponseCode code, const CodeResponse&) { heard.emplace_back(EnumName(code)); });
    // Both requests leave before any frame runs, so the answers must also keep the order of the
    // requests. A deposit of 1 is refused and is heard twice, as a game message and then as the
    // code Error; a deposit of 0 succeeds and brings no message.
    for (const int32_t gold : {1, 0}) {
        GameInstance::ClientBankHandlers->RequestDepositUserGold({.gold = gold},
                                                                 ClientBankActions::ResponseDepositUserGold);
    }
    Step(5);
    EXPECT_THAT(heard, ElementsAre("UI_ERROR_NOT_ENOUGH_GOLD_TO_DEPOSIT", "Error", "Success"));
}

TEST_F(Client, UpdatesForAnotherGuildChangeNothingButAreStillAnnounced) {
    StartGame();
    std::vector<GuildDataPtr> announced;
    ClientGuildActions::onNotifyGuildUpdated.Add(
        [&](UpdateGuildMessage::UpdateType, GuildDataPtr guild) { announced.push_back(guild); });
    const ConnectionId me = player->ConnectionId();
    // The client joins guild 1 here, so the later notices for guild 2 must leave it as it is.
    // Clearing guild 2 is announced with guild 1 still in place, and only clearing guild 1
    // announces null.
    Server().SendSetGuildData(me, 1, "Lanterns", "Alice");
    Server().SendSetGuildMessage2(me, 1, "second");
    Server().SendSetGuildScore(me, 2, 50);
    Server().SendAddGuildMember(me, 2, {.id = "Bob"});
    Server().SendClearGuildData(me, 2);
    Server().SendClearGuildData(me, 1);
    Step(3);
    // Holding the pointer keeps the guild readable after the client has let go of it.
    const GuildDataPtr guild = announced.at(0);
    EXPECT_THAT(announced, ElementsAre(guild, guild, guild, guild, guild, nullptr));
    // The score is still 0 and the one member is Alice, since the 50 points and Bob were sent for
    // guild 2.
    EXPECT_EQ(std::tuple(guild->guildMessage, guild->guildMessage2, guild->score, guild->CountMember()),
              std::tuple("", "second", 0, 1));
}

TEST_F(Client, TheJoinedGroupsDoNotSurviveTheGame) {
    StartGame(R"({"startGold": 1000})");
    Ask(Id::CreateParty);
    Ask(Id::CreateGuild, {.guildName = "Lanterns"});
    // Both must be joined first, or the check after the stop would pass without proving anything.
    ASSERT_TRUE(GameInstance::JoinedParty && GameInstance::JoinedGuild);
    manager->StopHost();
    EXPECT_FALSE(GameInstance::JoinedParty || GameInstance::JoinedGuild);
}

TEST_F(Client, OnlineStatusIsAskedSparinglyAndSortsTheMembers) {
    StartGame();
    Testing::Guest& bob = AddGuest("Bob");
    IClientOnlineCharacterHandlers& status = *GameInstance::ClientOnlineCharacterHandlers;
    // Returns what is known after three frames, whether or not the request led to a new answer.
    const auto ask = [&] {
        status.RequestOnlineCharacter("Bob");
        Step(3);
        return status.GetCharacterOfflineOffsets("Bob");
    };
    StepSeconds(1);
    EXPECT_FALSE(status.IsCharacterOnline("Bob"));
    const int32_t firstAnswer = ask();
    EXPECT_LE(firstAnswer, 1);

    PartyData party(1, false, false, "leader");
    // The member who is away is added before Bob, so Bob can come ahead of him only through his
    // online status, not through the order of adding.
    party.AddMember({.id = "away"});
    party.AddMember({.id = "Bob"});
    const auto hasId = [](const char* id) { return testing::Field(&SocialCharacterData::id, id); };
    EXPECT_THAT(party.GetSortedMembers(), ElementsAre(hasId("leader"), hasId("Bob"), hasId("away")));

    bob.client.Stop();
    StepSeconds(3.5);
    // Bob has been gone for 3.5 seconds, yet the answer is the old one: asking again this soon
    // brings nothing new.
    EXPECT_EQ(ask(), firstAnswer);
    StepSeconds(3);
    // By now 3.5 + 3 = 6.5 seconds have passed since Bob left, so a fresh answer gives at least 6.
    EXPECT_GE(ask(), 6);
    EXPECT_FALSE(status.IsCharacterOnline("Bob"));
}

TEST_F(Client, ACharacterThatLeavesDoesNotUnsubscribeItsNamesake) {
    StartGame();
    // Two characters share the name and differ in their id, so an entry found by name may belong
    // to either of them. The departure of one must not take away the entry of the other.
    const PlayerCharacterDataPtr namesake = NewCharacter("Alice");
    namesake->SetId("other");
    AddGuest({.character = namesake}).client.Stop();
    IClientCharacterHandlers& seen = *GameInstance::ClientCharacterHandlers;
    seen.SubscribePlayerCharacter(player);
    Step(3);
    EXPECT_EQ(seen.TryGetSubscribedPlayerCharacterByName("Alice"), player.Get());
    EXPECT_FALSE(seen.TryGetSubscribedPlayerCharacterById("other"));
}

TEST_F(Client, EquippingChoosesTheHandAndTheSlot) {
    AddFiles({
        {"items/dagger.json",
         R"({"type": "WeaponItem", "id": "dagger", "weaponType": {"type": "WeaponType", "id": "dagger", "equipType": "DualWieldable"}})"},
        {"items/ring.json",
         R"({"type": "ArmorItem", "id": "ring", "armorType": {"type": "ArmorType", "id": "finger", "equippableSlots": 2}})"},
        {"items/shield.json", R"({"type": "ShieldItem", "id": "shield"})"},
    });
    StartGame();
    // The request names the item by its index, and the newest item is the last one. The index is
    // therefore counted after Give, since equipping also changes what is in the bag.
    const auto equip = [&](std::string_view item) {
        Give(*player, item);
        RequestEquipItem(*GameInstance::ClientInventoryHandlers, *player, player->NonEquipItems().Count() - 1, 0, {},
                         {});
        Step(5);
    };
    // An empty hand reads as data id 0.
    const auto hands = [&] {
        return std::pair(player->GetEquipWeapons()->rightHand->dataId, player->GetEquipWeapons()->leftHand->dataId);
    };
    const int32_t dagger = DataIdOf("items/dagger");
    equip("items/sword");
    // The first dagger replaces the sword in the right hand. The second finds a dagger there that
    // can be wielded in pairs and goes to the left, where the shield then replaces it.
    equip("items/dagger");
    EXPECT_EQ(hands(), std::pair(dagger, 0));
    equip("items/dagger");
    EXPECT_EQ(hands(), std::pair(dagger, dagger));
    equip("items/shield");
    EXPECT_EQ(hands(), std::pair(dagger, DataIdOf("items/shield")));

    // The armor type has two slots, so the third ring has to take the place of one already worn:
    // two rings remain, in slots 0 and 1.
    for (int count = 0; count < 3; ++count) {
        equip("items/ring");
    }
    const auto inSlot = [](int slot) { return testing::Pointee(testing::Field(&CharacterItem::equipSlotIndex, slot)); };
    EXPECT_THAT(player->EquipItems().Elements(), testing::UnorderedElementsAre(inSlot(0), inSlot(1)));
    RequestUnEquipItem(*GameInstance::ClientInventoryHandlers, InventoryType::EquipWeaponLeft, 0, 0, -1, {}, {});
    Step(5);
    EXPECT_EQ(hands(), std::pair(dagger, 0));
}

} // namespace
} // namespace Orvane
