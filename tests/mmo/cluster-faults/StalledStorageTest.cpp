// A map server stalls between reading an account's storage for a move and writing it, while the account plays on
// another server of the map that takes the stalled one's place: the same character, or another character of the
// account, takes an item out of the storage there once the storage is its to take. The stalled server goes on, and
// the other takes a second item out. Both moves on the other server are stored, nothing of the stalled server's move
// is, and each item ends in one place, on SQLite and on MariaDB.

#include "../client/TradeDriver.h"
#include "ProcessCluster.h"
#include "network/GameNetworkingConsts.h"
#include "network/requests/GameRequests.h"
#include "records/PlayerCharacterData.h"
#include "records/entries/CharacterItem.h"
#include "support/ServerProcess.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>

namespace Orvane::MMO::Testing {
namespace {

using Engine::AckResponseCode;
using Orvane::Testing::ServerProcess;

/// Who takes the item out on the other server: the character that the stalled server played, or another of its
/// account.
enum class Mover { SameCharacter, AnotherCharacter };

struct Case {
    bool isMariaDb = false;
    Mover mover = Mover::SameCharacter;
};

std::string NameOfCase(const testing::TestParamInfo<Case>& info) {
    return fmt::format("{}_{}", info.param.isMariaDb ? "MariaDB" : "SQLite",
                       info.param.mover == Mover::SameCharacter ? "SameCharacter" : "AnotherCharacter");
}

class StalledStorage : public ProcessCluster<std::string>, public testing::WithParamInterface<Case> {
public:
    void SetUp() override {
        if (GetParam().isMariaDb && !std::filesystem::exists(MariaDbFolder() / "connection"))
            GTEST_SKIP() << "The test database server is not running: run the tests through ctest";
        ProcessCluster::SetUp();
        if (HasFatalFailure())
            return;
        static std::atomic<int> count = 0;
        const int number = ++count;
        folder = ServerProcess::TestFolder(fmt::format("stalled-storage-{}", number));
        if (GetParam().isMariaDb) {
            databaseName = fmt::format("orvane_stalled_{}_{}", getpid(), number);
            RunMariaDb("CREATE DATABASE " + databaseName + " CHARACTER SET utf8mb4");
            std::filesystem::create_directories(folder / "Config");
            std::ofstream(folder / "Config" / "serverConfig.json") << nlohmann::json{
                {"databaseOptionIndex", 1},
                {"mySqlConnectionString", FirstLine(MariaDbFolder() / "connection") +
                                              " db=" + databaseName}}.dump(4);
        }
        vale = CentralFixture::MapIdOf("vale");
        StartCluster({.database = "database", .central = "central", .map = "stalled"});
    }

    void TearDown() override {
        for (const auto& [name, process] : processes) {
            process->Resume();
            process->Kill();
        }
        if (!databaseName.empty())
            RunMariaDb("DROP DATABASE " + databaseName);
    }

    void Pump() override {
        for (ClusterPlayer* player : {&owner, &mover}) {
            if (player->map && player->map->IsRunning()) {
                player->map->Update();
                player->map->Flush();
            }
        }
    }

    /// Makes another character of the owner's account, as its player would at the central server.
    void MakeAnotherCharacter() {
        auto* central = Engine::World::Create("Player")->AddComponent<CentralNetworkManager>();
        const Engine::ScopeExit done([&] { Engine::Destroy(&central->Owner()); });
        ASSERT_TRUE(Within(30, [&] {
            if (!central->IsClient())
                central->StartClient("127.0.0.1", centralPort);
            return central->IsClientConnected();
        }));
        std::optional<UITextKeys> login;
        central->RequestUserLogin(owner.name, "secret",
                                  [&](const Engine::ResponseContext&, AckResponseCode,
                                      const ResponseUserLoginMessage& response) { login = response.message; });
        ASSERT_TRUE(Within(15, [&] { return login.has_value(); }));
        ASSERT_EQ(*login, UITextKeys::NONE);
        ASSERT_EQ(CentralFixture::Create(*central, owner.name + "two"), UITextKeys::NONE);
        for (const PlayerCharacterDataPtr& character : CentralFixture::Characters(*central).characters) {
            if (character->Id() != owner.character->Id())
                mover.character = character;
        }
        ASSERT_TRUE(mover.character);
    }

    /// Sends a move of the first item of the kind out of the account's storage, as the storage is stored now.
    std::shared_ptr<Sent> TakeOut(ClusterPlayer& player, int32_t kind) { return TakeOutFrom(player, SlotOf(kind)); }

    /// The slot of the account's storage that holds the first item of the kind, as it is stored now.
    int32_t SlotOf(int32_t kind) {
        const auto held = Stored(Database()->ReadStorageItemsAsync(
            {.StorageType = StorageType::Player, .StorageOwnerId = owner.login.userId}));
        EXPECT_TRUE(held && held->IsDone());
        int32_t index = -1;
        if (held) {
            const auto& slots = held->Response.StorageCharacterItems;
            for (size_t i = 0; i < slots.size() && index < 0; ++i) {
                if (NotEmptySlot(slots[i]) && slots[i]->dataId == kind)
                    index = static_cast<int32_t>(i);
            }
        }
        EXPECT_GE(index, 0) << "the storage holds no item of kind " << kind;
        return index;
    }

    std::shared_ptr<Sent> TakeOutFrom(ClusterPlayer& player, int32_t index) {
        auto sent = std::make_shared<Sent>();
        player.map->SendRequest(GameNetworkingConsts::MoveItemFromStorage,
                                RequestMoveItemFromStorageMessage{.storageType = StorageType::Player,
                                                                  .storageOwnerId = owner.login.userId,
                                                                  .storageItemIndex = index,
                                                                  .storageItemAmount = 1,
                                                                  .inventoryItemIndex = -1},
                                AnswerTo(sent), {.timeoutMilliseconds = 0});
        return sent;
    }

    /// Sends the move to the server, and stops that server once the database service has taken the storage's hold for
    /// the move, before the server has heard so. The service stands still while the server sends its read, but for
    /// less than the silence after which the server gives the connection up, with the read on it, and connects again.
    /// A server that has not sent the read by then (it waits for a save of the character that the stilled service has
    /// yet to answer, or the machine is busy) is stopped while the service goes on, and then goes on once more beside
    /// the stilled service, until the service holds the storage. False when it never did.
    bool TakeOutAndStall(ClusterPlayer& player, int32_t kind, const std::string& server) {
        const int32_t index = SlotOf(kind);
        processes["database"]->Pause();
        TakeOutFrom(player, index);
        for (int turn = 1; turn <= 30; ++turn) {
            (void)Within(DatabaseNetworkManager::SILENCE_SECONDS / 2, [] { return false; });
            processes[server]->Pause();
            processes["database"]->Resume();
            // The service takes the server's read, when it has come, before the test's own.
            if (IsStorageHeld()) {
                std::cout << "The service took the stalled server's read in turn " << turn << "\n";
                return true;
            }
            processes["database"]->Pause();
            processes[server]->Resume();
        }
        processes["database"]->Resume();
        return false;
    }

    /// Whether a move holds the account's storage now: a read for update is refused. One that is not refused takes
    /// the storage itself, and gives it back at once as it is.
    bool IsStorageHeld() {
        const auto read = Stored(Database()->ReadStorageItemsAsync(
            {.StorageType = StorageType::Player, .StorageOwnerId = owner.login.userId, .ReadForUpdate = true}));
        // A refusal is logged as the client's error.
        EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("Cannot ReadStorageItemsAsync status: Error")));
        if (read && read->IsDone()) {
            (void)Stored(Database()->UpdateStorageItemsAsync({.StorageType = StorageType::Player,
                                                              .StorageOwnerId = owner.login.userId,
                                                              .StorageItems = read->Response.StorageCharacterItems}));
            return false;
        }
        return read && read->IsRefused();
    }

    std::string databaseName;
    std::string vale;
    /// The account's player on the stalled server, and who plays it on the other.
    ClusterPlayer owner;
    ClusterPlayer mover;
};

TEST_P(StalledStorage, EachItemEndsInOnePlace) {
    owner.name = "ada";
    ASSERT_TRUE(driver.CentralLogin(owner, true));
    if (GetParam().mover == Mover::AnotherCharacter) {
        ASSERT_NO_FATAL_FAILURE(MakeAnotherCharacter());
        // That login ended the owner's session: it logs in again.
        ASSERT_TRUE(driver.CentralLogin(owner, false));
    } else {
        mover.character = owner.character;
    }
    mover.name = owner.name;
    const auto read =
        Stored(Database()->ReadCharacterAsync({.UserId = owner.login.userId, .CharacterId = owner.character->Id()}));
    ASSERT_TRUE(read && read->IsDone() && read->Response.CharacterData);
    const std::vector<int32_t> kinds = TradeDriver::KindsToTrade(KindsCarried(*read->Response.CharacterData), 2);
    ASSERT_EQ(kinds.size(), 2u);
    ASSERT_TRUE(driver.Stock(owner, 100, kinds));
    ASSERT_TRUE(driver.Enter(owner, {.networkAddress = "127.0.0.1", .networkPort = mapPort}, {}));

    // The first server reads the storage to take the first item out, and stalls.
    ASSERT_TRUE(TakeOutAndStall(owner, kinds[0], "stalled")) << "the stalled server took no hold of the storage";
    const auto stalledAt = ClusterPlayer::Clock::now();

    // Another server of the map takes its place in the cluster, and the account plays there.
    const int otherPort = ServerProcess::FreePort();
    Add("other", {"-startMapServer", "-mapId", vale, "-mapPort", std::to_string(otherPort), "-clusterPort",
                  std::to_string(clusterPort), "-databaseManagerPort", std::to_string(databasePort)});
    ASSERT_TRUE(Within(60, [&] {
        return processes["central"]->Printed(fmt::format("registered for \"{}\" at 127.0.0.1:{}", vale, otherPort)) > 0;
    })) << processes["central"]->Output();
    owner.map->Stop();
    std::optional<MMOWarpMessage> sentTo;
    for (int attempt = 0; attempt < 4 && !sentTo; ++attempt)
        sentTo = driver.CentralLogin(mover, false);
    ASSERT_TRUE(sentTo) << "the account could not log in again";
    ASSERT_EQ(sentTo->networkPort, otherPort);
    bool isIn = false;
    for (int attempt = 0; attempt < 6 && !isIn; ++attempt)
        isIn = driver.Enter(mover, *sentTo, {});
    ASSERT_TRUE(isIn) << "the account could not enter the other server";

    // It takes the first item out there, once the storage is its to take.
    bool isTaken = false;
    for (int attempt = 0; attempt < 60 && !isTaken; ++attempt) {
        const std::shared_ptr<Sent> sent = TakeOut(mover, kinds[0]);
        (void)Within(30, [&] { return sent->code.has_value(); });
        isTaken = sent->IsDone();
        if (!isTaken)
            (void)Within(1, [] { return false; });
    }
    ASSERT_TRUE(isTaken) << "the other server never took the item out";
    const double takenAfter = SecondsSince(stalledAt);
    std::cout << "The other server took the first item out " << takenAfter << " s after the first stalled\n";
    if (GetParam().mover == Mover::SameCharacter) {
        // The character's new server holds it, and the storage's hold in its name is over: the storage is the
        // other's at once, while the stalled server has yet to go on, and its move and its write of the storage as it
        // read it are refused.
        EXPECT_LT(takenAfter, 20);
    }

    // The stalled server goes on, and then the other takes the second item out.
    const size_t refusedBefore = processes["stalled"]->Printed("Cannot move items in storage");
    processes["stalled"]->Resume();
    (void)Within(5, [] { return false; });
    if (GetParam().mover == Mover::SameCharacter)
        EXPECT_GT(processes["stalled"]->Printed("Cannot move items in storage"), refusedBefore)
            << "the stalled server's move was not refused";
    const std::shared_ptr<Sent> secondMove = TakeOut(mover, kinds[1]);
    EXPECT_TRUE(Within(30, [&] { return secondMove->code.has_value(); }));
    EXPECT_TRUE(secondMove->IsDone()) << "the second move was answered " << static_cast<int>(secondMove->message);

    // The players leave, and the servers save their characters as they go.
    mover.map->Stop();
    (void)Within(15, [] { return false; });
    std::vector<const ClusterPlayer*> players{&owner};
    if (GetParam().mover == Mover::AnotherCharacter)
        players.push_back(&mover);
    mover.login = owner.login;
    const auto expectOnePlace = [&](std::string_view how) {
        SCOPED_TRACE(how);
        // The characters' bags, each once, and the account's storage once.
        auto places = driver.ItemPlaces(players, kinds);
        const auto storage = Stored(Database()->ReadStorageItemsAsync(
            {.StorageType = StorageType::Player, .StorageOwnerId = owner.login.userId}));
        ASSERT_TRUE(places && storage && storage->IsDone());
        for (const CharacterItemPtr& item : storage->Response.StorageCharacterItems) {
            if (!NotEmptySlot(item) || players.size() < 2)
                continue;
            std::vector<std::string>& ids = (*places)[item->dataId];
            if (const auto again = std::ranges::find(ids, item->id); again != ids.end())
                ids.erase(again);
        }
        ExpectEachItemInOnePlace(*places, kinds);
        for (const CharacterItemPtr& item : storage->Response.StorageCharacterItems)
            EXPECT_FALSE(NotEmptySlot(item) && std::ranges::find(kinds, item->dataId) != kinds.end())
                << "item " << item->dataId << " is still in the storage";
    };
    expectOnePlace("as the database service answers");
    // A service started afresh reads everything from the store.
    EXPECT_GE(processes["database"]->Stop(), 0);
    processes["database"]->Start();
    ASSERT_TRUE(processes["database"]->WaitFor("Serving on")) << processes["database"]->Output();
    database_->StopClient();
    expectOnePlace("as stored");
}

INSTANTIATE_TEST_SUITE_P(Backends, StalledStorage,
                         testing::Values(Case{false, Mover::SameCharacter}, Case{false, Mover::AnotherCharacter},
                                         Case{true, Mover::SameCharacter}, Case{true, Mover::AnotherCharacter}),
                         NameOfCase);

} // namespace
} // namespace Orvane::MMO::Testing
