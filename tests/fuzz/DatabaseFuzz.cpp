// Bytes that a server process sends to the database service once it has connected with the key. The service runs on
// SQLite in a folder of its own; every input comes on a new connection, and after it an honest client of the service
// must still have its answers.

#include "FuzzInput.h"
#include "gamedata/GameInstance.h"
#include "host/Game.h"
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/database/store/DatabaseUserLoginSetup.h"
#include "mmo/database/store/SQLiteDatabase.h"
#include "mmo/servers/ServerTypes.h"
#include "support/EngineTest.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace Orvane {
namespace {

using namespace Testing;
using MMO::DatabaseNetworkManager;

// Shared by the service, the honest client and each fuzzed peer, so an input is tried only after
// the key has been accepted.
constexpr const char* CONNECT_KEY = "database-key-for-fuzzing";

class FuzzedService : public EngineTest {
public:
    // The fixture is created by hand and never run as a test, but the body must be defined for the
    // class to be instantiated.
    void TestBody() override {}
};

FuzzedService* fixture = nullptr;
DatabaseNetworkManager* service = nullptr;
DatabaseNetworkManager* honest = nullptr;
std::string honestUserId;

[[noreturn]] void Fail(const char* what) {
    fmt::print(stderr, "The database service {}\n", what);
    std::abort();
}

/// Steps in real time, for the store works on threads of its own.
bool StepUntilReal(const std::function<bool()>& condition, double seconds = 30) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock and before any step, so one that already holds
    // returns true without moving the world on.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        EngineTest::Step(1, 0.001);
    }
    return true;
}

// Keeps the world stepping until the task has ended, since its answer travels through the same
// frames. A task still running after 30 seconds aborts the process.
template <class T>
T Await(Task<T> task) {
    if (!StepUntilReal([&] { return !task.IsRunning(); })) {
        Fail("did not answer the honest client");
    }
    return task.Result();
}

} // namespace
} // namespace Orvane

using namespace Orvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fixture = new FuzzedService;
    // The store's file goes with the process.
    static const std::filesystem::path folder = fixture->DataFolder();
    // A lambda passed to atexit cannot capture, so the folder is static. It is constructed before
    // the handler is registered, and exit runs these in reverse, so the path still exists when the
    // handler uses it.
    std::atexit([] { std::filesystem::remove_all(folder); });
    RegisterGameTypes();
    MMO::RegisterServerTypes();
    MMO::DatabaseUserLoginSetup::Install();
    SceneObject* object = World::Create("DatabaseService");
    auto* sqlite = object->AddComponent<MMO::SQLiteDatabase>();
    sqlite->dbPath = (fixture->DataFolder() / "fuzzed.sqlite3").string();
    service = object->AddComponent<DatabaseNetworkManager>();
    service->databaseOptions = {sqlite};
    service->connectKey = CONNECT_KEY;
    // Each client here is handed the server object itself, so none needs to know a port.
    service->networkPort = 0;
    service->Database()->Store();
    if (!service->StartServer()) {
        Fail("did not start");
    }

    // The same class as the service, in its client role; it stays connected across inputs as the
    // probe for whether the service still answers.
    honest = World::Create("Honest")->AddComponent<DatabaseNetworkManager>();
    honest->connectKey = CONNECT_KEY;
    if (!honest->StartClient(service->Server()) || !StepUntilReal([] { return honest->IsClientConnected(); })) {
        Fail("kept the honest client out");
    }
    if (!Await(honest->CreateUserLoginAsync({.Username = "honest", .Password = "honest-password"})).IsDone()) {
        Fail("made no account");
    }
    // The login is what yields the user id, so the account must be made first. The gold request
    // after each input uses this id.
    honestUserId =
        Await(honest->ValidateUserLoginAsync({.Username = "honest", .Password = "honest-password"})).Response.UserId;
    if (honestUserId.empty()) {
        Fail("did not log the honest user in");
    }
    // Lowered only once the setup is done, so the setup still logs at the usual level.
    Engine::Log::SetTerminalLevel(Engine::Log::Level::Exception);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto* peer = World::Create("FuzzedPeer")->AddComponent<FuzzPeer>();
    if (!peer->Connect(service->Server(), CONNECT_KEY)) {
        Fail("kept a server process out");
    }
    // The first step lets messages just sent reach the service. Without it the count of pending
    // requests could still be zero and the wait would end at once.
    const auto finish = [] {
        EngineTest::Step();
        if (!StepUntilReal([] { return service->PendingRequests() == 0; })) {
            Fail("did not finish its requests");
        }
    };
    peer->Send({data, size}, finish);
    // The last messages may not ask for a step, so whatever they started is finished here before
    // the service is judged.
    finish();
    if (!service->IsServer() || !honest->IsClientConnected() ||
        !Await(honest->GetGoldAsync({.UserId = honestUserId})).IsDone()) {
        Fail("stopped answering the honest client");
    }
    // Kept in a local because the wait below needs it after the peer has been destroyed.
    const Engine::ConnectionId id = peer->client.Id().value_or(0);
    peer->client.Stop();
    Engine::Destroy(&peer->Owner());
    if (!StepUntilReal([&] { return !service->Server().HasConnection(id); }, 5)) {
        Fail("kept a connection that had ended");
    }
    // Bad input may log errors and warnings without that being a failure, so they are taken and
    // dropped before the next input.
    fixture->TakeErrors();
    fixture->TakeWarnings();
    return 0;
}
