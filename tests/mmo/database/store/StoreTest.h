#pragma once

#include <chrono>
#include <thread>

#include "mmo/database/store/DatabaseStore.h"
#include "support/EngineTest.h"

namespace Orvane::MMO::Testing {

enum class Backend { SQLite, MariaDB };

/// A fresh store on the backend of the parameter: a file of its own, or a database of its own on the tests' MariaDB
/// server, which the CTest fixture starts.
class StoreTest : public Orvane::Testing::EngineTest, public ::testing::WithParamInterface<Backend> {
public:
    void SetUp() override;
    void TearDown() override;

    /// Steps frames until the task is over, for at most that many seconds of real time, and gives its result.
    template <class T>
    T Await(Task<T> task, double seconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (task.IsRunning() && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (task.IsRunning())
            throw std::runtime_error("The store did not answer in time");
        return task.Result();
    }

    /// Opens the store again on the same data, as a restarted server would.
    void Reopen(DatabaseStoreOptions options);
    DatabaseStoreOptions Options() const;

    /// A user with a character of that name, which is returned.
    PlayerCharacterDataPtr MakeCharacter(const std::string& name, const std::string& userName = "");
    std::string MakeUser(const std::string& name, const std::string& password = "secret");

    std::unique_ptr<DatabaseStore> store;

private:
    std::string _database;
};

/// A copy to change and save, as the game would.
PlayerCharacterDataPtr Copy(const PlayerCharacterData& character);

std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

} // namespace Orvane::MMO::Testing
