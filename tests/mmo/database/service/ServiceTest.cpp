/*
 * Runs the database service as a process of its own for each test and connects a client in this
 * process to it. SetUp makes a folder and, for MariaDB, a database, writes the server's config,
 * starts the process with a random key and connects once it says that it is serving. TearDown goes
 * the other way: the client, the process, then the database and the folder.
 */
#include "ServiceTest.h"

#include <atomic>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "mmo/database/service/DatabaseServiceTypes.h"
#include "support/NetTest.h"

namespace Orvane::MMO::Testing {
namespace {

std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// The statement goes between single quotes in a shell command, so it must not hold a single quote
// itself.
void RunMariaDb(const std::string& statement) {
    const std::string socket = ReadFirstLine(std::filesystem::path(ORVANE_TEST_MARIADB_FOLDER) / "socket");
    const std::string command =
        "mariadb --no-defaults --socket='" + socket + "' --user=root --execute='" + statement + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("The test database server refused: " + statement);
}

std::string RandomKey() {
    std::random_device device;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", device(), device(), device(), device());
}

} // namespace

void ServiceTest::SetUp() {
    static std::atomic<int> count = 0;
    const std::string name = fmt::format("service-{}", ++count);
    folder = Orvane::Testing::ServerProcess::TestFolder(name);
    nlohmann::json config = nlohmann::json::object();
    if (GetParam() == Backend::MariaDB) {
        if (!std::filesystem::exists(std::filesystem::path(ORVANE_TEST_MARIADB_FOLDER) / "connection"))
            GTEST_SKIP() << "The test database server is not running: run the tests through ctest";
        // The process id keeps test processes on the same MariaDB server apart, and the count
        // keeps the tests of one process apart: the third set-up of process 4711 gets
        // orvane_service_4711_3.
        _database = fmt::format("orvane_service_{}_{}", getpid(), count.load());
        RunMariaDb("CREATE DATABASE " + _database + " CHARACTER SET utf8mb4");
        config["databaseOptionIndex"] = 1;
        config["mySqlConnectionString"] =
            ReadFirstLine(std::filesystem::path(ORVANE_TEST_MARIADB_FOLDER) / "connection") + " db=" + _database;
    }
    std::filesystem::create_directories(folder / "Config");
    std::ofstream(folder / "Config" / "serverConfig.json") << config.dump(4);

    key = RandomKey();
    port = Orvane::Testing::ServerProcess::FreePort();
    service = std::make_unique<Orvane::Testing::ServerProcess>(Orvane::Testing::ServerProcess::Options{
        .arguments = {"-startDatabaseServer", "-databaseManagerPort", std::to_string(port)},
        .environment = {"ORVANE_DATABASE_CONNECT_KEY=" + key},
        .folder = folder});
    ASSERT_TRUE(service->WaitFor("Serving on")) << service->Output();
    client = Connect(key);
    ASSERT_TRUE(client->IsClientConnected()) << service->Output();
}

void ServiceTest::TearDown() {
    // TearDown also runs after a skipped or failed SetUp, so the client, the service and the
    // database name may not be set yet.
    if (client)
        client->StopClient();
    // It must end by itself when asked. The code may be a leak checker's, which a build with sanitizers adds.
    if (service)
        EXPECT_GE(service->Stop(), 0) << service->Output();
    // The process is let go before the database and the folder that it worked on are removed.
    service.reset();
    if (!_database.empty())
        RunMariaDb("DROP DATABASE " + _database);
    std::filesystem::remove_all(folder);
}

DatabaseNetworkManager* ServiceTest::Connect(const std::string& connectKey) {
    auto* manager = World::Create()->AddComponent<DatabaseNetworkManager>();
    manager->networkAddress = "127.0.0.1";
    manager->networkPort = port;
    manager->connectKey = connectKey;
    manager->timeoutSeconds = 3;
    manager->StartClient();
    (void)Orvane::Testing::Eventually([&] { return manager->IsClientConnected(); }, 5);
    // Returned whether or not the connection came about, so the caller has to check.
    return manager;
}

void ServiceTest::Restart(bool isKilled) {
    if (isKilled)
        service->Kill();
    else
        ASSERT_GE(service->Stop(), 0) << service->Output();
    client->StopClient();
    service->Start();
    ASSERT_TRUE(service->WaitFor("Serving on")) << service->Output();
    // Without arguments the client goes by the address, port and key that Connect set on it, which
    // still hold because the service is started again from the same options.
    client->StartClient();
    ASSERT_TRUE(Orvane::Testing::Eventually([&] { return client->IsClientConnected(); }, 10));
}

std::string ServiceTest::MakeUser(const std::string& name) {
    return DatabaseCases(*client).MakeUser(name);
}

} // namespace Orvane::MMO::Testing
