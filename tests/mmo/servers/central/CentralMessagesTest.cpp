/*
 * Pins down the wire form of the central server's messages, either by writing a record and reading
 * it back or by comparing raw bytes. The byte comparisons hold what a round trip cannot see, such
 * as field order and the size of an empty list. The last test holds which request types count as
 * central ones.
 */
#include "mmo/servers/central/CentralMessages.h"

#include <gmock/gmock.h>

namespace Orvane::MMO {
namespace {

using Engine::ToWireBytes;

// Reads into a value-initialised record and expects the reader to end exactly at the last byte, so
// a field that is written but not read fails here. The byte count is stored only when size is
// given.
template <class Record>
Record RoundTrip(const Record& record, size_t* size = nullptr) {
    WireWriter writer;
    writer.Record(record);
    if (size) {
        *size = writer.Size();
    }
    WireReader reader(writer.Data());
    Record read{};
    reader.Record(read);
    EXPECT_TRUE(reader.AtEnd());
    return read;
}

TEST(CentralMessages, AFailedLoginStillCarriesEveryField) {
    size_t size = 0;
    const auto read =
        RoundTrip(ResponseUserLoginMessage{.message = UITextKeys::UI_ERROR_INVALID_USERNAME_OR_PASSWORD}, &size);
    EXPECT_EQ(read.message, UITextKeys::UI_ERROR_INVALID_USERNAME_OR_PASSWORD);
    // The code, two empty texts and a packed 0 in two halves.
    EXPECT_GT(size, 3u);
    const auto banned = RoundTrip(ResponseValidateAccessTokenMessage{
        .message = UITextKeys::UI_ERROR_USER_BANNED, .userId = "u1", .accessToken = "t", .unbanTime = 4102444800});
    EXPECT_EQ(banned.userId, "u1");
    // 4102444800 is above 2147483647, so a signed 32-bit field would not carry it.
    EXPECT_EQ(banned.unbanTime, 4102444800);
}

TEST(CentralMessages, ACharacterListWithoutCharactersIsItsCodeAndACountOfZero) {
    WireWriter writer;
    writer.Record(ResponseCharactersMessage{.message = UITextKeys::NONE});
    EXPECT_THAT(std::vector<uint8_t>(writer.Data().begin(), writer.Data().end()), testing::ElementsAre(0, 0));
    auto character = std::make_shared<PlayerCharacterData>();
    character->SetId("c1");
    character->SetCharacterName("Hero");
    const auto read = RoundTrip(ResponseCharactersMessage{.characters = {character}});
    ASSERT_EQ(read.characters.size(), 1u);
    EXPECT_EQ(read.characters[0]->CharacterName(), "Hero");
}

TEST(CentralMessages, ANewCharacterSendsItsTemplateBeforeItsClass) {
    const std::vector<uint8_t> bytes =
        ToWireBytes(RequestCreateCharacterMessage{.characterName = "", .entityId = 7, .dataId = 3, .factionId = 0});
    const std::vector<uint8_t> name = ToWireBytes(std::string());
    ASSERT_GE(bytes.size(), name.size() + 8);
    // Each id takes four bytes with the low one first, so 7 stands right after the name and 3 four
    // bytes later. A round trip would still pass if writer and reader both swapped the two.
    EXPECT_EQ(bytes[name.size()], 7);
    EXPECT_EQ(bytes[name.size() + 4], 3);
}

TEST(CentralMessages, ADisconnectBlockGivesItsFirstCodeAndNothingMore) {
    std::vector<uint8_t> block = WriteDisconnectReason(UITextKeys::UI_ERROR_KICKED_FROM_SERVER);
    block.insert(block.end(), {9, 9, 9});
    EXPECT_EQ(ReadDisconnectReason(block), UITextKeys::UI_ERROR_KICKED_FROM_SERVER);
    EXPECT_EQ(ReadDisconnectReason({}), UITextKeys::NONE);

    WireWriter writer;
    WriteByteBlock(writer, block);
    WireReader reader(writer.Data());
    EXPECT_EQ(ReadByteBlock(reader), block);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(CentralMessages, OnlyTheAccountRequestsAreTheGameClientsToAsk) {
    std::vector<uint16_t> central;
    // Tries types 0 to 15; 9 stays out although 8 and 10 are central.
    for (uint16_t type = 0; type < 16; ++type) {
        if (MMORequestTypes::IsCentralRequest(type)) {
            central.push_back(type);
        }
    }
    EXPECT_THAT(central, testing::ElementsAre(2, 3, 4, 5, 6, 7, 8, 10));
}

} // namespace
} // namespace Orvane::MMO
