/*
 * Checks how the cluster's messages look on the wire, then how a running central server deals with
 * the servers that join it. The message tests need no server: they write records with a WireWriter
 * and read the bytes back. The other tests share one central server from the fixture, join
 * scripted servers to it and send through their cluster connections. What should happen is polled
 * with Eventually, while what should not happen is checked after a fixed stretch of StepSeconds.
 * The order of joins and sends matters, since what a server hears depends on who was there before
 * it.
 */
#include "core/GenericUtils.h"
#include "mmo/client/CentralFixture.h"
#include "network/messages/ChatMessage.h"

namespace Orvane::MMO::Testing {
namespace {

using Engine::AckResponseCode;
using Type = UpdateUserCharacterMessage::UpdateType;

// Writing a registration also stamps it. Neither message is given a time or a hash, yet both are
// filled in once Record has run, so Record changes the message that it is handed.
TEST(ClusterMessages, ARegistrationCarriesTheHashOfItsTypeAndTime) {
    RequestAppServerRegisterMessage first{.peerInfo = {.peerType = CentralServerPeerType::MapServer, .extra = "vale"}};
    // Copied before the first write, so that the second message gets a time and a hash of its own
    // and not a copy of the first's.
    RequestAppServerRegisterMessage second = first;
    WireWriter writer;
    const int64_t before = Engine::Time::UnixSeconds();
    writer.Record(first);
    WireWriter other;
    other.Record(second);
    EXPECT_GE(first.time, before);
    // The clock counts whole seconds and may tick between the two writes. The hashes have to agree
    // only when both messages were stamped in the same second.
    if (first.time == second.time) {
        EXPECT_EQ(first.hash, second.hash);
    }
    WireReader reader(writer.Data());
    RequestAppServerRegisterMessage read;
    reader.Record(read);
    EXPECT_TRUE(read.ValidateHash());
    EXPECT_EQ(read.peerInfo.extra, "vale");
    // The time is part of the hashed text, so moving it by one second is enough to break the
    // match.
    read.time += 1;
    EXPECT_FALSE(read.ValidateHash());
    // The time goes back to its written value below, which leaves the empty hash as the one thing
    // wrong.
    read.hash.clear();
    read.time -= 1;
    EXPECT_FALSE(read.ValidateHash());

    // The hashed text is the type's name followed by the time. The value 7 has no name and goes in
    // as its number, so with the time -5 the text is "7-5". The 16 raw digest bytes are then taken
    // as UTF-8, and the trip through UTF-32 here puts replacement characters where they are
    // ill-formed, as the function's result has them.
    EXPECT_EQ(GetAppServerRegisterHash(static_cast<CentralServerPeerType>(7), -5),
              Engine::Text::FromUtf32(Engine::Text::ToUtf32([] {
                  const std::string hex = GenericUtils::GetMD5("7-5");
                  std::string bytes;
                  // Two hex digits make one byte, so the 32 digits of an MD5 give 16 bytes; "0c"
                  // becomes 12.
                  for (size_t i = 0; i < hex.size(); i += 2) {
                      bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
                  }
                  return bytes;
              }())));
    // With the same time the type alone must change the hash: "MapServer1" against
    // "InstanceMapServer1".
    EXPECT_NE(GetAppServerRegisterHash(CentralServerPeerType::MapServer, 1),
              GetAppServerRegisterHash(CentralServerPeerType::InstanceMapServer, 1));
    // The digest of "MapServer2" is 0c17f622bad546cb685b5aeaa5625916. A peer that decodes it as Unicode recommends
    // makes one replacement of each longest ill-formed piece: "ea a5" before "62" is one, not two.
    EXPECT_EQ(GetAppServerRegisterHash(CentralServerPeerType::MapServer, 2),
              Engine::Text::FromUtf32(U"\x0c\x17\ufffd\x22\ufffd\ufffd\x46\ufffd\x68\x5b\x5a\ufffd\x62\x59\x16"));
}

TEST(ClusterMessages, RecordsReadWhatTheyWrite) {
    ResponseAppServerAddressMessage address{.peerInfo = {.connectionId = 5, .networkPort = 9}};
    WireWriter writer;
    writer.Record(address);
    WireReader reader(writer.Data());
    // The 42 is there to be overwritten. After the read the id is 0, which is neither the 5 of the
    // sender nor the 42 left in the reader's object: a connection id means nothing to another peer
    // and does not travel.
    ResponseAppServerAddressMessage read{.peerInfo = {.connectionId = 42}};
    reader.Record(read);
    EXPECT_EQ(read.peerInfo.connectionId, 0);
    EXPECT_EQ(read.peerInfo.networkPort, 9);

    // Only the ids go with a removal, and nothing at all with an unknown type.
    const SocialCharacterData hero{.id = "c1", .userId = "u1", .characterName = "Hero", .level = 3, .currentHp = 9};
    // The loose values on the right spell out the expected layout: one byte for the type, then the
    // character's id, then the user's. The name, level and hit points set on the hero must leave
    // no trace in the bytes.
    EXPECT_EQ(Engine::ToWireBytes(UpdateUserCharacterMessage{.type = Type::Remove, .character = hero}),
              Engine::ToWireBytes(uint8_t{1}, std::string("c1"), std::string("u1")));
    // The single byte is the type itself.
    EXPECT_EQ(Engine::ToWireBytes(UpdateUserCharacterMessage{.type = static_cast<Type>(9), .character = hero}).size(),
              1u);
    const auto online = Engine::ToWireBytes(UpdateUserCharacterMessage{.type = Type::Online, .character = hero});
    WireReader onlineReader(online);
    EXPECT_EQ(onlineReader.Read<UpdateUserCharacterMessage>().character, hero);

    // Fields that were not set still take their place as empty strings, zero vectors and false. A
    // reader finds fields by position, so leaving one out would shift those after it.
    EXPECT_EQ(Engine::ToWireBytes(RequestSpawnMapMessage{.mapId = "vale"}),
              Engine::ToWireBytes(std::string("vale"), std::string(), glm::vec3{}, false, glm::vec3{}, std::string()));
}

/// A registration whose check the sender chose.
struct ForgedRegistration : Engine::WireRecord<ForgedRegistration> {
    CentralServerPeerInfo peerInfo;
    int64_t time = 0;
    std::string hash;

    // The fields go out as they stand, with no stamping on the way, so a wrong hash survives.
    // Their order and packing must stay those of a real registration, or the central server would
    // not find the hash where it looks for it.
    void Transfer(auto& wire) {
        wire.Record(peerInfo);
        wire.Packed(time);
        wire.String(hash);
    }
};

class Cluster : public CentralFixture {};

// Begins with a bare client, because an ordinary registration would get a right hash as it is
// written. Then pairs of servers ask for the same map and the same instance, and the later of each
// pair is refused.
TEST_F(Cluster, OnlyARightlyCheckedAndUniqueServerJoins) {
    Engine::NetClient forger;
    // With the cluster's key the connection itself is accepted, so the refusal below is about the
    // hash and not about the key.
    forger.connectKey = CLUSTER_KEY;
    constexpr Engine::RequestType<ForgedRegistration, ResponseAppServerRegisterMessage> FORGED{0};
    forger.RegisterResponse(FORGED);
    ASSERT_TRUE(forger.Start("127.0.0.1", ClusterPort()));
    // Stays empty until the answer's callback runs, which tells "no answer yet" apart from an
    // answer with some message.
    std::optional<UITextKeys> refused;
    // This client does not belong to the fixture, so the test has to drive it: each poll updates
    // and flushes it, here and in the wait for the answer.
    ASSERT_TRUE(Eventually([&] {
        forger.Update();
        forger.Flush();
        return forger.IsConnected();
    }));
    forger.SendRequest(FORGED, {.peerInfo = {.peerType = CentralServerPeerType::MapServer}, .time = 1, .hash = "x"},
                       [&](const Engine::ResponseContext&, AckResponseCode, const ResponseAppServerRegisterMessage& r) {
                           refused = r.message;
                       });
    ASSERT_TRUE(Eventually([&] {
        forger.Update();
        forger.Flush();
        return refused.has_value();
    }));
    EXPECT_EQ(*refused, UITextKeys::UI_ERROR_INVALID_SERVER_HASH);
    // Unregistered, it is not heard.
    forger.Send(ClusterClient::ROUTE, MMOMessageTypes::UpdateMapUser,
                UpdateUserCharacterMessage{.type = Type::Add, .character = {.id = "c", .userId = "u"}});
    forger.Flush();
    // An ignored message brings no answer to wait for. The pause gives it time to arrive before
    // the test looks for its effect.
    StepSeconds(0.2);
    EXPECT_FALSE(central->MapContainsUser("u"));
    forger.Stop();

    // Drops the warnings gathered so far, so that those compared at the end come from the joins
    // below.
    TakeWarnings();
    JoinCluster(CentralServerPeerType::MapServer, "vale", 9001);
    // JoinCluster hands back the server even when it was refused; the first entry of its
    // registrations is the answer it got. The differing ports show that the map's name is what
    // must be unique, not the address.
    EXPECT_EQ(JoinCluster(CentralServerPeerType::MapServer, "vale", 9002)->registrations.front(),
              UITextKeys::UI_ERROR_MAP_EXISTED);
    JoinCluster(CentralServerPeerType::InstanceMapServer, "i-1", 9003);
    EXPECT_EQ(JoinCluster(CentralServerPeerType::InstanceMapServer, "i-1", 9004)->registrations.front(),
              UITextKeys::UI_ERROR_EVENT_EXISTED);
    // The central server says whom it refused, and who holds what it asked for.
    EXPECT_THAT(TakeWarnings(),
                ::testing::IsSupersetOf(
                    {"Refused a registration from the MapServer at 127.0.0.1:9002: the MapServer at 127.0.0.1:9001 "
                     "serves the map \"vale\" already",
                     "Refused a registration from the InstanceMapServer at 127.0.0.1:9004: the InstanceMapServer at "
                     "127.0.0.1:9003 serves the instance \"i-1\" already"}));
}

// Follows one user, u1, from vale to hollow and then out of the cluster. The steps build on each
// other: vale must join before hollow to be told of it, and cave joins late on purpose, after u1
// was announced.
TEST_F(Cluster, MapsHearEachOtherAndNewMapsLearnWhoIsOnline) {
    ScriptedAppServer* vale = JoinCluster(CentralServerPeerType::MapServer, "vale", 9001);
    ScriptedAppServer* hollow = JoinCluster(CentralServerPeerType::MapServer, "hollow", 9002);
    ASSERT_TRUE(Eventually(
        [&] { return !vale->ReceivedOf<CentralServerPeerInfo>(MMOMessageTypes::AppServerAddress).empty(); }));
    EXPECT_EQ(vale->ReceivedOf<CentralServerPeerInfo>(MMOMessageTypes::AppServerAddress).front().networkPort, 9002);

    vale->cluster.Send(MMOMessageTypes::UpdateMapUser,
                       UpdateUserCharacterMessage{.type = Type::Add, .character = {.id = "c1", .userId = "u1"}});
    // Sent after the user's update on the same connection. Once hollow has the chat, the update
    // must have come too, so it is counted below without a wait of its own.
    vale->cluster.Send(MMOMessageTypes::Chat, ChatMessage{.message = "hello"});
    ASSERT_TRUE(Eventually([&] { return !hollow->ReceivedOf<ChatMessage>(MMOMessageTypes::Chat).empty(); }));
    EXPECT_EQ(hollow->ReceivedOf<ChatMessage>(MMOMessageTypes::Chat).front().message, "hello");
    EXPECT_EQ(hollow->ReceivedOf<UpdateUserCharacterMessage>(MMOMessageTypes::UpdateMapUser).size(), 1u);
    // The central server passes a chat on to the other maps and does not send it back to the one
    // it came from.
    EXPECT_TRUE(vale->ReceivedOf<ChatMessage>(MMOMessageTypes::Chat).empty());
    EXPECT_TRUE(central->MapContainsUser("u1"));
    // The database hears how many are online.
    central->updateUserCountInterval = 0.1f;
    // One user was added, so the count is 1, however many map servers are joined.
    EXPECT_TRUE(Eventually([&] { return database.userCount == 1; }));

    // A warp: the new map adds the user before the old one removes it, and that late removal is not heard.
    hollow->cluster.Send(MMOMessageTypes::UpdateMapUser,
                         UpdateUserCharacterMessage{.type = Type::Add, .character = {.id = "c1", .userId = "u1"}});
    // The two maps have separate connections, with no order between them. Without this pause
    // vale's removal could arrive before hollow's add, and the test would no longer show a late
    // removal.
    StepSeconds(0.2);
    vale->cluster.Send(MMOMessageTypes::UpdateMapUser,
                       UpdateUserCharacterMessage{.type = Type::Remove, .character = {.id = "c1", .userId = "u1"}});
    StepSeconds(0.3);
    // Asserted, because the next lines dereference what FindMapUser returns.
    ASSERT_TRUE(central->MapContainsUser("u1"));
    // The connection id tells which map holds the user: after the warp it must be hollow's.
    EXPECT_EQ(central->Cluster().FindMapUser("u1")->connectionId,
              central->Cluster().FindMapServer("hollow")->connectionId);

    // Nobody sends an update after cave has joined, so what it hears of u1 comes from what the
    // central server remembers.
    ScriptedAppServer* cave = JoinCluster(CentralServerPeerType::MapServer, "cave", 9003);
    ASSERT_TRUE(Eventually(
        [&] { return !cave->ReceivedOf<UpdateUserCharacterMessage>(MMOMessageTypes::UpdateMapUser).empty(); }));
    EXPECT_EQ(cave->ReceivedOf<UpdateUserCharacterMessage>(MMOMessageTypes::UpdateMapUser).front().character.userId,
              "u1");

    // A map that goes takes its users with it, and the others hear of it.
    Engine::DestroyNow(hollow);
    // From here on hollow points to a destroyed server and must not be used. What became of it is
    // asked of the central server by its map's name.
    ASSERT_TRUE(Eventually([&] { return !central->MapContainsUser("u1"); }, 20));
    ASSERT_TRUE(Eventually([&] {
        // The list already holds the update awaited above, so back() has an element to return.
        const auto updates = cave->ReceivedOf<UpdateUserCharacterMessage>(MMOMessageTypes::UpdateMapUser);
        return updates.back().type == Type::Remove;
    }));
    EXPECT_EQ(central->Cluster().FindMapServer("hollow"), nullptr);
    // Its place comes back with no address, so that a map that charges for trips knows that it has gone.
    const auto hollowHeard = [&] {
        // Cave may hear of other maps as well, so hollow's entries are picked out by name, anew on
        // each poll.
        std::vector<CentralServerPeerInfo> heard;
        for (const CentralServerPeerInfo& peer :
             cave->ReceivedOf<CentralServerPeerInfo>(MMOMessageTypes::AppServerAddress))
            if (peer.extra == "hollow")
                heard.push_back(peer);
        return heard;
    };
    // The first entry came when cave joined and carries port 9002; the second came when hollow
    // went and carries port 0 and no address. Type and name are still filled in, which tells a map
    // whose place is gone.
    ASSERT_TRUE(Eventually([&] { return hollowHeard().size() == 2; }));
    EXPECT_EQ(hollowHeard().front().networkPort, 9002);
    EXPECT_EQ(hollowHeard().back().networkPort, 0);
    EXPECT_EQ(hollowHeard().back().networkAddress, "");
    EXPECT_EQ(hollowHeard().back().peerType, CentralServerPeerType::MapServer);
}

TEST_F(Cluster, LookUpsAndTheUserCountAnswerEveryField) {
    JoinCluster(CentralServerPeerType::MapServer, "vale", 9001);
    ScriptedAppServer* asker = JoinCluster(CentralServerPeerType::MapServer, "hollow", 9002);
    // The three requests go out together, and their callbacks fill these in whatever order the
    // answers come. The locals are captured by reference, so the test waits for all three before
    // it reads them.
    std::optional<ResponseAppServerAddressMessage> found;
    std::optional<ResponseAppServerAddressMessage> missing;
    std::optional<ResponseUserCountMessage> count;
    Engine::NetClient& client = asker->cluster.Client();
    client.SendRequest(ClusterRequests::AppServerAddress,
                       {.peerType = CentralServerPeerType::MapServer, .extra = "vale"},
                       [&](const auto&, AckResponseCode, const ResponseAppServerAddressMessage& r) { found = r; });
    // No server has joined for "sea". The asker still gets an answer, whose message says that
    // nothing was found.
    client.SendRequest(ClusterRequests::AppServerAddress,
                       {.peerType = CentralServerPeerType::MapServer, .extra = "sea"},
                       [&](const auto&, AckResponseCode, const ResponseAppServerAddressMessage& r) { missing = r; });
    client.SendRequest(ClusterRequests::UserCount, {},
                       [&](const auto&, AckResponseCode, const ResponseUserCountMessage& r) { count = r; });
    ASSERT_TRUE(Eventually([&] { return found && missing && count; }));
    EXPECT_EQ(found->message, UITextKeys::NONE);
    EXPECT_EQ(found->peerInfo.networkPort, 9001);
    EXPECT_EQ(missing->message, UITextKeys::UI_ERROR_SERVER_NOT_FOUND);
    // Two map servers are joined but no user was added, so servers do not count as users.
    EXPECT_EQ(count->userCount, 0);
}

// Takes a spawn request through its three ends: refused at once with no spawn server, answered
// when the instance registers, and given up when it does not register in time.
TEST_F(Cluster, AnInstanceIsAnsweredOnceItHasRegistered) {
    ScriptedAppServer* map = JoinCluster(CentralServerPeerType::MapServer, "vale");
    const auto ask = [&](RequestSpawnMapMessage request) {
        // The answer is held by a shared pointer that the callback copies. It thus outlives this
        // lambda, and a late answer still has somewhere to go.
        auto answer = std::make_shared<std::optional<ResponseSpawnMapMessage>>();
        map->cluster.Client().SendRequest(
            ClusterRequests::SpawnMap, request,
            [answer](const auto&, AckResponseCode, const ResponseSpawnMapMessage& r) { *answer = r; });
        return answer;
    };
    const auto none = ask({.mapId = "vale", .instanceId = "dungeon-1"});
    ASSERT_TRUE(Eventually([&] { return none->has_value(); }));
    EXPECT_EQ((*none)->message, UITextKeys::UI_ERROR_APP_NOT_READY);

    ScriptedAppServer* spawner = JoinCluster(CentralServerPeerType::MapSpawnServer, "");
    std::optional<RequestSpawnMapMessage> asked;
    // This spawner agrees at once and starts nothing, so the test itself decides when, or whether,
    // the instance registers. The handler writes to a local of the test, which it must not outlive
    // in use.
    spawner->cluster.Client().RegisterRequestHandler(
        ClusterRequests::SpawnMap, [&](Engine::RequestContext, RequestSpawnMapMessage request,
                                       Engine::RequestResult<ResponseSpawnMapMessage> result) {
            asked = request;
            result.Success({.instanceId = request.instanceId, .requestId = request.requestId.value_or("")});
        });
    const auto spawned = ask({.mapId = "vale", .instanceId = "dungeon-1"});
    ASSERT_TRUE(Eventually([&] { return asked.has_value(); }));
    // The map sent no request id. The central server made one of 16 characters before it passed
    // the request on.
    EXPECT_EQ(asked->requestId->size(), 16u);
    // The spawner has agreed by now, but that is not enough: the asker must go on waiting until
    // the instance itself has joined.
    StepSeconds(0.3);
    EXPECT_FALSE(spawned->has_value());
    JoinCluster(CentralServerPeerType::InstanceMapServer, "dungeon-1");
    ASSERT_TRUE(Eventually([&] { return spawned->has_value(); }));
    EXPECT_EQ((*spawned)->message, UITextKeys::NONE);
    EXPECT_EQ((*spawned)->instanceId, "dungeon-1");

    // Shortened only now, because the pause of 0.3 seconds above is just as long and the first
    // request could have run out in it. The spawner agrees to dungeon-2 as well, but no such
    // instance joins, so the limit decides the answer.
    central->mapSpawnMillisecondsTimeout = 300;
    const auto lapsed = ask({.mapId = "vale", .instanceId = "dungeon-2"});
    ASSERT_TRUE(Eventually([&] { return lapsed->has_value(); }));
    EXPECT_EQ((*lapsed)->message, UITextKeys::UI_ERROR_REQUEST_TIMEOUT);
    TakeWarnings();
}

TEST_F(Cluster, ServersJoinAgainWhenTheCentralServerComesBack) {
    ScriptedAppServer* map = JoinCluster(CentralServerPeerType::MapServer, "vale");
    // Fixes the port to the one in use, so that the restarted server listens where the map's
    // client still looks for it.
    central->clusterServerPort = ClusterPort();
    central->StopServer();
    ASSERT_TRUE(central->StartServer());
    // One registration is from the first join and the second from the return. The map makes the
    // second by itself: the test does not call JoinCluster again.
    ASSERT_TRUE(Eventually([&] { return map->registrations.size() == 2; }, 30));
    EXPECT_EQ(map->registrations.back(), UITextKeys::NONE);
    EXPECT_NE(central->Cluster().FindMapServer("vale"), nullptr);
    TakeWarnings();
}

} // namespace
} // namespace Orvane::MMO::Testing
