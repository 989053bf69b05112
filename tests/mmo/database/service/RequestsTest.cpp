/*
 * Sends requests to a running database service and checks the code of each answer: well-formed
 * samples of every request, ids that no request has, and bodies that are cut, lengthened or filled
 * with false counts. AskRaw sends such bytes under a chosen id, past the records that would write
 * them properly. The tests also run the shared database cases through the client and try to
 * connect with a wrong key. Each test has a service process of its own from ServiceTest.
 */
#include "DatabaseCases.h"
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
    // A raw body is only sent here, so there is nothing to read back.
    void Deserialize(Engine::WireReader&) {}
};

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
        // The type is made on the spot from the bare id, so its response is registered with the
        // client before the request goes out.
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
    EXPECT_EQ(answers.size(), 79u);
    for (const auto& [id, code] : answers) {
        SCOPED_TRACE(id);
        // An Error counts as an answer too, since a sample may name things that are not stored.
        // Unimplemented would mean that the id has no handler, and a Timeout that nothing came
        // back.
        EXPECT_THAT(code, testing::AnyOf(AckResponseCode::Success, AckResponseCode::Error));
    }
    for (const uint16_t unused : {48, 49, 50, 51, 63, 64, 65, 66, 88})
        EXPECT_EQ(AskRaw<EmptyMessage>(unused, {}), AckResponseCode::Unimplemented) << unused;
    TakeErrors();
}

TEST_P(ServiceRequests, HostileBodiesAreRefusedAndTheServiceGoesOn) {
    const std::vector<uint8_t> user = Encode(GetGoldReq{.UserId = "someone"});
    std::vector<uint8_t> shortUser(user.begin(), user.end() - 1);
    std::vector<uint8_t> longUser = user;
    longUser.insert(longUser.end(), {1, 2, 3, 4, 5, 6, 7});
    // Without buffs the record ends in a count of four bytes and the operation id. Filling the
    // count with 0x7f makes it 0x7f7f7f7f, so it claims 2139062143 buffs with no bytes behind
    // them.
    std::vector<uint8_t> hugeCount = Encode(SetSummonBuffsReq{.CharacterId = "someone"});
    // The buffs' count comes just before the operation id.
    std::fill(hugeCount.end() - 4 - OperationId::SIZE, hugeCount.end() - OperationId::SIZE, 0x7f);
    std::vector<uint8_t> hugeItems = Encode(Sample<UpdateStorageItemsReq>());
    const std::vector<uint8_t> noItems = Encode(UpdateStorageItemsReq{});
    const std::vector<uint8_t> goldChange = Encode(ChangeGoldReq{.UserId = "someone", .ChangeAmount = 1});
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
         std::vector<uint8_t>(noItems.begin(), noItems.end() - 2 - OperationId::SIZE)},
        {"a write without its operation id", DatabaseRequestTypes::RequestChangeGold,
         std::vector<uint8_t>(goldChange.begin(), goldChange.end() - OperationId::SIZE)},
    };
    // The cases share one client, so each also needs the connection to have outlived the bodies
    // before it.
    for (const auto& [what, id, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(AskRaw<EmptyMessage>(id, bytes), AckResponseCode::Error);
    }
    const auto gold = Await(client->GetGoldAsync({.UserId = MakeUser("Still")}));
    EXPECT_TRUE(gold.IsDone());
    EXPECT_TRUE(service->IsRunning());
}

TEST_P(ServiceRequests, EveryCaseOfTheDatabaseClientsHolds) {
    for (const auto& [name, run] : DATABASE_CASES) {
        SCOPED_TRACE(name);
        // The cases share the client and the service's data, so a case finds what the earlier ones
        // stored.
        DatabaseCases cases(*client);
        (cases.*run)();
    }
    // Each also holds for an empty list, so a run without errors passes.
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("status: Error")));
}

TEST_P(ServiceRequests, APeerWithoutTheKeyIsTurnedAway) {
    // Connect gives the manager back even when its wait ends without a connection, which is the
    // outcome wanted here.
    DatabaseNetworkManager* stranger = Connect("not the key");
    EXPECT_FALSE(stranger->IsClientConnected());
    stranger->StopClient();
    EXPECT_TRUE(Await(client->GetGoldAsync({.UserId = "x"})).IsDone());
    TakeErrors();
    TakeWarnings();
}

INSTANTIATE_TEST_SUITE_P(Backends, ServiceRequests, testing::Values(Backend::SQLite, Backend::MariaDB), BackendName);

} // namespace
} // namespace Orvane::MMO::Testing
