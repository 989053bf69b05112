#include "ServiceTest.h"

#include <map>
#include <random>

#include "records/entries/CharacterItem.h"

namespace Orvane::MMO::Testing {
namespace {

constexpr int KILLS = 100;
constexpr int SAVERS = 4;
constexpr int MOVERS = 2;

/// What the service has acknowledged: for each character the last saved experience, which counts its saves.
struct Ledger {
    std::map<std::string, int32_t> acknowledged;
    std::map<std::string, int32_t> sent;
};

/// The work of one run between two kills; the work of an earlier run stops at its next answer.
using Round = std::shared_ptr<const bool>;

/// A storage write holds as many slots as the generation of its character says, so a half transaction shows.
int32_t SlotsFor(int32_t generation) {
    return generation % 5 + 1;
}

Task<> SaveAgainAndAgain(Ref<DatabaseNetworkManager> client, PlayerCharacterDataPtr character,
                         std::shared_ptr<Ledger> ledger, Round round) {
    while (*round && client && client->IsClientConnected()) {
        auto save = Copy(*character);
        const int32_t generation = ++ledger->sent[character->Id()];
        save->SetExp(generation);
        const auto saved = co_await client->UpdateCharacterAsync({.CharacterData = save});
        if (!saved.IsDone() || !*round)
            co_return;
        ledger->acknowledged[character->Id()] = std::max(ledger->acknowledged[character->Id()], generation);
    }
}

Task<> MoveAgainAndAgain(Ref<DatabaseNetworkManager> client, PlayerCharacterDataPtr character, std::string userId,
                         std::shared_ptr<Ledger> ledger, Round round) {
    while (*round && client && client->IsClientConnected()) {
        // A hold from before a crash may still be fresh; then the write goes on under it.
        co_await client->ReadStorageItemsAsync(
            {.StorageType = StorageType::Player, .StorageOwnerId = userId, .ReadForUpdate = true});
        if (!*round || !client || !client->IsClientConnected())
            co_return;
        auto save = Copy(*character);
        const int32_t generation = ++ledger->sent[character->Id()];
        save->SetExp(generation);
        UpdateStorageItemsReq write{
            .StorageType = StorageType::Player, .StorageOwnerId = userId, .CharacterData = save};
        for (int32_t slot = 0; slot < SlotsFor(generation); ++slot)
            write.StorageItems.push_back(CharacterItem::CreateEmptySlot());
        const auto written = co_await client->UpdateStorageItemsAsync(write);
        if (!*round)
            co_return;
        if (written.IsDone())
            ledger->acknowledged[character->Id()] = std::max(ledger->acknowledged[character->Id()], generation);
    }
}

class ServiceCrash : public ServiceTest {
protected:
    PlayerCharacterDataPtr MakeCharacter(const std::string& userId, const std::string& name) {
        CreateCharacterReq create{.UserId = userId, .CharacterData = std::make_shared<PlayerCharacterData>()};
        create.CharacterData->SetId(name);
        create.CharacterData->SetCharacterName(name);
        const auto created = Await(client->CreateCharacterAsync(create));
        EXPECT_TRUE(created.IsDone());
        return created.Response.CharacterData;
    }

    /// Runs the work for real time, stepping the world as a server's frame would.
    void Run(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(1, 0.001);
        }
    }
};

// Long: its own label, database-crash.
TEST_P(ServiceCrash, DISABLED_EveryAcknowledgedWriteOutlivesAKillAndNoHalfTransactionIs) {
    struct Mover {
        std::string userId;
        PlayerCharacterDataPtr character;
    };
    std::vector<PlayerCharacterDataPtr> savers;
    std::vector<Mover> movers;
    for (int index = 0; index < SAVERS; ++index)
        savers.push_back(MakeCharacter(MakeUser(fmt::format("Saver{}", index)), fmt::format("saver{}", index)));
    for (int index = 0; index < MOVERS; ++index) {
        const std::string userId = MakeUser(fmt::format("Mover{}", index));
        movers.push_back({userId, MakeCharacter(userId, fmt::format("mover{}", index))});
    }

    std::mt19937 random(std::random_device{}());
    std::uniform_real_distribution<double> moment(0.02, 0.4);
    int checkedSaves = 0;
    int checkedMoves = 0;
    const auto ledger = std::make_shared<Ledger>();
    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE(kill);
        const auto round = std::make_shared<bool>(true);
        for (const PlayerCharacterDataPtr& character : savers)
            SaveAgainAndAgain(client, character, ledger, round);
        for (const Mover& mover : movers)
            MoveAgainAndAgain(client, mover.character, mover.userId, ledger, round);
        Run(moment(random));
        // No answer is read between these two, so what the ledger holds was acknowledged before the kill.
        *round = false;
        ASSERT_NO_FATAL_FAILURE(Restart(true));
        TakeErrors();

        for (const PlayerCharacterDataPtr& character : savers) {
            const auto read = Await(client->ReadCharacterAsync({.UserId = "", .CharacterId = character->Id()}));
            ASSERT_TRUE(read.IsDone());
            const int32_t stored = read.Response.CharacterData->Exp();
            EXPECT_GE(stored, ledger->acknowledged[character->Id()]) << character->Id();
            EXPECT_LE(stored, ledger->sent[character->Id()]) << character->Id();
            checkedSaves += ledger->acknowledged[character->Id()] > 0;
        }
        for (const Mover& mover : movers) {
            const auto read = Await(client->ReadCharacterAsync({.UserId = "", .CharacterId = mover.character->Id()}));
            ASSERT_TRUE(read.IsDone());
            const int32_t generation = read.Response.CharacterData->Exp();
            EXPECT_GE(generation, ledger->acknowledged[mover.character->Id()]) << mover.character->Id();
            const auto items = Await(client->ReadStorageItemsAsync(
                {.StorageType = StorageType::Player, .StorageOwnerId = mover.userId, .ReadForUpdate = false}));
            ASSERT_TRUE(items.IsDone());
            if (generation > 0)
                EXPECT_EQ(static_cast<int32_t>(items.Response.StorageCharacterItems.size()), SlotsFor(generation))
                    << mover.userId;
            checkedMoves += ledger->acknowledged[mover.character->Id()] > 0;
        }
    }
    // The kills must have fallen among acknowledged work, or the test proves nothing.
    EXPECT_GT(checkedSaves, KILLS * SAVERS / 2);
    EXPECT_GT(checkedMoves, KILLS * MOVERS / 2);
    TakeErrors();
    TakeWarnings();
}

INSTANTIATE_TEST_SUITE_P(Backends, ServiceCrash, testing::Values(Backend::SQLite, Backend::MariaDB), BackendName);

} // namespace
} // namespace Orvane::MMO::Testing
