/*
 * Sends party requests as two players, Ada and Bob, to a map server and checks the answers against
 * the party id in the server's memory and in the database service. Set-up puts the handler objects
 * on the server, starts it and joins the players, in that order. One test sends requests that must
 * be refused and expects both characters to stay without a party. The other follows one party from
 * its creation until it is gone, each step building on the one before.
 */
#include "MapHandlersTest.h"

#include "host/registries/DefaultServerPartyHandlers.h"
#include "host/social/DefaultServerGameMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerPartyMessageHandlers.h"

namespace Orvane::MMO::Testing {
namespace {

using enum UITextKeys;

class Parties : public MapHandlersTest {
protected:
    void SetUp() override {
        if (!SetUpWithShippedGame()) {
            return;
        }
        GameSession::ServerPartyHandlers = Add<DefaultServerPartyHandlers>();
        GameSession::ServerGameMessageHandlers = Add<DefaultServerGameMessageHandlers>();
        MMOServerPartyMessageHandlers* handlers = Add<MMOServerPartyMessageHandlers>();
        // Set before StartMap, since it is called before the server starts. The macro expands to
        // code that uses the names `server` and `handlers`, so the parameter and the capture must
        // keep them.
        registerRequests = [handlers](Engine::NetServer& server) { ORVANE_PARTY_REQUESTS(ORVANE_TEST_SERVE) };
        StartMap();
        ada = &Join("Ada");
        bob = &Join("Bob");
    }

    void TearDown() override {
        // These pointers outlive the test while the handlers sit on the map server's owner, so
        // they are cleared before the base fixture tears down.
        GameSession::ServerPartyHandlers = nullptr;
        GameSession::ServerGameMessageHandlers = nullptr;
        MapHandlersTest::TearDown();
    }

    /// The party of the character in memory and as stored.
    std::pair<int32_t, int32_t> PartyOf(const Player& player) {
        return {player.character->PartyId(), Stored(player)->PartyId()};
    }
    // Null once the service has no such party.
    PartyDataPtr StoredParty(int32_t partyId) {
        return Await(client->ReadPartyAsync({.PartyId = partyId})).Response.PartyData;
    }

    Player* ada = nullptr;
    Player* bob = nullptr;
};

TEST_P(Parties, ARefusedChangeStoresNothing) {
    const std::string bobId = bob->character->Id();
    const struct {
        const char* what;
        std::function<UITextKeys()> ask;
    } cases[] = {
        {"leaving no party", [&] { return Code(*ada, Id::LeaveParty); }},
        {"kicking from no party", [&] { return Code(*ada, Id::KickMemberFromParty, {.memberId = bobId}); }},
        {"leading no party", [&] { return Code(*ada, Id::ChangePartyLeader, {.memberId = bobId}); }},
        {"inviting without a party", [&] { return Code(*ada, Id::SendPartyInvitation, {.inviteeId = bobId}); }},
        {"accepting no invitation", [&] { return Code(*bob, Id::AcceptPartyInvitation, {.partyId = 1}); }},
    };
    for (const auto& [what, ask] : cases) {
        EXPECT_NE(ask(), NONE) << what;
        EXPECT_EQ(PartyOf(*ada), std::pair(0, 0)) << what;
        EXPECT_EQ(PartyOf(*bob), std::pair(0, 0)) << what;
    }
}

TEST_P(Parties, APartyIsStoredAsItChanges) {
    EXPECT_EQ(Code(*ada, Id::CreateParty, {.shareExp = true}), NONE);
    const int32_t partyId = ada->character->PartyId();
    ASSERT_GT(partyId, 0);
    EXPECT_EQ(PartyOf(*ada), std::pair(partyId, partyId));
    EXPECT_NE(Code(*ada, Id::CreateParty), NONE) << "one party at a time";

    EXPECT_EQ(Code(*ada, Id::SendPartyInvitation, {.inviteeId = bob->character->Id()}), NONE);
    // Both accepts leave in one frame on a single invitation: the first succeeds, the second must
    // not, and a member count of 2, Ada and Bob, shows that Bob was added once.
    const auto [first, second] =
        Twice(*bob, Id::AcceptPartyInvitation, {.partyId = partyId, .inviterId = ada->character->Id()});
    EXPECT_EQ(first, UI_PARTY_INVITATION_ACCEPTED);
    EXPECT_NE(second, UI_PARTY_INVITATION_ACCEPTED);
    EXPECT_EQ(PartyOf(*bob), std::pair(partyId, partyId));
    EXPECT_EQ(StoredParty(partyId)->CountMember(), 2);

    EXPECT_EQ(Code(*ada, Id::ChangePartySetting, {.shareExp = false, .shareItem = true}), NONE);
    EXPECT_TRUE(StoredParty(partyId)->shareItem);
    EXPECT_EQ(Code(*ada, Id::ChangePartyLeader, {.memberId = bob->character->Id()}), NONE);
    EXPECT_EQ(StoredParty(partyId)->leaderId, bob->character->Id());
    // Bob leads since the step above, so it is he who removes Ada. That leaves him the last
    // member, and his leaving removes the stored party.
    EXPECT_EQ(Code(*bob, Id::KickMemberFromParty, {.memberId = ada->character->Id()}), NONE);
    EXPECT_EQ(PartyOf(*ada), std::pair(0, 0));
    EXPECT_EQ(Code(*bob, Id::LeaveParty), NONE);
    EXPECT_EQ(PartyOf(*bob), std::pair(0, 0));
    EXPECT_EQ(StoredParty(partyId), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SQLite, Parties, testing::Values(Backend::SQLite));

} // namespace
} // namespace Orvane::MMO::Testing
