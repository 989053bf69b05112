/*
 * Runs a host with several clients in one process and checks what its social requests answer and
 * change. A test sends a request as the host's player or as a guest, reads the response code, then
 * compares the server's guilds, parties and entities with what the clients were told. Before each
 * test the fixture starts a game and puts Alice and Bob in party 1 and guild 1, so ids and
 * membership can be written as plain numbers. Messages travel in engine steps, so a test has to
 * step the game before it looks for them, and taking messages empties the guest's queue.
 */
#include "gamedata/settings/BaseGMCommands.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "host/HostTest.h"
#include "host/saves/BaseGameSaveSystem.h"
#include "host/saves/SaveFiles.h"
#include "host/social/DefaultServerChatHandlers.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/IServerPartyHandlers.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "network/messages/Notices.h"
#include "network/messages/UpdateSocialMemberMessage.h"
#include "network/social/Invitations.h"

namespace Orvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Alice leads a party and a guild with Bob in them. Cid is in neither, and far away.
class Social : public HostTest {
protected:
    // The skill files must be there before StartGame so that the game can load them. Cid's
    // position is set on his character data before he joins, so he is out of earshot from the
    // start. FormGroups comes last because it needs Bob connected.
    void SetUp() override {
        AddFiles(
            {{"skills/room.json", R"({"type": "GuildSkill", "id": "room", "increaseMaxMember": {"baseAmount": 3}})"},
             {"skills/rally.json", R"({"type": "GuildSkill", "id": "rally", "skillType": "Active",
                "coolDownDuration": 60, "buff": {"duration": 30}})"}});
        StartGame();
        manager->enableGmCommands = LanRpgNetworkManager::EnableGmCommandType::HostOnly;
        bob = &AddGuest("Bob");
        const PlayerCharacterDataPtr distant = NewCharacter("Cid");
        distant->SetCurrentPosition({30, 0, 0});
        cid = &AddGuest({.character = distant});
        FormGroups({bob});
    }

    // A line without a sender name gets the guest's own, and a name given by the test is left
    // alone, so a test can also speak under a false one. The four steps carry the line to the
    // server and its copies back to the listeners.
    static void Say(Guest& guest, ChatMessage line) {
        line.senderName = line.senderName.empty() ? guest.entity->CharacterName() : line.senderName;
        guest.client.Send({}, Id::Chat, line);
        Step(4);
    }

    // Takes the lines out of the queue, so a second call returns just what came after the first.
    static std::vector<ChatMessage> Heard(Guest* guest) { return guest->Take<ChatMessage>(Id::Chat); }
    // Looks the guild up anew at each call, so it also finds the guild loaded by a restarted host.
    // The result of TryGetGuild is dereferenced unchecked: don't call this once guild 1 is
    // disbanded.
    GuildData& Guild() { return *manager->ServerGuildHandlers()->TryGetGuild(1); }

    // Both are set in SetUp and belong to that session. After StopHost a test has to add new
    // guests.
    Guest* bob = nullptr;
    Guest* cid = nullptr;
};

// Requests without a guest come from Alice, the party's leader. Most refusals leave the party as
// it was, so the cases can share one game, but the last two depend on their place: Cid must be
// without an invitation when he first tries to accept one.
TEST_F(Social, PartyRequestsAreRefusedForTheFirstReasonThatHolds) {
    EXPECT_EQ(Code(Id::CreateParty), UI_ERROR_JOINED_ANOTHER_PARTY);
    EXPECT_EQ(Code(*cid, Id::LeaveParty), UI_ERROR_NOT_JOINED_PARTY);
    EXPECT_EQ(Code(*bob, Id::ChangePartySetting), UI_ERROR_NOT_PARTY_LEADER);
    EXPECT_EQ(Code(Id::ChangePartyLeader, {.memberId = "Alice"}), UI_ERROR_ALREADY_IS_PARTY_LEADER);
    EXPECT_EQ(Code(Id::ChangePartyLeader, {.memberId = "Cid"}), UI_ERROR_CHARACTER_NOT_JOINED_PARTY);
    EXPECT_EQ(Code(Id::SendPartyInvitation, {.inviteeId = "nobody"}), UI_ERROR_CHARACTER_NOT_FOUND);
    EXPECT_EQ(Code(Id::SendPartyInvitation, {.inviteeId = "Bob"}), UI_ERROR_CHARACTER_JOINED_ANOTHER_PARTY);
    EXPECT_EQ(Code(*bob, Id::SendPartyInvitation, {.inviteeId = "Alice"}), UI_ERROR_CANNOT_SEND_PARTY_INVITATION);
    // Party 2 doesn't exist, so the missing party is reported. Party 1 does, and there the missing
    // invitation is the reason.
    EXPECT_EQ(Code(*cid, Id::AcceptPartyInvitation, {.partyId = 2}), UI_ERROR_PARTY_NOT_FOUND);
    EXPECT_EQ(Code(*cid, Id::AcceptPartyInvitation, {.partyId = 1}), UI_ERROR_PARTY_INVITATION_NOT_FOUND);
    // Bob doesn't lead, yet aiming at the leader gives a reason of its own. Aiming at himself
    // gives the general one.
    EXPECT_EQ(Code(*bob, Id::KickMemberFromParty, {.memberId = "Alice"}), UI_ERROR_CANNOT_KICK_PARTY_LEADER);
    EXPECT_EQ(Code(*bob, Id::KickMemberFromParty, {.memberId = "Bob"}), UI_ERROR_CANNOT_KICK_PARTY_MEMBER);
    // Alice and Bob already fill a party of two. The invitation still goes out, as the limit that
    // stops Cid shows up when he accepts.
    game->GetSocialSystemSetting()->maxPartyMember = 2;
    EXPECT_EQ(Code(Id::SendPartyInvitation, {.inviteeId = "Cid"}), NONE);
    EXPECT_EQ(Code(*cid, Id::AcceptPartyInvitation, {.partyId = 1}), UI_ERROR_PARTY_MEMBER_REACHED_LIMIT);
}

// The order of the checks shows where several reasons hold at once. Cid has 999 gold, one less
// than the 1000 that founds a guild in the tests below, yet a bad name is reported before the
// missing gold.
TEST_F(Social, GuildRequestsAreRefusedForTheFirstReasonThatHolds) {
    cid->entity->SetGold(999);
    // One character, but two bytes in UTF-8, so a minimum of two measured in bytes would let it
    // pass.
    EXPECT_EQ(Code(*cid, Id::CreateGuild, {.guildName = "é"}), UI_ERROR_GUILD_NAME_TOO_SHORT);
    EXPECT_EQ(Code(*cid, Id::CreateGuild, {.guildName = std::string(17, 'x')}), UI_ERROR_GUILD_NAME_TOO_LONG);
    EXPECT_EQ(Code(*cid, Id::CreateGuild, {.guildName = "Moths"}), UI_ERROR_NOT_ENOUGH_CURRENCY_AMOUNTS);
    // Bob has been given no gold either, but his membership is the reason he hears.
    EXPECT_EQ(Code(*bob, Id::CreateGuild, {.guildName = "Moths"}), UI_ERROR_JOINED_ANOTHER_GUILD);
    EXPECT_EQ(Code(*cid, Id::ChangeGuildOptions), UI_ERROR_NOT_JOINED_GUILD);
    EXPECT_EQ(Code(*bob, Id::ChangeGuildMessage), UI_ERROR_NOT_GUILD_LEADER);
    EXPECT_EQ(Code(Id::ChangeGuildMessage2, {.message = std::string(141, 'x')}), UI_ERROR_GUILD_MESSAGE_TOO_LONG);
    // Role 6 doesn't exist, while 5 does and fails on its empty name. Roles count from 0, the
    // leader's, up to 5.
    EXPECT_EQ(Code(Id::ChangeGuildRole, {.guildRole = 6}), UI_ERROR_GUILD_ROLE_NOT_AVAILABLE);
    EXPECT_EQ(Code(Id::ChangeGuildRole, {.guildRole = 5}), UI_ERROR_GUILD_ROLE_NAME_TOO_SHORT);
    EXPECT_EQ(Code(Id::ChangeMemberGuildRole, {.memberId = "Alice"}), UI_ERROR_CANNOT_CHANGE_GUILD_LEADER_ROLE);
    // Unlike a party, a guild that doesn't exist is reported as a missing invitation.
    EXPECT_EQ(Code(*cid, Id::AcceptGuildInvitation, {.guildId = 2}), UI_ERROR_GUILD_INVITATION_NOT_FOUND);
    // Cid is in no guild and names no skill, and the unknown skill is reported first.
    EXPECT_EQ(Code(*cid, Id::IncreaseGuildSkillLevel), UI_ERROR_INVALID_GUILD_SKILL_DATA);
    EXPECT_EQ(Code(Id::IncreaseGuildSkillLevel, {.dataId = DataIdOf("skills/room")}),
              UI_ERROR_NOT_ENOUGH_GUILD_SKILL_POINT);
    EXPECT_EQ(Code(Id::GetGuildInfo, {.guildId = 2}), UI_ERROR_GUILD_NOT_FOUND);
    EXPECT_EQ(Ask(Id::FindGuilds).code, AckResponseCode::Unimplemented);
    // Nothing above may have cost gold: Alice still has none and Cid keeps his 999.
    EXPECT_EQ(std::pair(player->Gold(), cid->entity->Gold()), std::pair(0, 999));
}

// Both invitations are sent at nearly the same time. One is declined after nine seconds of game
// time and the other is left to run out at ten.
TEST_F(Social, AnInvitationReachesItsInviteeAndLastsTenSecondsOfGameTime) {
    Ask(Id::SendGuildInvitation, {.inviteeId = "Cid"});
    Ask(Id::SendPartyInvitation, {.inviteeId = "Cid"});
    EXPECT_EQ(cid->Take<GuildInvitationData>(Id::NotifyGuildInvitation).at(0).guildName, "Lanterns");
    // At scale 0 the game's clock stands still, so these eleven seconds don't count towards the
    // ten.
    Time::SetScale(0);
    StepSeconds(11);
    Time::SetScale(1);
    StepSeconds(9);
    // Alice sent the invitation, but the notice of the refusal goes to Bob, whom the request names
    // as inviter. Declining also uses the invitation up, so accepting it afterwards fails.
    EXPECT_EQ(Code(*cid, Id::DeclinePartyInvitation, {.partyId = 1, .inviterId = "Bob"}), UI_PARTY_INVITATION_DECLINED);
    EXPECT_EQ(bob->Take<GameMessage>(Id::GameMessage).at(0).message, UI_PARTY_INVITATION_DECLINED);
    EXPECT_EQ(Code(*cid, Id::AcceptPartyInvitation, {.partyId = 1}), UI_ERROR_PARTY_INVITATION_NOT_FOUND);
    // Nine seconds and one more make ten, and the guild invitation is gone.
    StepSeconds(1);
    EXPECT_EQ(Code(*cid, Id::AcceptGuildInvitation, {.guildId = 1}), UI_ERROR_GUILD_INVITATION_NOT_FOUND);
}

// Makes changes through many different requests and then compares the client's whole guild with
// the server's, so a change that is not passed on shows up whatever field it touches.
TEST_F(Social, TheClientsCopyOfTheGuildFollowsEveryChange) {
    // One level costs 100 here. The 130 gained give level 2 with 30 left over and a skill point,
    // which the request for the room skill spends again.
    game->GetSocialSystemSetting()->guildExpTree = {100};
    manager->ServerGuildHandlers()->IncreaseGuildExp(bob->entity, 130);
    Ask(Id::ChangeGuildMessage, {.message = "first"});
    Ask(Id::ChangeGuildMessage2, {.message = "second"});
    Ask(Id::ChangeGuildOptions, {.options = "{}"});
    Ask(Id::ChangeGuildAutoAcceptRequests, {.autoAcceptRequests = true});
    Ask(Id::ChangeGuildRole, {.guildRole = 2, .guildRoleData = {.roleName = "Scout", .shareExpPercentage = 50}});
    Ask(Id::ChangeMemberGuildRole, {.memberId = "Bob", .guildRole = 2});
    Ask(Id::IncreaseGuildSkillLevel, {.dataId = DataIdOf("skills/room")});
    // The room skill adds 3 places at its first level, which makes 53 out of 50.
    EXPECT_EQ(std::tuple(Guild().level, Guild().exp, Guild().skillPoint, Guild().MaxMember()),
              std::tuple(2, 30, 0, 53));
    // The role asked for a share of 50 percent and got 20, so the server limits the value instead
    // of refusing the request.
    EXPECT_EQ(std::tuple(Guild().guildMessage2, Guild().ShareExpPercentage("Bob"), bob->entity->GuildRole()),
              std::tuple("second", 20, 2));

    // The new leader moves from role 2 to role 0, and the old one drops to role 5, the lowest.
    Ask(Id::ChangeGuildLeader, {.memberId = "Bob"});
    EXPECT_EQ(std::tuple(player->GuildRole(), bob->entity->GuildRole()), std::tuple(5, 0));
    StepSeconds(1.1);
    // Comparing the wire bytes covers all that is sent of a guild, without a list of fields to
    // keep up to date here.
    EXPECT_EQ(Engine::ToWireBytes(*GameInstance::JoinedGuild), Engine::ToWireBytes(Guild()));
    EXPECT_EQ(GameInstance::JoinedParty->GetMember("Bob").maxHp, 100);
}

// A smaller role number is a higher rank. Bob stays in role 5, which gains the right to kick, and
// Cid is raised to role 1, so Bob has the right but not the rank. Alice, as leader, can still
// remove Cid.
TEST_F(Social, AMemberWithTheRightKicksNobodyOfAHigherRole) {
    Ask(Id::SendGuildInvitation, {.inviteeId = "Cid"});
    Ask(*cid, Id::AcceptGuildInvitation, {.guildId = 1});
    Ask(Id::ChangeGuildRole, {.guildRole = 5, .guildRoleData = {.roleName = "Guard", .canKick = true}});
    Ask(Id::ChangeMemberGuildRole, {.memberId = "Cid", .guildRole = 1});
    EXPECT_EQ(Code(*bob, Id::KickMemberFromGuild, {.memberId = "Bob"}), UI_ERROR_CANNOT_KICK_YOURSELF_FROM_GUILD);
    EXPECT_EQ(Code(*bob, Id::KickMemberFromGuild, {.memberId = "Cid"}), UI_ERROR_CANNOT_KICK_HIGHER_GUILD_MEMBER);
    EXPECT_EQ(Code(*bob, Id::KickMemberFromGuild, {.memberId = "nobody"}), UI_ERROR_CHARACTER_NOT_JOINED_GUILD);
    EXPECT_EQ(Code(Id::KickMemberFromGuild, {.memberId = "Cid"}), NONE);
    // The server's entity and the client's member list are told separately, so both are checked.
    EXPECT_EQ(cid->entity->GuildId(), 0);
    EXPECT_THAT(GameInstance::JoinedGuild->GetMemberIds(), ElementsAre("Alice", "Bob"));
}

// Bob's leaving shrinks the party to Alice alone. Alice's leaving ends the guild for Bob too: both
// guild ids return to 0 and the server holds no guild. Guild() can't be used after that, hence the
// count.
TEST_F(Social, AMemberLeavesAloneAndALeaderEndsTheGroup) {
    EXPECT_EQ(Code(*bob, Id::LeaveParty), NONE);
    EXPECT_EQ(bob->entity->PartyId(), 0);
    EXPECT_THAT(GameInstance::JoinedParty->GetMemberIds(), ElementsAre("Alice"));
    EXPECT_EQ(Code(Id::LeaveGuild), NONE);
    EXPECT_EQ(std::tuple(player->GuildId(), bob->entity->GuildId(), manager->ServerGuildHandlers()->GuildsCount()),
              std::tuple(0, 0, 0));
    EXPECT_FALSE(GameInstance::JoinedGuild);
}

// Gold and items are tried one at a time, so each refusal has a single cause: 40 gold first, then
// two pebbles with the gold withdrawn again.
TEST_F(Social, ALeaderCannotDisbandAGuildThatStillHoldsGoldOrItems) {
    IServerStorageHandlers& storages = *manager->ServerStorageHandlers();
    // A guild's storage is found by the guild's id written as text.
    const StorageId storage{StorageType::Guild, "1"};
    player->SetGold(100);
    ASSERT_EQ(Code(Id::DepositGuildGold, {.gold = 40}), NONE);
    EXPECT_EQ(Code(Id::LeaveGuild), UI_ERROR_GUILD_NOT_EMPTY);
    ASSERT_EQ(Code(Id::WithdrawGuildGold, {.gold = 40}), NONE);
    storages.SetStorageItems(storage, {CharacterItem::Create(DataIdOf("items/pebble"), 1, 2)});
    EXPECT_EQ(Code(Id::LeaveGuild), UI_ERROR_GUILD_NOT_EMPTY);
    // A refused request leaves both members in the guild. The gold is 0, so the second refusal
    // came from the items.
    EXPECT_EQ(std::tuple(player->GuildId(), bob->entity->GuildId(), Guild().gold), std::tuple(1, 1, 0));

    // The list still has one entry, but an empty slot is no item, so the guild may now be
    // disbanded.
    storages.SetStorageItems(storage, {CharacterItem::CreateEmptySlot()});
    EXPECT_EQ(Code(Id::LeaveGuild), NONE);
    EXPECT_EQ(std::pair(player->GuildId(), manager->ServerGuildHandlers()->GuildsCount()), std::pair(0, 0));
}

// Gives the guild a renamed role, a member in it, gold and items, then stops the host and plays
// the saved character again. The test never asks for a save, so what comes back is what the host
// wrote by itself.
TEST_F(Social, AHostKeepsItsGuildsAcrossRestartsAndNeverGivesAnIdTwice) {
    Ask(Id::ChangeGuildRole, {.guildRole = 5, .guildRoleData = {.roleName = "Guard", .canKick = true}});
    ASSERT_EQ(Code(Id::ChangeMemberGuildRole, {.memberId = "Bob", .guildRole = 5}), NONE);
    player->SetGold(100);
    ASSERT_EQ(Code(Id::DepositGuildGold, {.gold = 40}), NONE);
    manager->ServerStorageHandlers()->SetStorageItems({StorageType::Guild, "1"},
                                                      {CharacterItem::Create(DataIdOf("items/pebble"), 1, 2)});
    manager->StopHost();
    Step(5);

    // From here on player and the handlers are those of the new session. Bob doesn't rejoin, but
    // remains a member of the loaded guild.
    Play(LanRpgNetworkManager::SaveSystem().LoadCharacters().at(0));
    EXPECT_EQ(player->GuildId(), 1);
    ASSERT_TRUE(manager->ServerGuildHandlers()->ContainsGuild(1));
    EXPECT_THAT(Guild().GetMemberIds(), ElementsAre("Alice", "Bob"));
    EXPECT_EQ(std::tuple(Guild().guildName, Guild().gold, Guild().GetMemberRole("Bob"), Guild().GetRole(5).roleName),
              std::tuple(std::string("Lanterns"), 40, uint8_t{5}, std::string("Guard")));
    const auto stored = manager->ServerStorageHandlers()->GetStorageItems({StorageType::Guild, "1"});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->amount, 2);

    // Id 1 is taken by the loaded guild, so a count that began again at 1 would clash with it. The
    // new guild gets 2.
    Guest& dan = AddGuest("Dan");
    dan.entity->SetGold(1000);
    ASSERT_EQ(Code(dan, Id::CreateGuild, {.guildName = "Embers"}), NONE);
    EXPECT_EQ(dan.entity->GuildId(), 2);
}

// Guild ids are also the keys of guild storages. If the count looked at the saved guilds alone,
// Dan's guild would get id 1 here and with it the two pebbles left in that storage.
TEST_F(Social, AWorldSavedWithoutItsGuildsGivesNoNewGuildTheIdOfAStorageItStillHolds) {
    manager->ServerStorageHandlers()->SetStorageItems({StorageType::Guild, "1"},
                                                      {CharacterItem::Create(DataIdOf("items/pebble"), 1, 2)});
    // Copied now, because the guild file's name needs it after the host has stopped.
    const std::string hostId = player->Id();
    manager->StopHost();
    Step(5);
    // As a world was saved before its guilds were: their storages, and no guild file.
    std::filesystem::remove(*SaveFiles::PathOf(fmt::format("{}{}", hostId, SaveFiles::GUILDS_MARK)));

    Play(LanRpgNetworkManager::SaveSystem().LoadCharacters().at(0));
    Guest& dan = AddGuest("Dan");
    dan.entity->SetGold(1000);
    ASSERT_EQ(Code(dan, Id::CreateGuild, {.guildName = "Embers"}), NONE);
    EXPECT_EQ(dan.entity->GuildId(), 2);
    EXPECT_THAT(manager->ServerStorageHandlers()->GetStorageItems({StorageType::Guild, "2"}), IsEmpty());
}

// Each row gives the number of lines Bob and Cid hear after one is sent. A sender hears his own
// line, and a whisper to oneself comes once, not twice. Cid is too far away for local chat and in
// no group, and his guild line reaches nobody although it carries channel id 1. Bob may not use
// the system channel, and a channel number without a meaning is dropped.
TEST_F(Social, EachChatChannelReachesItsOwnListeners) {
    const struct {
        Guest* sender;
        ChatChannel channel;
        std::string to;
        size_t atBob;
        size_t atCid;
    } cases[] = {
        {bob, ChatChannel::Local, "", 1, 0},      {bob, ChatChannel::Global, "", 1, 1},
        {bob, ChatChannel::Whisper, "Cid", 1, 1}, {bob, ChatChannel::Whisper, "Bob", 1, 0},
        {bob, ChatChannel::Party, "", 1, 0},      {bob, ChatChannel::Guild, "", 1, 0},
        {cid, ChatChannel::Guild, "", 0, 0},      {bob, ChatChannel::System, "", 0, 0},
        {bob, ChatChannel{9}, "", 0, 0},
    };
    for (const auto& [sender, channel, to, atBob, atCid] : cases) {
        Say(*sender, {.channel = channel, .receiverName = to, .channelId = 1});
        EXPECT_EQ(std::pair(Heard(bob).size(), Heard(cid).size()), std::pair(atBob, atCid)) << EnumName(channel);
    }
    // These bypass Say, so the name is filled in by hand. The first line reaches Bob alone, while
    // the system line from the host's client and the announcement reach both guests: three for
    // Bob, two for Cid.
    manager->Client().Send({}, Id::Chat, ChatMessage{.senderName = "Alice"});
    manager->Client().Send({}, Id::Chat, ChatMessage{.channel = ChatChannel::System, .senderName = "Alice"});
    manager->ServerSendSystemAnnounce("hear ye");
    Step(4);
    EXPECT_EQ(std::pair(Heard(bob).size(), Heard(cid).size()), std::pair(size_t{3}, size_t{2}));
}

// The sender gets his own line back first and then a system line from the server. Cid hears
// nothing of either.
TEST_F(Social, AWhisperToSomebodyWhoIsNotOnlineTellsTheSenderSo) {
    Say(*bob, {.channel = ChatChannel::Whisper, .message = "are you there", .receiverName = "Nobody"});
    const std::vector<ChatMessage> heard = Heard(bob);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].channel, ChatChannel::Whisper);
    EXPECT_EQ(heard[1].channel, ChatChannel::System);
    EXPECT_EQ(heard[1].message, "Nobody is not online");
    EXPECT_TRUE(heard[1].sendByServer);
    EXPECT_THAT(Heard(cid), IsEmpty());

    // Nor when the name plays on another server of the world, which hands the line on.
    auto* chat = manager->GetComponent<DefaultServerChatHandlers>();
    ASSERT_NE(chat, nullptr);
    // With a name known elsewhere the notice must stay away. Bob then hears just his two own
    // lines, one for Faraway and one for Cid.
    chat->isOnlineElsewhere = [](const std::string& name) { return name == "Faraway"; };
    Say(*bob, {.channel = ChatChannel::Whisper, .message = "are you there", .receiverName = "Faraway"});
    Say(*bob, {.channel = ChatChannel::Whisper, .message = "are you there", .receiverName = "Cid"});
    EXPECT_EQ(Heard(bob).size(), 2u);
    EXPECT_EQ(Heard(cid).size(), 1u);
}

// Eve's character has Alice's name but an id of its own. If the server went by the name in a line,
// she could speak in Alice's guild and on the system channel. Cid's line under Bob's name is
// dropped as well, and so is one from a guest called SYSTEM_ANNOUNCER.
TEST_F(Social, WhoSpeaksIsDecidedByTheConnection) {
    const PlayerCharacterDataPtr twin = NewCharacter("Alice");
    twin->SetId("Eve");
    Guest& eve = AddGuest({.character = twin});
    Say(eve, {.channel = ChatChannel::Guild});
    Say(eve, {.channel = ChatChannel::System});
    Say(*cid, {.channel = ChatChannel::Global, .senderName = "Bob"});
    Say(AddGuest("SYSTEM_ANNOUNCER"), {.channel = ChatChannel::Global});
    EXPECT_THAT(Heard(bob), IsEmpty());

    // The name matches her connection, so the line goes out, but the claimed id, guild and server
    // mark are replaced by what the server knows of her.
    Say(eve, {.channel = ChatChannel::Global,
              .senderId = "Alice",
              .guildId = 1,
              .guildName = "Lanterns",
              .sendByServer = true});
    const ChatMessage line = Heard(bob).at(0);
    EXPECT_EQ(std::tuple(line.senderId, line.guildId, line.sendByServer), std::tuple("Eve", 0, false));
    Say(*bob, {.channel = ChatChannel::Global});
    EXPECT_EQ(Heard(bob).at(0).guildName, "Lanterns");
}

// The time is in Unix seconds and lies 100 ahead. The notice takes the place of Bob's line, and
// marking that line as sent by the server doesn't get it past the mute.
TEST_F(Social, AMutedPlayerIsOnlyToldSo) {
    bob->entity->SetUnmuteTime(Time::UnixSeconds() + 100);
    Say(*bob, {.channel = ChatChannel::Global, .sendByServer = true});
    EXPECT_THAT(Heard(bob), ElementsAre(testing::Field(&ChatMessage::message, "You have been muted.")));
    EXPECT_THAT(Heard(cid), IsEmpty());
}

// Takes whatever starts with a slash for a command, lets user levels above 0 use it, and answers
// "done" without doing anything, so the answer tells a command from chat.
class EchoCommands : public BaseGMCommands {
public:
    bool IsGMCommand(std::string_view text, std::string&) const override { return text.starts_with('/'); }
    bool CanUseGMCommand(int userLevel, std::string_view) const override { return userLevel > 0; }
    std::string HandleGMCommand(std::string_view, BasePlayerCharacterEntity*, std::string_view) override {
        return "done";
    }
};

// At level 0 the text is heard as typed. At level 1 the same text is not heard, and the answer
// comes instead.
TEST_F(Social, ACommandIsChatUnlessItsSenderMayUseIt) {
    game->gmCommands = Assets::Create<EchoCommands>();
    Say(*bob, {.message = "/heal"});
    bob->entity->SetUserLevel(1);
    Say(*bob, {.message = "/heal"});
    manager->ServerSendLocalMessage("Bob", "heal");
    Step(3);
    const auto says = [](const char* text) { return testing::Field(&ChatMessage::message, text); };
    EXPECT_THAT(Heard(bob), ElementsAre(says("/heal"), says("done"), says("done")));
}

// The steps build on each other: each removes one obstacle or adds the next.
TEST_F(Social, AGuildSkillServesOnlyTheLivingMembersOfAGuildThatHasIt) {
    const int32_t rally = DataIdOf("skills/rally");
    // The call returns no result, so success is read from the member's buff count, compared before
    // and after three steps.
    const auto rallies = [&](BasePlayerCharacterEntity& member) {
        const int before = member.Buffs().Count();
        member.CallServerUseGuildSkill(rally);
        Step(3);
        return member.Buffs().Count() > before;
    };
    EXPECT_FALSE(rallies(*player)) << "the guild has not learned it";
    // Set directly on the server's guild, without spending a skill point.
    Guild().SetSkillLevel(rally, 1);
    EXPECT_FALSE(rallies(*cid->entity)) << "not a member";
    player->SetCurrentHp(0);
    EXPECT_FALSE(rallies(*player)) << "dead";
    player->SetCurrentHp(100);
    // Works straight after three refusals, so a refused use starts no cooldown. The next one fails
    // because the skill's 60 seconds have hardly begun.
    EXPECT_TRUE(rallies(*player));
    EXPECT_FALSE(rallies(*player)) << "cooling down";
    EXPECT_TRUE(rallies(*bob->entity)) << "each member has a cooldown of their own";
}

} // namespace
} // namespace Orvane
