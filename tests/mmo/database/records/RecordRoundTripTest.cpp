/*
 * Builds filled sample records, turns them into wire bytes with ToWireBytes and reads them back
 * with ReadWholeRecord. The builder functions make the nested objects, the SAMPLE lines put them
 * into one Sample specialisation per record, and ForEveryRecord walks the table of database
 * requests and hands both samples of a row to a check. The first tests use that path for the round
 * trip, the operation ids and bodies of the wrong length. The later ones write out single records
 * or raw bytes by hand, to look at nested values, oversized counts and records that cannot be
 * written. Some expected values in the tests come straight from the builders, so the two must be
 * changed together.
 */
#include "mmo/database/records/DatabaseRequestTypes.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

namespace Orvane::MMO {
namespace {

using Bytes = std::vector<uint8_t>;
using Engine::ToWireBytes;

// Makes a new object on each call, so a sample that holds two characters holds two separate ones.
// NestedRecordsArriveWhole expects the name, the update time and the single item "i1" set here.
PlayerCharacterDataPtr Character() {
    auto character = std::make_shared<PlayerCharacterData>();
    character->SetId("c1");
    character->SetUserId("u1");
    character->SetCharacterName("Hero");
    character->SetLevel(20);
    character->SetGold(150);
    character->SetUnmuteTime(1'700'000'000);
    // This is 2 to the power of 32, one more than 32 unsigned bits can hold. A time cut down to 32
    // bits on the way would come back as 0.
    character->SetLastUpdate(4'294'967'296);
    auto potion = std::make_shared<CharacterItem>();
    potion->id = "i1";
    potion->dataId = 3;
    potion->amount = 5;
    character->NonEquipItems().Add(potion);
    return character;
}

// The id is made from the amount, so Item(1) and Item(2) differ in two fields and a list that
// changed their order would give other bytes. Item(3) is the "i3" that NestedRecordsArriveWhole
// looks for.
CharacterItemPtr Item(int32_t amount) {
    auto item = std::make_shared<CharacterItem>();
    item->id = "i" + std::to_string(amount);
    item->dataId = 7;
    item->level = 2;
    item->amount = amount;
    return item;
}

// Gives the same values each time, so a list of two buffs shows that a list of more than one
// element is read to its end, not that the order is kept.
CharacterBuffPtr Buff() {
    auto buff = std::make_shared<CharacterBuff>();
    buff->id = "b1";
    buff->dataId = 9;
    buff->level = 3;
    // 12.5 has an exact binary form, so no rounding enters the sample.
    buff->buffRemainsDuration = 12.5f;
    return buff;
}

// Stands for a friend, a party member and the leader given to the party and guild constructors.
// The designated initialisers have to stay in the order in which the struct declares its fields.
SocialCharacterData Member() {
    return {.id = "c2", .userId = "u2", .characterName = "Friend", .level = 7, .currentHp = 30, .maxHp = 40};
}

// Guild() puts this role second, after a default one, so its name tells whether the roles kept
// their places.
GuildRoleData Role() {
    return {.roleName = "Officer", .canInvite = true, .shareExpPercentage = 10};
}

GuildDataPtr Guild() {
    // The role list is { default, Role() }, so "Officer" is found at index 1. A reader that
    // dropped or swapped roles would fail there.
    auto guild = std::make_shared<GuildData>(2, "Wolves", Member(), std::vector{GuildRoleData{}, Role()});
    guild->guildMessage = "Hunt at dusk";
    guild->gold = 900;
    // One call raises skill 11 from nothing to level 1, the level that NestedRecordsArriveWhole
    // reads back.
    guild->AddSkillLevel(11);
    return guild;
}

// Needed wherever a building travels, because a building record left null makes the writing throw,
// as the last test shows for CreateBuildingReq.
BuildingSaveDataPtr Building() {
    auto building = std::make_shared<BuildingSaveData>();
    building->SetId("w1");
    building->SetEntityId(4);
    building->SetCurrentHp(250);
    building->SetCreatorName("Hero");
    return building;
}

// The sample mail of both the sending request and the mail answers. Fields not named here, such as
// the sender's id, keep their defaults.
Orvane::Mail Letter() {
    return {.id = "m1",
            .senderName = "Hero",
            .receiverId = "u2",
            .title = "Spoils",
            .gold = 10,
            .isRead = true,
            .sentTimestamp = 1'700'000'000};
}

// Declared without a general body on purpose of the build: a record in the request table that has
// no SAMPLE line below leaves a call to an undefined function, so the build fails instead of
// skipping the record. A new row in the table therefore needs its samples here.
template <class T>
T Sample();

// One sample of every record, each field away from its default.
#define SAMPLE(Record, ...)                                                                                            \
    template <>                                                                                                        \
    Record Sample<Record>() {                                                                                          \
        return Record{__VA_ARGS__};                                                                                    \
    }
// Has no fields to fill, so the sample is the plain EmptyMessage{}. The round trip test leaves it
// out of the comparison with defaults, which would be equal. The lines below need their fields in
// declaration order, and have to stand before ForEveryRecord, since a specialisation must be
// declared before its first use.
SAMPLE(EmptyMessage)
SAMPLE(ValidateUserLoginReq, .Username = "hero", .Password = "swordfish")
SAMPLE(ValidateUserLoginResp, .UserId = "u1")
SAMPLE(ValidateAccessTokenReq, .UserId = "u1", .AccessToken = "t0k3n")
SAMPLE(ValidateAccessTokenResp, .IsPass = true)
SAMPLE(GetUserLevelReq, .UserId = "u1", .AccessToken = "t0k3n")
SAMPLE(GetUserLevelResp, .UserLevel = 200)
SAMPLE(GetGoldReq, .UserId = "u1")
SAMPLE(ChangeGoldReq, .UserId = "u1", .ChangeAmount = -70000)
SAMPLE(GoldResp, .Gold = 70000)
SAMPLE(GetCashReq, .UserId = "u1")
SAMPLE(ChangeCashReq, .UserId = "u1", .ChangeAmount = 25)
SAMPLE(CashResp, .Cash = 25)
SAMPLE(UpdateAccessTokenReq, .UserId = "u1", .AccessToken = "t0k3n")
SAMPLE(CreateUserLoginReq, .Username = "hero", .Password = "swordfish", .Email = "hero@example.org")
SAMPLE(FindUsernameReq, .Username = "hero")
SAMPLE(FindUsernameResp, .FoundAmount = INT64_MAX)
SAMPLE(CreateCharacterReq, .UserId = "u1", .CharacterData = Character())
SAMPLE(ReadCharacterReq, .UserId = "u1", .CharacterId = "c1")
SAMPLE(ReadCharactersReq, .UserId = "u1")
SAMPLE(UpdateCharacterReq, .CharacterData = Character())
SAMPLE(UpdateCharactersReq, .CharacterData = Character(), .OtherCharacterData = Character())
SAMPLE(DeleteCharacterReq, .UserId = "u1", .CharacterId = "c1")
SAMPLE(CharacterResp, .CharacterData = Character())
SAMPLE(CharactersResp, .List = {Character(), Character()})
SAMPLE(FindCharacterNameReq, .FinderId = "c1", .CharacterName = "Fri%", .Skip = 20, .Limit = 10)
SAMPLE(FindCharacterNameResp, .FoundAmount = 1)
SAMPLE(GetIdByCharacterNameReq, .CharacterName = "Hero")
SAMPLE(GetIdByCharacterNameResp, .Id = "c1")
SAMPLE(GetUserIdByCharacterNameReq, .CharacterName = "Hero")
SAMPLE(GetUserIdByCharacterNameResp, .UserId = "u1")
SAMPLE(GetUserUnbanTimeReq, .UserId = "u1")
SAMPLE(GetUserUnbanTimeResp, .UnbanTime = -2)
SAMPLE(SetUserUnbanTimeByCharacterNameReq, .CharacterName = "Hero", .UnbanTime = 1'700'000'000)
SAMPLE(SetCharacterUnmuteTimeByNameReq, .CharacterName = "Hero", .UnmuteTime = 3'000'000'000)
SAMPLE(GetSummonBuffsReq, .CharacterId = "c1")
SAMPLE(GetSummonBuffsResp, .SummonBuffs = {Buff()})
SAMPLE(SetSummonBuffsReq, .CharacterId = "c1", .SummonBuffs = {Buff(), Buff()})
SAMPLE(ValidateEmailVerificationReq, .UserId = "u1")
SAMPLE(ValidateEmailVerificationResp, .IsPass = true)
SAMPLE(FindEmailReq, .Email = "hero@example.org")
SAMPLE(FindEmailResp, .FoundAmount = 2)
SAMPLE(UpdateUserCountReq, .UserCount = 5000)
SAMPLE(ReadCharacterForPlayReq, .UserId = "u1", .CharacterId = "c1", .AccessToken = "t0k3n")
SAMPLE(CharacterForPlayResp, .CharacterData = Character(), .Fence = {.Epoch = 3, .Seq = 0}, .UserLevel = 200,
       .Gold = 70000, .Cash = 25, .UnbanTime = 1'700'000'000, .SummonBuffs = {Buff()})
SAMPLE(SaveCharacterReq, .CharacterData = Character(), .SummonBuffs = {Buff(), Buff()}, .Fence = {.Epoch = 3, .Seq = 9})
SAMPLE(CreateFriendReq, .Character1Id = "c1", .Character2Id = "c2", .State = 1)
SAMPLE(DeleteFriendReq, .Character1Id = "c1", .Character2Id = "c2")
SAMPLE(ReadFriendsReq, .CharacterId = "c1", .ReadById2 = true, .State = 1, .Skip = 5, .Limit = 50)
SAMPLE(SocialCharactersResp, .List = {Member(), SocialCharacterData{.id = "c3"}})
SAMPLE(GetFriendRequestNotificationReq, .CharacterId = "c1")
SAMPLE(GetFriendRequestNotificationResp, .NotificationCount = 3)
SAMPLE(CreatePartyReq, .ShareExp = true, .ShareItem = true, .LeaderCharacterId = "c1")
SAMPLE(UpdatePartyReq, .PartyId = 1, .ShareExp = true, .ShareItem = true)
SAMPLE(UpdatePartyLeaderReq, .PartyId = 1, .LeaderCharacterId = "c2")
SAMPLE(DeletePartyReq, .PartyId = 1)
SAMPLE(UpdateCharacterPartyReq, .PartyId = 1, .SocialCharacterData = Member())
SAMPLE(ClearCharacterPartyReq, .CharacterId = "c2", .PartyId = 1)
SAMPLE(ReadPartyReq, .PartyId = 1)
SAMPLE(PartyResp, .PartyData = std::make_shared<PartyData>(1, true, false, Member()))
SAMPLE(CreateGuildReq, .GuildName = "Wolves", .LeaderCharacterId = "c1")
SAMPLE(UpdateGuildLeaderReq, .GuildId = 2, .LeaderCharacterId = "c2")
SAMPLE(UpdateGuildMessageReq, .GuildId = 2, .GuildMessage = "Hunt at dawn")
SAMPLE(UpdateGuildRoleReq, .GuildId = 2, .GuildRole = 1, .GuildRoleData = Role())
SAMPLE(UpdateGuildMemberRoleReq, .GuildId = 2, .GuildRole = 1, .MemberCharacterId = "c2")
SAMPLE(DeleteGuildReq, .GuildId = 2)
SAMPLE(UpdateCharacterGuildReq, .GuildId = 2, .GuildRole = 1, .SocialCharacterData = Member())
SAMPLE(ClearCharacterGuildReq, .CharacterId = "c2", .GuildId = 2)
SAMPLE(FindGuildNameReq, .GuildName = "Wolves")
SAMPLE(FindGuildNameResp, .FoundAmount = 1)
SAMPLE(ReadGuildReq, .GuildId = 2)
SAMPLE(IncreaseGuildExpReq, .GuildId = 2, .Exp = 300)
SAMPLE(AddGuildSkillReq, .GuildId = 2, .SkillId = 11)
SAMPLE(GetGuildGoldReq, .GuildId = 2)
SAMPLE(ChangeGuildGoldReq, .GuildId = 2, .ChangeAmount = -50)
SAMPLE(GuildGoldResp, .GuildGold = 850)
SAMPLE(UpdateGuildScoreReq, .GuildId = 2, .Score = 40)
SAMPLE(UpdateGuildOptionsReq, .GuildId = 2, .Options = R"({"language":"en"})")
SAMPLE(UpdateGuildAutoAcceptRequestsReq, .GuildId = 2, .AutoAcceptRequests = true)
SAMPLE(UpdateGuildRankReq, .GuildId = 2, .Rank = 3)
SAMPLE(GuildResp, .GuildData = Guild())
SAMPLE(CreateBuildingReq, .MapName = "Village", .BuildingData = Building())
SAMPLE(UpdateBuildingReq, .MapName = "Village", .BuildingData = Building())
SAMPLE(DeleteBuildingReq, .MapName = "Village", .BuildingId = "w1")
SAMPLE(ReadBuildingsReq, .MapName = "Village")
SAMPLE(BuildingResp, .BuildingData = Building())
SAMPLE(BuildingsResp, .List = {Building(), Building()})
SAMPLE(ReadStorageItemsReq, .StorageType = StorageType::Building, .StorageOwnerId = "w1", .ReadForUpdate = true,
       .Hold = StorageHold::Make("127.0.0.1:7000 vale", "c1", 3))
SAMPLE(ReadStorageItemsResp, .StorageCharacterItems = {Item(1), CharacterItem::CreateEmptySlot(), Item(2)})
SAMPLE(UpdateStorageItemsReq, .StorageType = StorageType::Player, .StorageOwnerId = "u1",
       .StorageItems = {Item(3), CharacterItem::CreateEmptySlot()}, .CharacterData = Character(),
       .Hold = StorageHold::Make("127.0.0.1:7000 vale", "c1", 3))
SAMPLE(MailListReq, .UserId = "u1", .OnlyNewMails = true)
SAMPLE(MailListResp, .List = {MailListEntry{.id = "m1", .title = "Spoils", .isClaim = true, .sentTimestamp = 9}})
SAMPLE(UpdateReadMailStateReq, .MailId = "m1", .UserId = "u1")
SAMPLE(UpdateReadMailStateResp, .Error = UITextKeys::UI_ERROR_MAIL_READ_NOT_ALLOWED, .Mail = Letter())
SAMPLE(UpdateClaimMailItemsStateReq, .MailId = "m1", .UserId = "u1")
SAMPLE(UpdateClaimMailItemsStateResp, .Error = UITextKeys::UI_ERROR_MAIL_CLAIM_WILL_OVERWHELMING, .Mail = Letter())
SAMPLE(UpdateDeleteMailStateReq, .MailId = "m1", .UserId = "u1")
SAMPLE(UpdateDeleteMailStateResp, .Error = UITextKeys::UI_MAIL_DELETED)
SAMPLE(SendMailReq, .ReceiverId = "u2", .Mail = Letter())
SAMPLE(SendMailResp, .Error = UITextKeys::UI_MAIL_SENT)
SAMPLE(GetMailReq, .MailId = "m1", .UserId = "u1")
SAMPLE(GetMailResp, .Mail = Letter())
SAMPLE(GetMailNotificationReq, .UserId = "u1")
SAMPLE(GetMailNotificationResp, .NotificationCount = 4)
SAMPLE(CreateGuildRequestReq, .GuildId = 2, .RequesterId = "c3")
SAMPLE(AcceptGuildRequestReq, .GuildId = 2, .RequesterId = "c3")
SAMPLE(DeleteGuildRequestReq, .GuildId = 2, .RequesterId = "c3")
SAMPLE(ReadGuildRequestsReq, .GuildId = 2, .Skip = 10, .Limit = 10)
SAMPLE(GetGuildRequestNotificationReq, .GuildId = 2)
SAMPLE(GetGuildRequestNotificationResp, .NotificationCount = 6)
SAMPLE(FindGuildsReq, .GuildName = "Wol", .Skip = 0, .Limit = 20)
SAMPLE(FindGuildsResp, .List = {GuildListEntry{.id = 2,
                                               .guildName = "Wolves",
                                               .level = 3,
                                               .fieldOptions = GuildListFieldOptions::All,
                                               .guildMessage = "Hunt",
                                               .currentMembers = 4,
                                               .maxMembers = 30}})
#undef SAMPLE

/// Calls the check with the sample of each record of every row, requests and answers alike.
void ForEveryRecord(const auto& check) {
// The table calls this macro once for each row. The id and the operation are taken only because a
// row passes them; the row's name goes to the check as text, for the failure message. A record
// that serves several rows, such as GuildResp or EmptyMessage, is simply checked again for each of
// them.
#define ORVANE_CHECK_ROW(id, name, operation, RequestRecord, ResponseRecord)                                           \
    check(#name, Sample<RequestRecord>());                                                                             \
    check(#name, Sample<ResponseRecord>());
    // The calls run in the order of the table. ItemIndexAmountMap is then checked on its own, with
    // a negative amount so that the sign has to survive.
    ORVANE_ALL_DATABASE_REQUESTS(ORVANE_CHECK_ROW)
#undef ORVANE_CHECK_ROW
    check("ItemIndexAmountMap", ItemIndexAmountMap{.Index = 3, .Amount = -200});
}

// Writes, reads and writes again, then compares the two runs of bytes. This needs no equality
// operator on the records, and a field lost in reading shows up because its second writing holds
// the default instead of the sample's value.
TEST(DatabaseRecords, EveryRecordReadsBackAsItWasWritten) {
    // The template parameter gives the check the record's type, which ReadWholeRecord and the
    // comparison with T{} both need by name.
    ForEveryRecord([]<class T>(std::string_view row, const T& sample) {
        SCOPED_TRACE(row);
        const Bytes bytes = ToWireBytes(sample);
        // The bytes are compared, not the fields, so this proves that the second record writes the
        // same as the first. NestedRecordsArriveWhole looks at the values themselves.
        EXPECT_EQ(ToWireBytes(ReadWholeRecord<T>(bytes)), bytes);
        // The other records must differ from a default one, or the round trip would pass even with
        // a reader that ignored the body. One differing byte is enough for this check, so it does
        // not prove that each single field was set.
        if constexpr (!std::is_same_v<T, EmptyMessage>) {
            // A record that must carry another cannot be written at its defaults, and differs from them anyway.
            try {
                // T{} can throw while being written: UpdateCharacterReq{} holds a null character,
                // for instance. The empty catch lets just that WireError pass, since such a record
                // has no default bytes to compare with.
                EXPECT_NE(bytes, ToWireBytes(T{})) << "the sample leaves its fields at their defaults";
            } catch (const Engine::WireError&) {
            }
        }
    });
}

// Checks the list against the table in both directions: a request with an OpId must be named here,
// and one without must not be. Adding a write to the table means adding its row name to this set.
// Names are those of the rows, not of the record types, so UpdateGuildMessage and
// UpdateGuildMessage2 both stand in it.
TEST(DatabaseRecords, EveryWriteCarriesItsOperationIdAndNoReadDoes) {
    // The requests that change what the store holds. The two guild messages share one record.
    const std::set<std::string_view> writes = {"ChangeGold",
                                               "ChangeCash",
                                               "UpdateAccessToken",
                                               "CreateUserLogin",
                                               "CreateCharacter",
                                               "UpdateCharacter",
                                               "UpdateCharacters",
                                               "DeleteCharacter",
                                               "CreateFriend",
                                               "DeleteFriend",
                                               "CreateBuilding",
                                               "UpdateBuilding",
                                               "DeleteBuilding",
                                               "CreateParty",
                                               "UpdateParty",
                                               "UpdatePartyLeader",
                                               "DeleteParty",
                                               "UpdateCharacterParty",
                                               "ClearCharacterParty",
                                               "CreateGuild",
                                               "UpdateGuildLeader",
                                               "UpdateGuildMessage",
                                               "UpdateGuildMessage2",
                                               "UpdateGuildOptions",
                                               "UpdateGuildAutoAcceptRequests",
                                               "UpdateGuildRole",
                                               "UpdateGuildMemberRole",
                                               "DeleteGuild",
                                               "UpdateCharacterGuild",
                                               "ClearCharacterGuild",
                                               "IncreaseGuildExp",
                                               "AddGuildSkill",
                                               "ChangeGuildGold",
                                               "UpdateStorageItems",
                                               "UpdateReadMailState",
                                               "UpdateClaimMailItemsState",
                                               "UpdateDeleteMailState",
                                               "SendMail",
                                               "SetUserUnbanTimeByCharacterName",
                                               "SetCharacterUnmuteTimeByName",
                                               "SetSummonBuffs",
                                               "SaveCharacter",
                                               "UpdateUserCount",
                                               "UpdateGuildScore",
                                               "UpdateGuildRank",
                                               "CreateGuildRequest",
                                               "AcceptGuildRequest",
                                               "DeleteGuildRequest"};
    // Counts the rows that carry an id. Comparing it with the size of the set at the end catches a
    // name in the set that no row has, which the check of each single row cannot see.
    size_t seen = 0;
    // Takes the request by value because it puts a new id into it before writing.
    const auto check = [&]<class Request>(std::string_view name, Request request) {
        SCOPED_TRACE(name);
        // Decided at compile time for each request type. Because the type is a template parameter,
        // a missing OpId makes the condition false instead of breaking the build, and the branch
        // not taken is not compiled for that type.
        if constexpr (requires { request.OpId; }) {
            // From here the request is a write by its type, whatever its name says.
            ++seen;
            EXPECT_TRUE(writes.contains(name)) << "a read carries an operation id";
            // The samples leave the id unset, so the sample starts at none. Only then does the
            // fresh id below prove that the value was carried and not just a default read back.
            EXPECT_TRUE(request.OpId.IsNone());
            request.OpId = OperationId::Make();
            // Compares the id alone; the other fields are covered by the round trip test.
            EXPECT_EQ(ReadWholeRecord<Request>(ToWireBytes(request)).OpId, request.OpId);
        } else {
            // Reached by requests whose type has no OpId. A write that lost its field would land
            // here and fail by name.
            EXPECT_FALSE(writes.contains(name)) << "a write has no operation id";
        }
    };
// Only requests are checked, so the answer's record is taken and left unused.
#define ORVANE_CHECK_ID(id, name, operation, RequestRecord, ResponseRecord) check(#name, Sample<RequestRecord>());
    ORVANE_ALL_DATABASE_REQUESTS(ORVANE_CHECK_ID)
#undef ORVANE_CHECK_ID
    EXPECT_EQ(seen, writes.size());
}

// Covers making, printing and parsing an id. FromHex gives an optional, so a refused text is a
// nullopt and not an exception.
TEST(DatabaseRecords, OperationIdsAreFreshAndReadBackFromTheirDigits) {
    // Two ids made in a row must differ, and neither may equal the none value that marks a request
    // without an id.
    const OperationId first = OperationId::Make();
    const OperationId second = OperationId::Make();
    EXPECT_FALSE(first.IsNone());
    EXPECT_NE(first, second);
    EXPECT_EQ(OperationId::FromHex(first.Hex()), first);
    std::string upper = first.Hex();
    // Only the letters a to f change here, so the parser has to take both cases although Hex() is
    // not asked which one it writes.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return std::toupper(c); });
    EXPECT_EQ(OperationId::FromHex(upper), first);
    // A default id still prints its full width of 32 digits, with no leading zeros dropped.
    EXPECT_EQ(OperationId{}.Hex(), std::string(32, '0'));
    // The four texts are empty, too short with 2 digits, of the right length 32 but ending in "g",
    // and one digit too long at 33. Both the length and each digit must therefore be checked.
    for (const std::string_view bad :
         {std::string_view(""), std::string_view("00"), std::string_view("0123456789abcdef0123456789abcdeg"),
          std::string_view("0123456789abcdef0123456789abcdef0")})
        EXPECT_EQ(OperationId::FromHex(bad), std::nullopt) << bad;
}

// Looks at values inside nested records, which a comparison of bytes does not name. The expected
// values are those set by the builders at the top.
TEST(DatabaseRecords, NestedRecordsArriveWhole) {
    const auto character = ReadWholeRecord<UpdateStorageItemsReq>(ToWireBytes(Sample<UpdateStorageItemsReq>()));
    // The fatal checks here stop the test before a null pointer is followed or a list is indexed
    // past its end.
    ASSERT_NE(character.CharacterData, nullptr);
    EXPECT_EQ(character.CharacterData->CharacterName(), "Hero");
    EXPECT_EQ(character.CharacterData->LastUpdate(), 4'294'967'296);
    ASSERT_EQ(character.CharacterData->NonEquipItems().Count(), 1);
    EXPECT_EQ(character.CharacterData->NonEquipItems()[0]->id, "i1");
    // The sample holds Item(3) and an empty slot. Both must arrive, because the place in the list
    // is the slot's number and an empty one may not be dropped.
    ASSERT_EQ(character.StorageItems.size(), 2u);
    EXPECT_EQ(character.StorageItems[0]->id, "i3");

    const auto guild = ReadWholeRecord<GuildResp>(ToWireBytes(Sample<GuildResp>()));
    ASSERT_NE(guild.GuildData, nullptr);
    EXPECT_EQ(guild.GuildData->guildName, "Wolves");
    // at() throws if fewer than two roles arrived, so a short list fails the test instead of
    // reading past the end.
    EXPECT_EQ(guild.GuildData->GetRoles().at(1).roleName, "Officer");
    EXPECT_EQ(guild.GuildData->GetSkillLevel(11), 1);

    const auto friends = ReadWholeRecord<SocialCharactersResp>(ToWireBytes(Sample<SocialCharactersResp>()));
    // The second entry has only an id set, so a mostly default element also has to keep its place
    // in the list.
    ASSERT_EQ(friends.List.size(), 2u);
    EXPECT_EQ(friends.List[0].maxHp, 40);
}

// A body must be exactly as long as its record says. Each shorter beginning and one longer body
// are tried for both records of each row.
TEST(DatabaseRecords, EveryBodyCutShortOrWithMoreAfterItIsRefused) {
    ForEveryRecord([]<class T>(std::string_view row, const T& sample) {
        SCOPED_TRACE(row);
        Bytes bytes = ToWireBytes(sample);
        // Starts at 0, the empty body, and stops one byte before the full one. A record that
        // writes no bytes has nothing to cut, so the loop does not run and only the extra byte is
        // tried.
        for (size_t length = 0; length < bytes.size(); ++length) {
            // first(length) is a view of the same bytes, not a copy. The length is printed on
            // failure, which tells at which byte the reader accepted too little.
            EXPECT_THROW(ReadWholeRecord<T>(Engine::ByteSpan(bytes).first(length)), Engine::WireError) << length;
        }
        // Even a single zero byte after a complete record must be refused, so the reader has to
        // check that it used up the whole body.
        bytes.push_back(0);
        EXPECT_THROW(ReadWholeRecord<T>(bytes), Engine::WireError);
    });
}

// The bytes FF FF FF 7F are the lowest byte first, giving 0x7FFFFFFF, the largest signed 32-bit
// count. Only 4 bytes follow, so no list of that size can be there. Reserving memory by such a
// count before comparing it with the bytes left would ask for billions of elements.
TEST(DatabaseRecords, ACountBeyondTheBytesLeftIsRefusedBeforeAnyElement) {
    // A count of 2,147,483,647 with a few bytes after it.
    const Bytes huge = {0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00, 0x00, 0x00};
    // These four records are read from the count on, each with another element type, so each of
    // the list readers is tried.
    EXPECT_THROW(ReadWholeRecord<CharactersResp>(huge), Engine::WireError);
    EXPECT_THROW(ReadWholeRecord<SocialCharactersResp>(huge), Engine::WireError);
    EXPECT_THROW(ReadWholeRecord<ReadStorageItemsResp>(huge), Engine::WireError);
    EXPECT_THROW(ReadWholeRecord<BuildingsResp>(huge), Engine::WireError);
    // The two-byte prefix holds the length plus one, lowest byte first: a text of 1 character
    // gives 02 00, then 63 for "c". With the id complete, the refusal has to come from the count
    // behind it.
    Bytes summons = {0x02, 0x00, 0x63}; // the character id "c"
    summons.insert(summons.end(), huge.begin(), huge.end());
    EXPECT_THROW(ReadWholeRecord<SetSummonBuffsReq>(summons), Engine::WireError);
}

// Refuses on the sending side, so the caller gets a WireError before a broken body exists. The
// first half tries the length of texts, the second half missing nested records.
TEST(DatabaseRecords, WhatCannotBeSentFailsTheWriting) {
    // The prefix stores length plus one in 16 bits: 65535 characters would need 65536, one more
    // than the largest value 65535. 70000 is far beyond it, and must not wrap round to a small
    // length.
    EXPECT_THROW(ToWireBytes(ValidateUserLoginReq{.Username = std::string(65535, 'x')}), Engine::WireError);
    EXPECT_THROW(ToWireBytes(SendMailReq{.ReceiverId = std::string(70000, 'x')}), Engine::WireError);
    // The longest text that fits: its prefix is 65534 + 1 = 65535. With the 2 bytes of the prefix
    // the body is 65534 + 2 = 65536 bytes.
    const Bytes longest = ToWireBytes(FindUsernameReq{.Username = std::string(65534, 'x')});
    EXPECT_EQ(longest.size(), 65536u);
    EXPECT_EQ(ReadWholeRecord<FindUsernameReq>(longest).Username.size(), 65534u);

    // A null character or building has no form on the wire, so a request or an answer that must
    // carry one throws when it was not set.
    EXPECT_THROW(ToWireBytes(UpdateCharacterReq{}), Engine::WireError);
    EXPECT_THROW(ToWireBytes(CharacterResp{}), Engine::WireError);
    EXPECT_THROW(ToWireBytes(CreateBuildingReq{.MapName = "Village"}), Engine::WireError);
    // The first element is good and the second null, so the check must reach each element and not
    // just the first.
    EXPECT_THROW(ToWireBytes(CharactersResp{.List = {Character(), nullptr}}), Engine::WireError);
    // A null pointer is not an empty slot. A free place in a storage has to be sent as
    // CharacterItem::CreateEmptySlot().
    EXPECT_THROW(ToWireBytes(ReadStorageItemsResp{.StorageCharacterItems = {nullptr}}), Engine::WireError);
}

} // namespace
} // namespace Orvane::MMO
