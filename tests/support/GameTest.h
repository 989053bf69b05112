#pragma once

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "host/LanRpgNetworkManager.h"
#include "network/messages/ChatMessage.h"
#include "network/requests/GameRequests.h"
#include "support/EngineTest.h"

namespace Orvane::Testing {

/// Another player on the test's host, in the same process. It joins and makes requests as a real client does, but has
/// no world of its own: it only keeps the messages that it is sent.
class Guest : public Component {
public:
    Engine::NetClient client;
    /// Its character on the server; null if the host refused it.
    Ref<BasePlayerCharacterEntity> entity;
    /// How the host answered its ready data.
    std::optional<AckResponseCode> admission;
    /// The bytes that a kick brought.
    std::vector<uint8_t> kickData;

    /// Connects and sends the data, without waiting for the outcome.
    Task<> Join(Ref<LanRpgNetworkManager> host, JoinData data);
    ConnectionId Id() const { return client.Id().value(); }

    /// The messages of one id that have come since the last call.
    template <class Record>
    std::vector<Record> Take(Engine::MessageId id) {
        std::vector<Record> records;
        for (const std::vector<uint8_t>& body : std::exchange(_inbox[id], {})) {
            records.push_back(Engine::WireReader(body).Read<Record>());
        }
        return records;
    }

protected:
    void OnCreate() override;
    void Update() override;

private:
    std::map<Engine::MessageId, std::vector<std::vector<uint8_t>>> _inbox;
};

/// The real game on an offline host, with a little content of its own:
///
///     maps/field, maps/cave   flat ground around the origin; characters start on the field
///     classes/hero            100 HP, 50 MP, 100 stamina, speed 5; its template is entities/hero
///     items/pebble            junk that stacks to 10 and sells for 3
///     items/sword             a weapon of weapon-types/sword, 10 damage
///
/// Every definition and entity template that is mounted gets registered, so a test adds its own with AddFiles, or
/// replaces one of these under its name, and then calls StartGame.
class GameTest : public EngineTest {
public:
    GameTest();
    ~GameTest() override;

    /// Creates the game instance, with these of its settings, and the manager, and waits until the data is loaded.
    void LoadGame(std::string_view settings = "{}");
    /// Loads the game if need be, and plays alone as a new character "Alice" until `player` is in the world.
    void StartGame(std::string_view settings = "{}");
    /// Plays alone as this character. The game must be loaded.
    void Play(PlayerCharacterDataPtr character);
    /// Waits until the host's own character is in the world, as after a change of map, and sets `player`.
    void AwaitPlayer();

    /// A level 1 hero whose id is its name.
    static PlayerCharacterDataPtr NewCharacter(const std::string& name);
    /// These two return once the guest is in the world or has been refused.
    Guest& AddGuest(const std::string& name) { return AddGuest(JoinData{.character = NewCharacter(name)}); }
    Guest& AddGuest(JoinData data);

    /// Makes a request as the host's own player, and steps until it is answered and its notices have arrived.
    template <class Request, class Response>
    Engine::RequestOutcome<Response> Ask(Engine::RequestType<Request, Response> type,
                                         const std::type_identity_t<Request>& request = {}) {
        return Await(manager->Client().Ask(type, request));
    }

    template <class Request, class Response>
    static Engine::RequestOutcome<Response> Ask(Guest& guest, Engine::RequestType<Request, Response> type,
                                                const std::type_identity_t<Request>& request = {}) {
        return Await(guest.client.Ask(type, request));
    }

    /// Puts items into a character's bag: Give(*player, "items/pebble", 3).
    static void Give(ICharacterData& character, std::string_view item, int32_t amount = 1);
    /// The DataId of a definition, by its asset name.
    static int32_t DataIdOf(std::string_view asset);

    Ref<GameInstance> game;
    Ref<LanRpgNetworkManager> manager;

protected:
    /// Adds the network manager's add-ons, which it finds when it is created.
    virtual void AddManagerComponents(Engine::SceneObject& network) {}
    /// Adds the network manager itself; a test may put a host of its own in its place.
    virtual LanRpgNetworkManager* AddManager(Engine::SceneObject& network) {
        return network.AddComponent<LanRpgNetworkManager>();
    }

public:
    Ref<BasePlayerCharacterEntity> player;

private:
    template <class T>
    static T Await(const Task<T>& task) {
        EXPECT_TRUE(StepUntil([&] { return !task.IsRunning(); }));
        Step(3);
        return task.Result();
    }
};

} // namespace Orvane::Testing
