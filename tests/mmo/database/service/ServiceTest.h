#pragma once

#include "DatabaseCases.h"
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/database/store/StoreTest.h"
#include "support/EngineTest.h"
#include "support/ServerProcess.h"

namespace Orvane::MMO::Testing {

/// A database service as its own process, on SQLite or on a database of its own on the tests' MariaDB server, with
/// a client in this process that knows its key.
class ServiceTest : public Orvane::Testing::EngineTest, public ::testing::WithParamInterface<Backend> {
public:
    void SetUp() override;
    void TearDown() override;

    /// Steps the world in real time until the task is over, and gives its result.
    template <class T>
    T Await(Task<T> task, double seconds = 40) {
        return DatabaseCases::Await(std::move(task), seconds);
    }

    /// A client of the service, connected, with this key.
    DatabaseNetworkManager* Connect(const std::string& key);
    /// Stops the service, with SIGKILL when asked, and starts it again on the same data; the client reconnects.
    void Restart(bool isKilled);
    /// A new user, logged in: its id.
    std::string MakeUser(const std::string& name);

    std::unique_ptr<Orvane::Testing::ServerProcess> service;
    DatabaseNetworkManager* client = nullptr;
    std::string key;
    uint16_t port = 0;
    std::filesystem::path folder;

private:
    std::string _database;
};

} // namespace Orvane::MMO::Testing
