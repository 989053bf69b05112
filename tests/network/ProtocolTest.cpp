/*
 * Pins the exact bytes of network records, so that a change of field order, width or condition
 * shows up as a failing test. ExpectLayout does the work in both directions: it writes a record,
 * compares the bytes, reads them back and writes them again. Two encodings recur in the expected
 * bytes. Packed integers are doubled when positive, so 1 is written as 2 and 3 as 6, and strings
 * begin with two bytes that hold their length plus one, or zero when empty.
 */
#include "network/messages/ChatMessage.h"
#include "network/messages/UpdateGuildMessage.h"
#include "network/messages/UpdatePartyMessage.h"
#include "network/messages/UpdateSocialMemberMessage.h"
#include "network/requests/GameRequests.h"

#include <gmock/gmock.h>

namespace Orvane {
namespace {

using Bytes = std::vector<uint8_t>;
using Engine::ToWireBytes;

/// The record is written as these bytes, and what is read from them is written the same again.
template <class Record>
void ExpectLayout(const Record& record, const Bytes& bytes) {
    EXPECT_EQ(ToWireBytes(record), bytes);
    Engine::WireReader reader(bytes);
    // The bytes are compared rather than the records, because a field that is not sent comes back
    // as its default.
    EXPECT_EQ(ToWireBytes(reader.Read<Record>()), bytes);
    // Reading must use up exactly what was written; a leftover byte would shift whatever follows.
    EXPECT_TRUE(reader.AtEnd());
}

TEST(Protocol, TheRequestsTakeEveryIdFrom100To185Once) {
// Keeps the first argument of each entry in the request list, its id, and drops the rest.
#define ORVANE_ID(id, ...) id,
    std::vector ids{ORVANE_ALL_REQUESTS(ORVANE_ID)};
#undef ORVANE_ID
    // From 100 to 185 there are 86 ids. A gap, a duplicate or an id outside the range each breaks
    // the match.
    std::vector<int> expected(86);
    std::iota(expected.begin(), expected.end(), 100);
    EXPECT_THAT(ids, testing::UnorderedElementsAreArray(expected));
}

TEST(Protocol, ARefusalCarriesNoPayloadExceptInTheProfileResponses) {
    constexpr auto REFUSED = UITextKeys::UI_ERROR_NOT_LOGGED_IN;
    ExpectLayout(ResponseCashShopInfoMessage{.cash = 1, .cashShopItemIds = {2}}, {0, 2, 1, 0, 0, 0, 4});
    // The cash is set but not written: a refusal ends after its message.
    ExpectLayout(ResponseCashShopInfoMessage{.message = REFUSED, .cash = 1}, {30});
    ExpectLayout(ResponseMailNotificationMessage{.notificationCount = 1}, {0, 1, 0, 0, 0});
    // Here the payload follows even a refusal, so a reader must not stop at the message.
    ExpectLayout(ResponseAvailableIconsMessage{.message = REFUSED, .iconIds = {2}}, {30, 1, 0, 2, 0, 0, 0});
    ExpectLayout(ResponseSetTitleMessage{.message = REFUSED, .dataId = 2}, {30, 4});
    ExpectLayout(ResponseMailListMessage{.onlyNewMails = true}, {1, 0, 0, 0, 0});
    ExpectLayout(ResponseGetGuildMessage{}, {0});
}

TEST(Protocol, RequestsKeepTheirOrderAndWidths) {
    ExpectLayout(RequestSendMailMessage{.gold = 1}, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    ExpectLayout(RequestRefineItemMessage{.inventoryType = InventoryType::Unknow, .index = 1}, {254, 2, 0, 0});
    // The two move requests carry the same three numbers in opposite order, 2, 4, 6 and 6, 4, 2,
    // so swapped fields cannot go unnoticed.
    ExpectLayout(
        RequestMoveItemFromStorageMessage{.storageItemIndex = 1, .storageItemAmount = 2, .inventoryItemIndex = 3},
        {0, 0, 0, 2, 4, 6, 0, 0});
    ExpectLayout(
        RequestMoveItemToStorageMessage{.inventoryItemIndex = 3, .inventoryItemAmount = 2, .storageItemIndex = 1},
        {0, 0, 0, 6, 4, 2, 0, 0});
}

TEST(Protocol, AChatLineNamesAGuildAndAChannelOnlyWhenItHasThem) {
    // The last four bytes are the guild id, the server flag and the two halves of the time. The
    // guild name and channel 9 leave no trace.
    Bytes local(1 + 7 * 2 + 4);
    ExpectLayout(ChatMessage{.guildName = "unsent", .channelId = 9}, local);
    Bytes guild(1 + 7 * 2);
    guild[0] = 4;
    // Guild 7 and channel 7 each become 14. The time, 1 << 32, has a high half of 1, written as 2,
    // and a low half of 0.
    guild.insert(guild.end(), {14, 2, 0, 'G', 14, 1, 2, 0});
    ExpectLayout(ChatMessage{.channel = ChatChannel::Guild,
                             .guildId = 7,
                             .guildName = "G",
                             .channelId = 7,
                             .sendByServer = true,
                             .timestamp = int64_t{1} << 32},
                 guild);
}

TEST(Protocol, UpdatesCarryOnlyTheFieldsOfTheirType) {
    using Party = UpdatePartyMessage::UpdateType;
    using Guild = UpdateGuildMessage::UpdateType;
    ExpectLayout(UpdatePartyMessage{.type = Party::Terminate, .id = 1, .characterId = "a"}, {3, 1, 0, 0, 0});
    ExpectLayout(UpdatePartyMessage{.id = 1, .shareItem = true, .characterId = "a"}, {0, 1, 0, 0, 0, 0, 1, 2, 0, 'a'});
    ExpectLayout(UpdateGuildMessage{.type = Guild::SetSkillLevel, .id = 1, .level = 2, .dataId = 3}, {6, 2, 6, 4});
    // An update type that is not known still travels, with nothing but its type and id.
    ExpectLayout(UpdateGuildMessage{.type = Guild{99}, .id = 1, .level = 2}, {99, 2});
    ExpectLayout(UpdateSocialMemberMessage{.type = UpdateSocialMemberMessage::UpdateType::Remove,
                                           .socialId = 1,
                                           .character = {.id = "a", .level = 9}},
                 {2, 2, 2, 0, 'a'});
}

TEST(Protocol, SocialRecords) {
    // The title's 4 comes before the hit points' 6, whatever the order in the initializer
    // suggests.
    ExpectLayout(SocialCharacterData{.guildRole = 1, .currentHp = 3, .maxMp = 4, .titleDataId = 2},
                 {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 4, 6, 0, 0, 8});
    // Only the fields named in the options are written, so the score of 5 is left out.
    ExpectLayout(GuildListEntry{.id = 1, .fieldOptions = GuildListFieldOptions::Options, .score = 5, .options = "o"},
                 {2, 0, 0, 0, 16, 2, 0, 'o'});
    GuildData guild;
    guild.id = 1;
    guild.score = 2;
    guild.gold = 3;
    guild.SetSkillLevel(4, 5);
    ExpectLayout(guild, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 4,
                         6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 8, 10});
}

} // namespace
} // namespace Orvane
