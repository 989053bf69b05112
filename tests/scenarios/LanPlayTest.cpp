/*
 * Plays a LAN session between a host and two guests, each player in a separate process, and checks
 * what they see, hear, own and save. Device loads the same small game content for each player and
 * records incoming chat, messages and answers. LanPlay runs Alice's device in the test process and
 * drives Bob's and Cid's through Peer. A test calls HostAndJoin first, acts through the host's
 * manager or a guest's Do, then compares the worlds. Movement and requests take game time to
 * arrive, so the tests wait with Until or StepSeconds before they read results.
 */
#include "gamedata/maps/BaseMapInfo.h"
#include "gamedata/settings/NetworkSetting.h"
#include "host/saves/BaseGameSaveSystem.h"
#include "network/actions/ClientGenericActions.h"
#include "network/handlers/IClientChatHandlers.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "records/rules/CharacterDataExtensions.h"
#include "scenarios/Scenario.h"
#include "support/GameTest.h"
#include "support/Peer.h"
#include "support/ServerProcess.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/buildings/StorageEntity.h"
#include "world/dialogs/NpcDialog.h"
#include "world/npc/NpcEntity.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"

namespace Orvane {
namespace {

using Testing::Until;

namespace Id = GameNetworkingConsts;
using StartType = LanRpgNetworkManager::GameStartType;
using testing::ElementsAre;

/// One player's device.
class Device : public Testing::GameTest {
public:
    std::vector<std::string> chat;
    // Kept as the numbers behind UITextKeys, the form in which a test compares them with REFUSED.
    std::vector<int32_t> messages;
    // Empty until a host answers the search, then the name of that host's character. HostAndJoin
    // waits on it.
    std::string foundHost;
    // Empty while a request is under way: Send resets it and the response fills it, so a value
    // means that the latest request was answered.
    std::optional<UITextKeys> answer;
    bool wasDisconnected = false;

    void SetUp() override {
        // These files go in before LoadGame, because the settings that it reads name items/scroll
        // from here.
        AddFiles(
            {{"entities/chest.json", R"({"components": {"NetIdentity": {}, "StorageEntity": {"maxHp": 10}}})"},
             {"items/chest.json", R"({"type": "BuildingItem", "id": "chest", "buildingEntity": "entities/chest"})"},
             {"items/scroll.json", R"({"type": "WarpToMapItem", "id": "scroll", "warpToMapInfo": "maps/cave",
                                       "warpToPosition": [5, 0, 5]})"},
             {"dialogs/ferry.json", R"({"type": "NpcDialog", ".type": "Warp", "warpMap": "maps/cave",
                                       "warpPosition": [5, 0, 5], "confirmRequirement": {"gold": 3}})"},
             {"entities/ferryman.json",
              R"({"components": {"NetIdentity": {}, "NpcEntity": {"startDialog": "dialogs/ferry"}}})"}});
        // The order of the start items matters: the pebbles take inventory index 0 and the scroll
        // index 1, which a test passes to CallServerUseItem.
        LoadGame(R"({"startGold": 1500, "startItems": [{"item": "items/pebble", "amount": 10},
                                                       {"item": "items/scroll", "amount": 1}],
                     "worldmapDestinations": [{"reqGold": 50, "reqLevel": 1, "warpToMapInfo": "maps/cave",
                                               "warpToPosition": [5, 0, 5]}]})");
        ClientGenericActions::onClientReceiveChatMessage.Add(
            [this](const ChatMessage& line) { chat.push_back(line.message); });
        ClientGenericActions::onClientReceiveGameMessage.Add(
            [this](UITextKeys message) { messages.push_back(static_cast<int32_t>(message)); });
        ClientGenericActions::onClientDisconnected.Add([this] { wasDisconnected = true; });
        // A guest needs the address before it can start, and HostAndJoin takes foundHost as the
        // sign that it is there. The game server's port is not read from the answer but handed to
        // Start.
        manager->CacheDiscovery()->onAnswer.Add([this](const Engine::NetAddress& from, const std::string& text) {
            manager->networkAddress = from.address;
            foundHost = DiscoveryData::FromJson(text)->characterName;
        });
    }

    /// As the character that this device has saved, or else as a new one.
    void Start(StartType type, const std::string& name, int port) {
        // The name counts only on a device without a save. Later the first saved character plays
        // on, which is how a second HostAndJoin in one test brings back the same Bob.
        const std::vector<PlayerCharacterDataPtr> saved = LanRpgNetworkManager::SaveSystem().LoadCharacters();
        manager->selectedCharacter = saved.empty() ? NewCharacter(name) : saved.front();
        manager->startType = type;
        // StartGame takes no arguments, so the character, the start type and the port must all be
        // set before it.
        game->GetNetworkSetting()->networkPort = port;
        ASSERT_TRUE(manager->StartGame());
    }

    static BasePlayerCharacterEntity* Own() { return GameInstance::PlayingCharacterEntity(); }
    // Loads the saves afresh at each call, so it shows what was last written, not the character in
    // play. With no save, at(0) throws.
    static PlayerCharacterDataPtr Saved() { return LanRpgNetworkManager::SaveSystem().LoadCharacters().at(0); }
    // Asks for a spawned character as well as the scene, so callers can use Own() as soon as this
    // holds.
    static bool IsPlayingOn(const std::string& scene) {
        return Own() && Own()->IsSpawned() && Engine::Scenes::Current() == scene;
    }

    /// Where this device sees a character; far underground if it does not.
    static Vector3 Sees(const std::string& id) {
        for (const BasePlayerCharacterEntity* character : World::FindAll<BasePlayerCharacterEntity>()) {
            if (character->Id() == id) {
                return character->Owner().Position();
            }
        }
        // LeaveAll reads y < -100 as "gone", so this height must stay below that. It also makes
        // ExpectAt fail for a character that is missing.
        return {0, -1000, 0};
    }

    void Say(ChatChannel channel, const std::string& text, const std::string& to = {}) {
        GameInstance::ClientChatHandlers->SendChatMessage(
            {.channel = channel, .message = text, .senderName = Own()->CharacterName(), .receiverName = to});
    }

    template <class Request>
    void Send(Engine::RequestType<Request, CodeResponse> type, const std::type_identity_t<Request>& request) {
        // The response comes later through the callback, so a caller has to step the worlds until
        // answer is set again.
        answer.reset();
        manager->Client().SendRequest(
            type, request, [this](const ResponseContext&, AckResponseCode code, const CodeResponse& response) {
                // An unexpected code fails the test, yet the message is still stored, so the wait
                // in Succeed ends at once instead of running to its limit.
                EXPECT_EQ(code, AckResponseCode::Success) << EnumName(response.message);
                answer = response.message;
            });
    }
};

using RemoteDevice = Testing::Peer<Device>;

/// Alice hosts in this process; Bob and Cid each have one of their own.
class LanPlay : public Device {
protected:
    void HostAndJoin(const std::string& scene) {
        const int discoveryPort = Testing::ServerProcess::FreePort();
        manager->CacheDiscovery()->port = discoveryPort;
        Start(StartType::Host, "Alice", 0);
        for (const auto& [guest, name] : {std::pair(&bob, "Bob"), std::pair(&cid, "Cid")}) {
            guest->Do(
                [](Device& device, int port) {
                    // A restart calls this a second time on the same devices. Without clearing,
                    // the name left from the first session would end the wait below before the new
                    // host had answered.
                    device.foundHost.clear();
                    device.manager->networkAddress.clear();
                    device.manager->CacheDiscovery()->port = port;
                    device.manager->CacheDiscovery()->StartSearching();
                },
                discoveryPort);
            Until([&] { return guest->Do([](Device& device) { return device.foundHost; }) == "Alice"; });
            // The arguments go to another process, so the name travels as a string, not a pointer.
            // The port is the one the host ended up with after asking for 0.
            guest->Do([](Device& device, std::string name, int port) { device.Start(StartType::Client, name, port); },
                      std::string(name), int{manager->Server().Port()});
        }
        AwaitEverybodyOn(scene);
    }

    void AwaitEverybodyOn(const std::string& scene) {
        const auto isThere = [](Device&, std::string scene) { return IsPlayingOn(scene); };
        Until([&] { return IsPlayingOn(scene) && bob.Do(isThere, scene) && cid.Do(isThere, scene); });
        // Fetched anew after each start or map change, so don't carry an older character pointer
        // across this call.
        player = Own();
        StepSeconds(0.5);
    }

    template <const auto& TYPE>
    static void Succeed(RemoteDevice& guest, const typename std::remove_cvref_t<decltype(TYPE)>::Request& request) {
        // The lambda captures nothing, as it runs on the guest. It can still name TYPE, which is a
        // template argument, while the request travels as a copy.
        guest.Do([](Device& device, std::remove_cvref_t<decltype(request)> request) { device.Send(TYPE, request); },
                 request);
        Until([&] { return guest.Do([](Device& device) { return device.answer.has_value(); }); });
        StepSeconds(0.2);
    }

    static Vector3 SeenBy(RemoteDevice& guest, const std::string& id) {
        return guest.Do([](Device&, std::string id) { return Sees(id); }, id);
    }

    static void ExpectAt(Vector3 seen, Vector3 expected) {
        // Half a unit of slack covers where a movement comes to rest.
        EXPECT_LT(Math::Distance(seen, expected), 0.5f) << seen.x << ", " << seen.y << ", " << seen.z;
    }

    void LeaveAll() {
        // The guests drop out in two ways: Bob leaves while the host runs on, and Cid is still
        // connected when the host stops. Waiting until Alice no longer sees Bob keeps the two
        // cases apart.
        bob.Do([](Device& device) { device.manager->StopHost(); });
        Until([] { return Sees("Bob").y < -100; });
        manager->StopHost();
        Until([&] {
            return cid.Do([](Device& device) { return device.wasDisconnected && Engine::Scenes::Current() == "home"; });
        });
        StepSeconds(0.2);
    }

    RemoteDevice bob;
    RemoteDevice cid;
};

TEST_F(LanPlay, PlayersFindTheHostAndSeeEachOtherMove) {
    HostAndJoin("field");
    // Bob is steered on his own device and Alice on the host, so the checks cover movement that
    // starts on either side.
    bob.Do([](Device&) { Own()->PointClickMovement({6, 0, 0}); });
    player->PointClickMovement({0, 0, -4});
    StepSeconds(3);
    ExpectAt(Sees("Bob"), {6, 0, 0});
    ExpectAt(SeenBy(bob, "Bob"), {6, 0, 0});
    ExpectAt(SeenBy(cid, "Bob"), {6, 0, 0});
    ExpectAt(SeenBy(cid, "Alice"), {0, 0, -4});
}

TEST_F(LanPlay, TheyFormGroupsAndChatOnEveryChannel) {
    HostAndJoin("field");
    Succeed<Id::CreateParty>(bob, {});
    Succeed<Id::SendPartyInvitation>(bob, {.inviteeId = "Cid"});
    // A fresh host has made no party before this one, so its id is 1; the same goes for the guild
    // below.
    Succeed<Id::AcceptPartyInvitation>(cid, {.partyId = 1});
    ASSERT_TRUE(Ask(Id::CreateGuild, {.guildName = "Lanterns"}).IsSuccess());
    ASSERT_TRUE(Ask(Id::SendGuildInvitation, {.inviteeId = "Bob"}).IsSuccess());
    Succeed<Id::AcceptGuildInvitation>(bob, {.guildId = 1});
    EXPECT_THAT(cid.Do([](Device&) { return GameInstance::JoinedParty->GetMemberIds(); }), ElementsAre("Bob", "Cid"));
    EXPECT_EQ(bob.Do([](Device&) { return GameInstance::JoinedGuild->guildName; }), "Lanterns");

    // Alice goes 40 units away while Bob and Cid stay together, so that Local reaches Cid but not
    // her.
    player->Teleport({40, 0, 0}, {});
    StepSeconds(0.5);
    bob.Do([](Device& device) {
        // Each text is the name of its channel, so the lists below read as the channels that a
        // player heard.
        for (const ChatChannel channel : {ChatChannel::Local, ChatChannel::Global, ChatChannel::Whisper,
                                          ChatChannel::Party, ChatChannel::Guild, ChatChannel::System}) {
            device.Say(channel, std::string(EnumName(channel)), "Alice");
        }
    });
    StepSeconds(0.5);
    const auto heard = [](Device& device) { return device.chat; };
    // Alice misses Local through distance and Party because she is no member. Bob hears all six,
    // his own whisper included. Cid is in the party but not the guild, and the whisper went to
    // Alice.
    EXPECT_THAT(chat, ElementsAre("Global", "Whisper", "Guild", "System"));
    EXPECT_THAT(bob.Do(heard), ElementsAre("Local", "Global", "Whisper", "Party", "Guild", "System"));
    EXPECT_THAT(cid.Do(heard), ElementsAre("Local", "Global", "Party", "System"));
}

TEST_F(LanPlay, TheyFollowTheHostAndFindEverythingAsItWasAfterARestart) {
    HostAndJoin("field");
    Succeed<Id::CreateParty>(bob, {});
    Succeed<Id::DepositUserGold>(bob, {.gold = 400});
    Succeed<Id::OpenStorage>(bob, {.storageType = StorageType::Player});
    Succeed<Id::MoveItemToStorage>(bob, {.storageType = StorageType::Player,
                                         .storageOwnerId = "Bob",
                                         .inventoryItemAmount = 3,
                                         .storageItemIndex = -1});

    manager->WarpCharacter(player, "cave", {-30, 0, 5}, false, {});
    AwaitEverybodyOn("cave");
    EXPECT_LT(Math::Distance(SeenBy(cid, "Bob"), Vector3(-30, 0, 5)), 2);
    // The party outlasts a map change, whereas after the restart below its id is back to 0.
    EXPECT_EQ(bob.Do([](Device&) { return Own()->PartyId(); }), 1);

    BuildingSaveData chest;
    chest.SetId("box");
    // Differs from the maxHp of 10, so Cid can see 7 after the restart only if the chest's state
    // was saved.
    chest.SetCurrentHp(7);
    chest.SetPosition({-25, 0, 15});
    chest.SetEntityId(Assets::Load<StorageEntity>("entities/chest")->EntityId());
    manager->CreateBuildingEntity(chest, true);
    // Takes Bob 10 units from the warp target, so his place after the restart has to come from his
    // save.
    bob.Do([](Device&) { Own()->PointClickMovement({-40, 0, 5}); });
    StepSeconds(3);
    LeaveAll();

    HostAndJoin("cave");
    ExpectAt(Sees("Bob"), {-40, 0, 5});
    const auto belongings = [](Device&) {
        return std::vector{Own()->Gold(), Own()->UserGold(), CountNonEquipItems(*Own(), DataIdOf("items/pebble")),
                           Own()->PartyId()};
    };
    // Bob's 1500 gold less the 400 deposited leaves 1100, and 10 pebbles less the 3 stored leaves
    // 7. Cid spent nothing and keeps the starting goods.
    EXPECT_THAT(bob.Do(belongings), ElementsAre(1100, 400, 7, 0));
    EXPECT_THAT(cid.Do(belongings), ElementsAre(1500, 0, 10, 0));
    EXPECT_EQ(manager->ServerStorageHandlers()->GetStorageItems({StorageType::Player, "Bob"}).at(0)->amount, 3);
    EXPECT_EQ(cid.Do([](Device&) { return Ref(World::Find<StorageEntity>())->CurrentHp(); }), 7);
}

TEST_F(LanPlay, AGuestsTripToAnotherMapIsRefusedBeforeItIsPaidFor) {
    HostAndJoin("field");
    bob.Do([](Device& device) {
        // Drops whatever arrived while joining, since the check at the end expects exactly three
        // messages, one for each way of travelling.
        device.messages.clear();
        Own()->CallServerTeleportWorldmap(50, 1, Assets::Load<BaseMapInfo>("maps/cave"), {5, 0, 5});
    });
    StepSeconds(1.5);
    bob.Do([](Device&) { Own()->CallServerUseItem(1); });
    StepSeconds(1.5);
    // The guests know the ferryman from their own content, as they would one that a map places.
    for (RemoteDevice* guest : {&bob, &cid}) {
        guest->Do([](Device& device) {
            device.manager->Objects().RegisterTemplate(*Assets::Load<NpcEntity>("entities/ferryman"));
        });
    }
    NpcEntity* ferryman =
        manager->Objects().Take(*Assets::Load<NpcEntity>("entities/ferryman"), Sees("Bob") + Vector3(1, 0, 0));
    manager->Objects().Spawn(*ferryman);
    StepSeconds(0.5);
    bob.Do([](Device&) {
        // Bob looks up his own copy of the ferryman and sends its object id, which the host can
        // match to its own entity; a pointer would mean nothing there.
        const NpcEntity* seen = World::Find<NpcEntity>();
        ASSERT_TRUE(seen);
        Own()->NpcAction()->CallServerNpcActivate(seen->ObjectId());
    });
    StepSeconds(0.5);
    // The choice belongs to the dialog that the activation opened, hence the wait between the two
    // calls.
    bob.Do([](Device&) { Own()->NpcAction()->CallServerSelectNpcDialogMenu(NpcDialog::CONFIRM_MENU_INDEX); });
    StepSeconds(1);

    constexpr auto REFUSED = static_cast<int32_t>(UITextKeys::UI_ERROR_ONLY_HOST_CAN_CHANGE_MAP);
    EXPECT_THAT(bob.Do([](Device& device) { return device.messages; }), ElementsAre(REFUSED, REFUSED, REFUSED));
    // A worldmap trip charged before the refusal would leave 1450 gold, a ferry ride 1497, and a
    // spent scroll would be missing.
    EXPECT_THAT(bob.Do([](Device&) {
        return std::vector{Own()->Gold(), CountNonEquipItems(*Own(), DataIdOf("items/scroll"))};
    }),
                ElementsAre(1500, 1));
    EXPECT_EQ(Engine::Scenes::Current(), "field");
    LeaveAll();
}

TEST_F(LanPlay, AGuestThatFollowsTheHostSavesWhereItWasOnTheMapItLeft) {
    HostAndJoin("field");
    bob.Do([](Device& device) {
        Own()->PointClickMovement({6, 0, 0});
        // Puts the periodic save out of reach, so the save read below has to come from the map
        // change itself.
        device.manager->autoSaveDuration = 1e9;
    });
    StepSeconds(3);

    manager->WarpCharacter(player, "cave", {-30, 0, 5}, false, {});
    AwaitEverybodyOn("cave");
    EXPECT_EQ(bob.Do([](Device&) { return LanRpgNetworkManager::SaveSystem().LoadCharacters().size(); }), 1u)
        << "a guest saves nobody's character but its own";
    // Bob already stands in the cave near {-30, 0, 5}. Map name and position must both come from
    // the field, since a mixture would later place him at a cave position on the wrong map.
    EXPECT_EQ(bob.Do([](Device&) { return Saved()->CurrentMapName(); }), "field");
    ExpectAt(bob.Do([](Device&) { return Vector3(Saved()->CurrentPosition()); }), {6, 0, 0});
    LeaveAll();
}

} // namespace
} // namespace Orvane
