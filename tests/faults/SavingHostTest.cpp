#include <csignal>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "faults/FaultTest.h"
#include "host/saves/CharacterFiles.h"
#include "host/saves/SaveFiles.h"
#include "host/saves/SaveRecords.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/buildings/StorageEntity.h"

namespace Orvane {
namespace {

/// How far a saving process had come: written by it, read after its death. Each save carries its number in the
/// character's gold, the amount of a stored item and the hit points of a building.
struct Progress {
    std::atomic<int32_t> begun{0};
    std::atomic<int32_t> finished{0};
};

class SavingHost : public Testing::GameTest {
protected:
    void SetUp() override {
        AddFiles(
            {{"entities/chest.json", R"({"components": {"NetIdentity": {}, "StorageEntity": {"maxHp": 1000000}}})"},
             {"items/chest.json", R"({"type": "BuildingItem", "id": "chest", "buildingEntity": "entities/chest"})"}});
        StartGame();
        BuildingSaveData chest;
        chest.SetId("box");
        chest.SetCurrentHp(1);
        chest.SetEntityId(Assets::Load<StorageEntity>("entities/chest")->EntityId());
        ASSERT_TRUE(manager->CreateBuildingEntity(chest, true));
        manager->autoSaveDuration = 0;
        void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(shared, MAP_FAILED);
        progress = new (shared) Progress;
    }

    void TearDown() override { munmap(progress, sizeof(Progress)); }

    /// In a copy of this process: plays on and saves every frame, each time with the next number, until it is killed.
    [[noreturn]] void SaveUntilKilled(int32_t from) {
        for (int32_t number = from; number < from + 100000; ++number) {
            Number(number);
            progress->begun = number;
            Step();
            progress->finished = number;
        }
        _exit(0);
    }

    /// Sets the numbers that the next save will carry.
    void Number(int32_t number) {
        player->SetGold(number);
        manager->ServerStorageHandlers()->SetStorageItems({StorageType::Player, "Alice"},
                                                          {CharacterItem::Create(DataIdOf("items/pebble"), 1, number)});
        World::Find<StorageEntity>()->SetCurrentHp(number);
    }

    /// The numbers that the files hold, once each has been read as the game reads it.
    std::array<int32_t, 3> Saved() {
        const PlayerCharacterDataPtr character = LanRpgNetworkManager::SaveSystem().LoadCharacters().at(0);
        StorageSaveData storage;
        storage.LoadPersistentData("Alice");
        WorldSaveData world;
        world.LoadPersistentData("Alice", "field");
        return {character->Gold(), storage.storageItems.empty() ? -1 : storage.storageItems.at(0).characterItem->amount,
                world.buildings.empty() ? -1 : world.buildings.at(0).CurrentHp()};
    }

    Progress* progress = nullptr;
};

TEST_F(SavingHost, AHostKilledWhileSavingLeavesTheLastOrTheLastButOneSave) {
    std::mt19937_64 random(Testing::FaultSeed());
    int midSave = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        const int32_t from = progress->begun + 1;
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0)
            SaveUntilKilled(from);
        // Let it save a few times before the moment comes.
        while (progress->finished < from + 2)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 20000)(random)));
        kill(saver, SIGKILL);
        int status = 0;
        waitpid(saver, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const int32_t begun = progress->begun, finished = progress->finished;
        midSave += begun != finished;
        for (const int32_t saved : Saved()) {
            EXPECT_GE(saved, finished);
            EXPECT_LE(saved, begun);
        }
        if (HasFailure())
            return;
    }
    std::cout << midSave << " of the 100 kills came while a save was being written" << std::endl;
    EXPECT_GT(midSave, 0);

    // What was being written when the process died is cleared away the next time that the game starts, once no
    // other game could still be writing it.
    const auto files = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
            names.push_back(entry.path().filename());
        return names;
    };
    const auto leftOver = [](const std::string& name) { return name.starts_with("."); };
    const std::vector<std::string> afterKills = files();
    std::cout << std::ranges::count_if(afterKills, leftOver) << " unfinished files were left" << std::endl;
    LanRpgNetworkManager::SaveSystem().LoadCharacters();
    EXPECT_EQ(std::ranges::count_if(files(), leftOver), std::ranges::count_if(afterKills, leftOver));
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
        std::filesystem::last_write_time(entry.path(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
    }
    LanRpgNetworkManager::SaveSystem().LoadCharacters();
    EXPECT_THAT(files(), testing::UnorderedElementsAre("Alice.sav", "Alice_storage.sav", "Alice_world_field.sav",
                                                       "Alice_summon_buffs.sav"));
}

/// A disk that fills up, or a folder that is made read-only, while the game plays on in a process that the
/// permissions bind. Writing fails, and then works again once there is room or leave.
TEST_F(SavingHost, AFullDiskOrAReadOnlyFolderLosesNothingAlreadySaved) {
    constexpr uid_t NOBODY = 65534;
    Number(5);
    Step(3);
    ASSERT_EQ(Saved(), (std::array{5, 5, 5}));
    for (const bool isDiskFull : {true, false}) {
        SCOPED_TRACE(isDiskFull ? "a full disk" : "a read-only folder");
        // The player's own files in the player's own folder.
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
            ASSERT_EQ(lchown(entry.path().c_str(), NOBODY, NOBODY), 0);
        ASSERT_EQ(chown(DataFolder().c_str(), NOBODY, NOBODY), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            try {
                // Only what is checked here can fail the test: the exit code says which check it was.
                if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0))
                    _exit(10);
                // A real full disk says so; a file size limit would rather end the process, as a disk never does.
                signal(SIGXFSZ, SIG_IGN);
                const rlimit full{.rlim_cur = 64, .rlim_max = RLIM_INFINITY};
                const rlimit room{.rlim_cur = RLIM_INFINITY, .rlim_max = RLIM_INFINITY};
                if (isDiskFull ? setrlimit(RLIMIT_FSIZE, &full) != 0 : chmod(DataFolder().c_str(), 0555) != 0)
                    _exit(11);
                Number(6);
                StepSeconds(1);
                if (Saved() != std::array{5, 5, 5})
                    _exit(12);
                if (std::ranges::distance(std::filesystem::directory_iterator(DataFolder())) != 4)
                    _exit(13);
                if (isDiskFull ? setrlimit(RLIMIT_FSIZE, &room) != 0 : chmod(DataFolder().c_str(), 0755) != 0)
                    _exit(14);
                Number(7);
                Step(3);
                _exit(Saved() == std::array{7, 7, 7} ? 0 : 15);
            } catch (...) {
                _exit(16);
            }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        ASSERT_EQ(Saved(), (std::array{7, 7, 7}));
        Number(5);
        Step(3);
        ASSERT_EQ(Saved(), (std::array{5, 5, 5}));
    }
}

} // namespace
} // namespace Orvane
