#include "mmo/database/records/DatabaseRecords.h"

#include <gmock/gmock.h>

namespace Orvane::MMO {
namespace {

using Bytes = std::vector<uint8_t>;
using Engine::ToWireBytes;

/// The bytes of a write's fields, then those of its operation id: none unless given.
Bytes WithId(Bytes fields, const Bytes& id = Bytes(OperationId::SIZE, 0)) {
    fields.insert(fields.end(), id.begin(), id.end());
    return fields;
}

/// The bytes of a storage's hold that names nobody: its id, two empty names and the epoch.
constexpr size_t STORAGE_HOLD_BYTES = OperationId::SIZE + 2 + 2 + 8;

/// The record is these bytes, and reading them gives back a record with the same bytes.
template <class T>
void ExpectBytes(const T& record, const Bytes& bytes) {
    EXPECT_EQ(ToWireBytes(record), bytes);
    EXPECT_EQ(ToWireBytes(ReadWholeRecord<T>(bytes)), bytes);
}

TEST(DatabaseRecordBytes, BanTimesArePackedHalvesAtEachBoundary) {
    const std::pair<int64_t, Bytes> cases[] = {
        {0, {0x00, 0x00}},
        {-1, {0x01, 0x01}},
        {120, {0x00, 0xF0}},
        {121, {0x00, 0xF1, 0x02}},
        {300, {0x00, 0xF2, 0x68}},
        {1143, {0x00, 0xF8, 0xFE}},
        {1144, {0x00, 0xF9, 0x00, 0x00}},
        {33911, {0x00, 0xF9, 0xFF, 0xFE}},
        {33912, {0x00, 0xFA, 0xF0, 0x08, 0x01}},
        {1'700'000'000, {0x00, 0xFB, 0x00, 0xE2, 0xA7, 0xCA}},
        {4'294'967'296, {0x02, 0x00}},
        // The low half is taken as a signed number on the wire, and must not spread its sign into the high half.
        {2'147'483'648, {0x00, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF}},
        {4'294'967'295, {0x00, 0x01}},
        {INT64_MIN, {0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
    };
    for (const auto& [time, bytes] : cases) {
        SCOPED_TRACE(time);
        ExpectBytes(GetUserUnbanTimeResp{.UnbanTime = time}, bytes);
        EXPECT_EQ(ReadWholeRecord<GetUserUnbanTimeResp>(bytes).UnbanTime, time);
    }
}

TEST(DatabaseRecordBytes, FieldsTakeTheirOwnWidths) {
    ExpectBytes(FindUsernameResp{.FoundAmount = 1}, {0x01, 0, 0, 0, 0, 0, 0, 0});
    // A write ends with its operation id, its 16 bytes as they are.
    OperationId id;
    for (size_t i = 0; i < OperationId::SIZE; ++i)
        id.bytes[i] = static_cast<uint8_t>(i + 1);
    // A write of money then carries the character that it stores with it: a flag, then none here, and the fence.
    std::vector<uint8_t> noCharacter = WithId({0x03, 0x00, 0x75, 0x31, 0xF6, 0xFF, 0xFF, 0xFF},
                                              {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    noCharacter.push_back(0x00);
    noCharacter.insert(noCharacter.end(), 16, 0x00);
    ExpectBytes(ChangeGoldReq{.UserId = "u1", .ChangeAmount = -10, .OpId = id}, noCharacter);
    ExpectBytes(ValidateUserLoginResp{}, {0x00, 0x00});
    ExpectBytes(ValidateUserLoginResp{.UserId = "\xC3\xA9"}, {0x03, 0x00, 0xC3, 0xA9});
    ExpectBytes(DeletePartyReq{.PartyId = 7}, WithId({0x07, 0, 0, 0}));
    ExpectBytes(UpdatePartyReq{.PartyId = 1, .ShareExp = true}, WithId({0x01, 0, 0, 0, 0x01, 0x00}));
    ExpectBytes(CreatePartyReq{.ShareExp = true, .ShareItem = true}, WithId({0x01, 0x01, 0x00, 0x00}));
    ExpectBytes(UpdateGuildMessageReq{.GuildId = 2}, WithId({0x02, 0, 0, 0, 0x00, 0x00}));
    // A read of a storage ends with the hold that it takes: its id, the server's and the character's names, and the
    // epoch, all empty here.
    Bytes holdless(STORAGE_HOLD_BYTES, 0x00);
    Bytes read = {0x02, 0x00, 0x00, 0x01};
    read.insert(read.end(), holdless.begin(), holdless.end());
    ExpectBytes(ReadStorageItemsReq{.StorageType = StorageType::Guild, .ReadForUpdate = true}, read);
    ExpectBytes(ItemIndexAmountMap{.Index = 3, .Amount = -1}, {0x06, 0x01});
    ExpectBytes(ItemIndexAmountMap{.Index = 3, .Amount = 200}, {0x06, 0xF1, 0xA0});
}

TEST(DatabaseRecordBytes, MailOutcomesTravelWhole) {
    ExpectBytes(SendMailResp{}, {0x00});
    ExpectBytes(SendMailResp{.Error = UITextKeys::UI_MAIL_SENT}, {0xF1, 0x0C});
    ExpectBytes(UpdateDeleteMailStateResp{.Error = UITextKeys::UI_ERROR_MAIL_DELETE_NOT_ALLOWED}, {0xF1, 0x12});
    EXPECT_EQ(ReadWholeRecord<UpdateDeleteMailStateResp>(Bytes{0xF1, 0x10}).Error,
              UITextKeys::UI_ERROR_MAIL_CLAIM_WILL_OVERWHELMING);
}

TEST(DatabaseRecordBytes, AbsentListsAndRecordsAreShort) {
    ExpectBytes(CharactersResp{}, {0, 0, 0, 0});
    ExpectBytes(SocialCharactersResp{}, {0, 0, 0, 0});
    ExpectBytes(MailListResp{}, {0, 0, 0, 0});
    ExpectBytes(GuildResp{}, {0x00});
    ExpectBytes(PartyResp{}, {0x00});
    const Bytes storage = ToWireBytes(UpdateStorageItemsReq{.StorageType = StorageType::Player, .StorageOwnerId = "c"});
    // The character's fence, two fixed 64-bit numbers, and the storage's hold come before the id.
    Bytes fields = {0x01, 0x02, 0x00, 0x63, 0, 0, 0, 0, 0x00};
    fields.resize(fields.size() + 16 + STORAGE_HOLD_BYTES, 0);
    EXPECT_EQ(storage, WithId(fields));
    EXPECT_EQ(ReadWholeRecord<UpdateStorageItemsReq>(storage).CharacterData, nullptr);
}

TEST(DatabaseRecordBytes, OnlyOneIsTrue) {
    EXPECT_FALSE(ReadWholeRecord<ValidateAccessTokenResp>(Bytes{0x02}).IsPass);
    EXPECT_TRUE(ReadWholeRecord<ValidateAccessTokenResp>(Bytes{0x01}).IsPass);
    // A presence flag of 2 is no record, and nothing more is read.
    EXPECT_EQ(ReadWholeRecord<GuildResp>(Bytes{0x02}).GuildData, nullptr);
}

TEST(DatabaseRecordBytes, ANegativeCountIsAnEmptyListOfFourBytes) {
    const Bytes bytes = {0xFB, 0xFF, 0xFF, 0xFF, 0x2A};
    Engine::WireReader reader(bytes);
    CharactersResp answer;
    reader.Record(answer);
    EXPECT_TRUE(answer.List.empty());
    EXPECT_EQ(reader.Remaining(), 1u);
}

} // namespace
} // namespace Orvane::MMO
