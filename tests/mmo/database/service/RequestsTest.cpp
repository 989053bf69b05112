#include "ServiceTest.h"

#include "mmo/database/records/DatabaseRequestTypes.h"
#include "records/entries/CharacterItem.h"

namespace Orvane::MMO::Testing {
namespace {

using Engine::AckResponseCode;
using Engine::EmptyMessage;
using Engine::RequestType;

/// Bytes as they stand, for bodies that no record writes.
struct RawBody {
    std::vector<uint8_t> bytes;

    void Serialize(Engine::WireWriter& writer) const { writer.Bytes(bytes); }
    void Deserialize(Engine::WireReader&) {}
};

/// A request of the type that the service can take, with what a record that must be sent needs.
template <class Request>
Request Sample() {
    Request request{};
    if constexpr (requires { request.CharacterData; }) {
        request.CharacterData = std::make_shared<PlayerCharacterData>();
        request.CharacterData->SetId("sample");
        request.CharacterData->SetCharacterName("Sample");
    }
    if constexpr (requires { request.BuildingData; })
        request.BuildingData = std::make_shared<BuildingSaveData>();
    return request;
}

template <class Request>
std::vector<uint8_t> Encode(const Request& request) {
    Engine::WireWriter writer;
    writer.Record(request);
    return {writer.Data().begin(), writer.Data().end()};
}

class ServiceRequests : public ServiceTest {
protected:
    template <class Response>
    AckResponseCode AskRaw(uint16_t id, std::vector<uint8_t> bytes) {
        const RequestType<RawBody, Response> type{id};
        client->Client().RegisterResponse(type);
        return Await(client->Client().Ask(type, RawBody{std::move(bytes)})).code;
    }
};

TEST_P(ServiceRequests, EveryIdIsAnsweredAndNoOther) {
    std::vector<std::pair<uint16_t, AckResponseCode>> answers;
#define ORVANE_ASK_DATABASE_REQUEST(id, name, operation, RequestRecord, ResponseRecord)                                \
    answers.emplace_back(id, Await(client->Client().Ask(DatabaseRequests::name, Sample<RequestRecord>())).code);
    ORVANE_ALL_DATABASE_REQUESTS(ORVANE_ASK_DATABASE_REQUEST)
#undef ORVANE_ASK_DATABASE_REQUEST
    EXPECT_EQ(answers.size(), 76u);
    for (const auto& [id, code] : answers) {
        SCOPED_TRACE(id);
        EXPECT_THAT(code, testing::AnyOf(AckResponseCode::Success, AckResponseCode::Error));
    }
    for (const uint16_t unused : {48, 49, 50, 51, 63, 64, 65, 66, 85})
        EXPECT_EQ(AskRaw<EmptyMessage>(unused, {}), AckResponseCode::Unimplemented) << unused;
    TakeErrors();
}

TEST_P(ServiceRequests, HostileBodiesAreRefusedAndTheServiceGoesOn) {
    const std::vector<uint8_t> user = Encode(GetGoldReq{.UserId = "someone"});
    std::vector<uint8_t> shortUser(user.begin(), user.end() - 1);
    std::vector<uint8_t> longUser = user;
    longUser.insert(longUser.end(), {1, 2, 3, 4, 5, 6, 7});
    std::vector<uint8_t> hugeCount = Encode(SetSummonBuffsReq{.CharacterId = "someone"});
    std::fill(hugeCount.end() - 4, hugeCount.end(), 0x7f);
    std::vector<uint8_t> hugeItems = Encode(Sample<UpdateStorageItemsReq>());
    const std::vector<uint8_t> noItems = Encode(UpdateStorageItemsReq{});
    const std::vector<uint8_t> character = Encode(Sample<UpdateCharacterReq>());

    const struct {
        const char* what;
        uint16_t id;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", DatabaseRequestTypes::RequestGetGold, {}},
        {"short", DatabaseRequestTypes::RequestGetGold, shortUser},
        {"long", DatabaseRequestTypes::RequestGetGold, longUser},
        {"a count past the bytes", DatabaseRequestTypes::RequestSetSummonBuffs, hugeCount},
        {"a character cut in half", DatabaseRequestTypes::RequestUpdateCharacter,
         std::vector<uint8_t>(character.begin(), character.begin() + character.size() / 2)},
        {"a text past the bytes", DatabaseRequestTypes::RequestValidateUserLogin, {0xff, 0xff, 'a'}},
        {"storage without its items", DatabaseRequestTypes::RequestUpdateStorageItems,
         std::vector<uint8_t>(noItems.begin(), noItems.end() - 2)},
    };
    for (const auto& [what, id, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(AskRaw<EmptyMessage>(id, bytes), AckResponseCode::Error);
    }
    const auto gold = Await(client->GetGoldAsync({.UserId = MakeUser("Still")}));
    EXPECT_FALSE(gold.IsError);
    EXPECT_TRUE(service->IsRunning());
}

TEST_P(ServiceRequests, AccountsCharactersAndMoneyRoundTrip) {
    const std::string userId = MakeUser("Ada");
    EXPECT_TRUE(Await(client->CreateUserLoginAsync({.Username = "ADA", .Password = "x", .Email = ""})).IsError);
    EXPECT_TRUE(
        Await(client->ValidateUserLoginAsync({.Username = "Ada", .Password = "wrong"})).Response.UserId.empty());
    EXPECT_EQ(Await(client->FindUsernameAsync({.Username = "ada"})).Response.FoundAmount, 1);

    EXPECT_FALSE(Await(client->UpdateAccessTokenAsync({.UserId = userId, .AccessToken = "token"})).IsError);
    EXPECT_TRUE(Await(client->ValidateAccessTokenAsync({.UserId = userId, .AccessToken = "token"})).Response.IsPass);
    EXPECT_FALSE(Await(client->ValidateAccessTokenAsync({.UserId = userId, .AccessToken = "other"})).Response.IsPass);

    EXPECT_EQ(Await(client->ChangeGoldAsync({.UserId = userId, .ChangeAmount = 70})).Response.Gold, 70);
    EXPECT_TRUE(Await(client->ChangeGoldAsync({.UserId = userId, .ChangeAmount = -71})).IsError);
    EXPECT_EQ(Await(client->GetGoldAsync({.UserId = userId})).Response.Gold, 70);
    EXPECT_EQ(Await(client->ChangeCashAsync({.UserId = userId, .ChangeAmount = INT32_MAX})).Response.Cash, INT32_MAX);
    EXPECT_TRUE(Await(client->ChangeCashAsync({.UserId = userId, .ChangeAmount = 1})).IsError);

    CreateCharacterReq create = Sample<CreateCharacterReq>();
    create.UserId = userId;
    create.CharacterData->SetId("ada-1");
    create.CharacterData->SetCharacterName("Adalind");
    create.CharacterData->SetLevel(3);
    const auto created = Await(client->CreateCharacterAsync(create));
    ASSERT_FALSE(created.IsError);
    EXPECT_EQ(created.Response.CharacterData->UserId(), userId);
    EXPECT_TRUE(Await(client->CreateCharacterAsync(create)).IsError);

    auto changed = Copy(*created.Response.CharacterData);
    changed->SetLevel(20);
    changed->SetUserId("someone else");
    const auto saved = Await(client->UpdateCharacterAsync({.CharacterData = changed}));
    ASSERT_FALSE(saved.IsError);
    EXPECT_EQ(saved.Response.CharacterData->UserId(), userId);
    const auto read = Await(client->ReadCharacterAsync({.UserId = userId, .CharacterId = "ada-1"}));
    ASSERT_FALSE(read.IsError);
    EXPECT_EQ(read.Response.CharacterData->Level(), 20);
    EXPECT_TRUE(Await(client->ReadCharacterAsync({.UserId = "nobody", .CharacterId = "ada-1"})).IsError);
    EXPECT_EQ(Await(client->ReadCharactersAsync({.UserId = userId})).Response.List.size(), 1u);
    EXPECT_EQ(Await(client->GetIdByCharacterNameAsync({.CharacterName = "adalind"})).Response.Id, "ada-1");

    EXPECT_FALSE(Await(client->DeleteCharacterAsync({.UserId = userId, .CharacterId = "ada-1"})).IsError);
    EXPECT_EQ(Await(client->FindCharacterNameAsync({.CharacterName = "Adalind"})).Response.FoundAmount, 0);
    EXPECT_TRUE(Await(client->ReadCharacterAsync({.UserId = userId, .CharacterId = "ada-1"})).IsError);
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("status: Error")));
}

TEST_P(ServiceRequests, GuildsTakeTheGamesRolesAndStoragesHoldOneWriterAtATime) {
    const std::string userId = MakeUser("Bea");
    CreateCharacterReq create = Sample<CreateCharacterReq>();
    create.UserId = userId;
    create.CharacterData->SetId("bea-1");
    create.CharacterData->SetCharacterName("Beatrix");
    ASSERT_FALSE(Await(client->CreateCharacterAsync(create)).IsError);

    const auto guild = Await(client->CreateGuildAsync({.GuildName = "Lanterns", .LeaderCharacterId = "bea-1"}));
    ASSERT_FALSE(guild.IsError);
    ASSERT_TRUE(guild.Response.GuildData);
    EXPECT_EQ(guild.Response.GuildData->GetRoles(), DatabaseNetworkManager::GuildMemberRoles());
    EXPECT_EQ(guild.Response.GuildData->GetRoles().size(), 6u);
    EXPECT_EQ(
        Await(client->ReadCharacterAsync({.UserId = userId, .CharacterId = "bea-1"})).Response.CharacterData->GuildId(),
        guild.Response.GuildData->id);
    EXPECT_EQ(Await(client->FindGuildNameAsync({.GuildName = "LANTERNS"})).Response.FoundAmount, 1);

    const ReadStorageItemsReq forUpdate{
        .StorageType = StorageType::Player, .StorageOwnerId = userId, .ReadForUpdate = true};
    EXPECT_FALSE(Await(client->ReadStorageItemsAsync(forUpdate)).IsError);
    EXPECT_TRUE(Await(client->ReadStorageItemsAsync(forUpdate)).IsError);
    UpdateStorageItemsReq write{.StorageType = StorageType::Player, .StorageOwnerId = userId};
    write.StorageItems = {CharacterItem::Create(7, 1, 3), CharacterItem::CreateEmptySlot(),
                          CharacterItem::Create(8, 1, 1)};
    EXPECT_FALSE(Await(client->UpdateStorageItemsAsync(write)).IsError);
    EXPECT_TRUE(Await(client->UpdateStorageItemsAsync(write)).IsError);
    const auto items =
        Await(client->ReadStorageItemsAsync({.StorageType = StorageType::Player, .StorageOwnerId = userId}));
    // This process has no game data, so its items travel as the slots that they fill.
    const auto ids = [](const std::vector<CharacterItemPtr>& list) {
        std::vector<std::string> result;
        for (const CharacterItemPtr& item : list)
            result.push_back(item->id);
        return result;
    };
    EXPECT_EQ(ids(items.Response.StorageCharacterItems), ids(write.StorageItems));
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("status: Error")));
}

TEST_P(ServiceRequests, MailOutcomesAreAnswersNotFailures) {
    const std::string sender = MakeUser("Cid");
    const std::string receiver = MakeUser("Dot");
    Mail mail;
    mail.senderId = sender;
    mail.title = "Hello";
    mail.gold = 5;
    EXPECT_EQ(Await(client->SendMailAsync({.ReceiverId = "nobody", .Mail = mail})).Response.Error,
              UITextKeys::UI_ERROR_MAIL_SEND_NO_RECEIVER);
    const auto sent = Await(client->SendMailAsync({.ReceiverId = receiver, .Mail = mail}));
    EXPECT_FALSE(sent.IsError);
    EXPECT_EQ(sent.Response.Error, UITextKeys::NONE);
    const auto list = Await(client->MailListAsync({.UserId = receiver, .OnlyNewMails = false}));
    ASSERT_EQ(list.Response.List.size(), 1u);
    const std::string mailId = list.Response.List[0].id;
    EXPECT_EQ(Await(client->GetMailNotificationAsync({.UserId = receiver})).Response.NotificationCount, 1);

    const auto deleteEarly = Await(client->UpdateDeleteMailStateAsync({.MailId = mailId, .UserId = receiver}));
    EXPECT_FALSE(deleteEarly.IsError);
    EXPECT_NE(deleteEarly.Response.Error, UITextKeys::NONE);
    const auto claim = Await(client->UpdateClaimMailItemsStateAsync({.MailId = mailId, .UserId = receiver}));
    EXPECT_EQ(claim.Response.Error, UITextKeys::NONE);
    EXPECT_TRUE(claim.Response.Mail.isClaim);
    EXPECT_NE(Await(client->UpdateClaimMailItemsStateAsync({.MailId = mailId, .UserId = receiver})).Response.Error,
              UITextKeys::NONE);
    EXPECT_EQ(Await(client->UpdateDeleteMailStateAsync({.MailId = mailId, .UserId = receiver})).Response.Error,
              UITextKeys::NONE);
}

TEST_P(ServiceRequests, APeerWithoutTheKeyIsTurnedAway) {
    DatabaseNetworkManager* stranger = Connect("not the key");
    EXPECT_FALSE(stranger->IsClientConnected());
    stranger->StopClient();
    EXPECT_FALSE(Await(client->GetGoldAsync({.UserId = "x"})).IsError);
    TakeErrors();
    TakeWarnings();
}

INSTANTIATE_TEST_SUITE_P(Backends, ServiceRequests, testing::Values(Backend::SQLite, Backend::MariaDB), BackendName);

} // namespace
} // namespace Orvane::MMO::Testing
