// Whole-character saves through a real database service on loopback, on SQLite and on MariaDB, and how long each
// waits for its acknowledgement. Prints `name: value` lines.
//
//   bench-database [--seconds S] [--clients C] [--in-flight N] [--only sqlite|mariadb] [--logins yes|N]
//
// With --logins, the first client also logs in with a password again and again while the others save, N logins at a
// time (yes is one).

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include <fmt/format.h>

#include "addons/Addons.h"
#include "engine/EngineTypes.h"
#include "engine/base/Files.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "gamedata/items/BaseItem.h"
#include "host/Game.h"
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/guildwar/GuildWarTypes.h"
#include "records/entries/CharacterItem.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "support/ServerProcess.h"

namespace Orvane::Bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    double seconds = 10;
    // Each client is a connection with an account of its own. With two saves in flight, eight
    // clients keep 16 characters saving at once.
    int clients = 8;
    /// Saves that each client keeps waiting for at once.
    int inFlight = 2;
    // Empty runs both backends, one after the other.
    std::string only;
    /// Password logins waiting at once beside the saves.
    int logins = 0;
};

// Shared by all the saving tasks of one backend's run, and emptied when the warm-up ends.
struct Figures {
    std::vector<double> milliseconds;
    // Saves that were answered with an error. Their times are not kept.
    int failures = 0;
};

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

/// Steps this process's world, which carries the clients' traffic, for that long.
void Pump(double seconds) {
    // The cast is needed because a duration in fractions of a second does not turn into the
    // clock's whole ticks by itself.
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto last = Clock::now();
    while (Clock::now() < end) {
        // The pause keeps the loop from taking a whole core. It also limits how finely a save is
        // timed, since an answer is noticed at the next step.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        const auto now = Clock::now();
        World::Step(Seconds(now - last));
        // Taken before the step, so the time that the step needed counts in the next one.
        last = now;
    }
}

// Asks before each 2 ms of stepping, so a condition that already holds costs nothing. It is asked
// once more at the end, and an answer that came in the last steps still counts.
bool PumpUntil(const std::function<bool()>& condition, double seconds) {
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!condition() && Clock::now() < end)
        Pump(0.002);
    return condition();
}

void LoadGameData() {
    // The types have to be registered before the content that is built from them is loaded.
    Engine::RegisterEngineTypes();
    RegisterGameTypes();
    MMO::RegisterGuildWarTypes();
    RegisterAddons();
    const std::filesystem::path build = Engine::Files::ProgramFolder().parent_path();
    // The content lies beside the program's own folder. A folder that the build did not make is
    // passed over.
    for (const char* folder : {"content", "written-content"}) {
        if (std::filesystem::is_directory(build / folder))
            Assets::MountFolder(build / folder);
    }
    SceneObject* game = Instantiate(*Assets::Load<SceneObject>("settings/game"));
    auto* instance = game->GetComponent<GameInstance>();
    // The benchmark needs the game's data but not its home scene.
    instance->loadHomeScenePreventions["bench"] = true;
    bool isLoaded = false;
    // Added before the world is stepped for the first time here, so that the event cannot come
    // before its listener.
    instance->onGameDataLoaded.Add([&] { isLoaded = true; });
    if (!PumpUntil([&] { return isLoaded; }, 30))
        throw std::runtime_error("The game data did not load");
}

/// A level-20 character with a full bag of the game's own items.
PlayerCharacterDataPtr MakeCharacter(const std::string& userId, int number) {
    constexpr int BAG_SLOTS = 100;
    auto character = std::make_shared<PlayerCharacterData>();
    // Takes the first player character that the game has, whichever it is; the game's data must
    // hold at least one.
    const PlayerCharacter* definition = GameInstance::PlayerCharacters.begin()->second;
    SetNewPlayerCharacterData(*character, fmt::format("Bench{}", number), definition->DataId(), 0, 0);
    // Built from the number, so the caller must give a different number to each character in the
    // database.
    character->SetId(fmt::format("bench-{}", number));
    character->SetUserId(userId);
    character->SetLevel(20);
    std::vector<const BaseItem*> items;
    for (const auto& [dataId, item] : GameInstance::Items)
        items.push_back(item);
    // Clears what the new character started with, so that the bag holds exactly the hundred items
    // added below.
    character->NonEquipItems().Clear();
    // Goes round the list of items again when it runs out: with 30 items, slot 30 takes the first
    // one again. There must be at least one item.
    for (int slot = 0; slot < BAG_SLOTS; ++slot)
        character->NonEquipItems().Add(CharacterItem::Create(*items[slot % items.size()], 1, 1));
    return character;
}

// Keeps one save of one character on its way until `isRunning` turns false. The arguments are
// taken by value because the task lives on after the call that started it; the figures and the
// flag are shared with Measure.
Task<> SaveAgainAndAgain(Ref<MMO::DatabaseNetworkManager> client, PlayerCharacterDataPtr character,
                         MMO::CharacterFence fence, std::shared_ptr<Figures> figures, std::shared_ptr<bool> isRunning) {
    while (*isRunning && client) {
        // Makes each save differ from the one before.
        character->SetExp(character->Exp() + 1);
        const auto start = Clock::now();
        // As the map servers send them: each save under an id of its own and under the hold of the read for play,
        // numbered after the one before.
        ++fence.Seq;
        const auto saved = co_await client->UpdateCharacterAsync(
            {.CharacterData = character, .Fence = fence, .OpId = MMO::OperationId::Make()});
        // The run ended while this save was under way, so it belongs neither to the times nor to
        // the failures.
        if (!*isRunning)
            co_return;
        // A refusal can come back faster than a real save, so its time would make the percentiles
        // look better than they are.
        if (!saved.IsDone())
            ++figures->failures;
        else
            figures->milliseconds.push_back(Seconds(Clock::now() - start) * 1000);
    }
}

/// Password logins beside the saves: their hashing runs off the service's frame, which the saves' times show.
Task<> LogInAgainAndAgain(Ref<MMO::DatabaseNetworkManager> client, std::string name, std::shared_ptr<int> logins,
                          std::shared_ptr<bool> isRunning) {
    // One task keeps one login waiting, so `--logins 4` starts four of them. A login counts only
    // if it was answered with a user.
    while (*isRunning && client) {
        const auto login = co_await client->ValidateUserLoginAsync({.Username = name, .Password = "bench"});
        if (*isRunning && login.IsDone() && !login.Response.UserId.empty())
            ++*logins;
    }
}

// Of 250 sorted values, 0.50 takes place 125 and 0.99 place 247. The cap at the last place serves
// a fraction of 1, which would point past the end. No values give 0.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())))];
}

// A file that is missing or empty gives an empty string.
std::string ReadFirstLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// Runs one backend from start to end: a service process in a folder of its own, the clients and
// their characters, the timed saves, and the figures under the backend's name. Throws if any of
// the preparations fail.
void Measure(const Options& options, std::string_view backend, const std::string& mySqlConnection) {
    using Orvane::Testing::ServerProcess;
    const std::filesystem::path folder = ServerProcess::TestFolder(fmt::format("bench-{}", backend));
    std::filesystem::create_directories(folder / "Config");
    // Without a connection string no configuration is written, and the service keeps its default
    // database. The stream is a temporary, so the file is complete and closed before the service
    // starts.
    if (!mySqlConnection.empty())
        std::ofstream(folder / "Config" / "serverConfig.json")
            << fmt::format(R"({{"databaseOptionIndex": 1, "mySqlConnectionString": "{}"}})", mySqlConnection);
    // The service gets the key through its environment and the clients through `connectKey`; the
    // two have to agree.
    const std::string key = "bench-key";
    const uint16_t port = ServerProcess::FreePort();
    ServerProcess service({.arguments = {"-startDatabaseServer", "-databaseManagerPort", std::to_string(port)},
                           .environment = {"ORVANE_DATABASE_CONNECT_KEY=" + key},
                           .folder = folder});
    // The clients connect right after this, so the service must already be listening.
    if (!service.WaitFor("Serving on"))
        throw std::runtime_error("The service did not start: " + service.Output());

    std::vector<Ref<MMO::DatabaseNetworkManager>> clients;
    for (int index = 0; index < options.clients; ++index) {
        auto* client = World::Create()->AddComponent<MMO::DatabaseNetworkManager>();
        client->networkPort = port;
        client->connectKey = key;
        client->StartClient();
        clients.push_back(client);
    }
    if (!PumpUntil([&] { return std::ranges::all_of(clients, [](auto& c) { return c->IsClientConnected(); }); }, 10))
        throw std::runtime_error("The clients did not connect");

    // One account and its characters for each client, made before the clock starts.
    std::vector<PlayerCharacterDataPtr> characters;
    std::vector<MMO::CharacterFence> fences;
    // The requests go one after another, each stepped until it is answered, because the next one
    // needs what it returned: the login gives the user's id, and the read for play the fence.
    for (int index = 0; index < options.clients; ++index) {
        auto& client = clients[static_cast<size_t>(index)];
        const std::string name = fmt::format("bench{}", index);
        auto created = client->CreateUserLoginAsync({.Username = name, .Password = "bench", .Email = ""});
        PumpUntil([&] { return !created.IsRunning(); }, 30);
        auto login = client->ValidateUserLoginAsync({.Username = name, .Password = "bench"});
        PumpUntil([&] { return !login.IsRunning(); }, 30);
        const std::string userId = login.Result().Response.UserId;
        for (int slot = 0; slot < options.inFlight; ++slot) {
            // Numbers run on over all the clients: with two saves in flight, client 3 gets
            // characters 6 and 7.
            auto character = MakeCharacter(userId, index * options.inFlight + slot);
            auto made = client->CreateCharacterAsync({.UserId = userId, .CharacterData = character});
            PumpUntil([&] { return !made.IsRunning(); }, 30);
            if (!made.Result().IsDone())
                throw std::runtime_error("A character could not be made");
            auto played = client->ReadCharacterAsync(
                {.UserId = userId, .CharacterId = character->Id(), .ForPlay = {.IsForPlay = true}});
            PumpUntil([&] { return !played.IsRunning(); }, 30);
            // The saves go out under this fence, so a character that was read without one is of no
            // use here.
            if (!played.Result().IsDone() || played.Result().Response.Fence.IsNone())
                throw std::runtime_error("A character could not be taken into play");
            // Characters and fences share their places, in the order of the clients. Dividing a
            // place by the saves in flight gives the client again: 7 / 2 is client 3.
            characters.push_back(character);
            fences.push_back(played.Result().Response.Fence);
        }
    }

    const auto figures = std::make_shared<Figures>();
    // Turning this one flag false ends all the tasks, each at its next answer.
    const auto isRunning = std::make_shared<bool>(true);
    // A second of warming up, then the count.
    for (size_t index = 0; index < characters.size(); ++index)
        SaveAgainAndAgain(clients[index / static_cast<size_t>(options.inFlight)], characters[index], fences[index],
                          figures, isRunning);
    const auto logins = std::make_shared<int>(0);
    // The logins share the first client's connection and account with that client's saves.
    for (int login = 0; login < options.logins; ++login)
        LogInAgainAndAgain(clients.front(), "bench0", logins, isRunning);
    Pump(1);
    // The tasks keep running across the reset, so the first times counted may belong to saves sent
    // during the warm-up.
    figures->milliseconds.clear();
    figures->failures = 0;
    *logins = 0;
    const auto start = Clock::now();
    Pump(options.seconds);
    // Stepping may run a little over the time asked for, so the rate divides by the time that
    // really passed.
    const double elapsed = Seconds(Clock::now() - start);
    // Copied before anything else is stepped, so that the figures stand for the timed stretch
    // alone.
    const std::vector<double> latencies = figures->milliseconds;
    *isRunning = false;

    fmt::print("{}_saves_per_second: {:.0f}\n", backend, static_cast<double>(latencies.size()) / elapsed);
    fmt::print("{}_save_p50_ms: {:.2f}\n", backend, Percentile(latencies, 0.50));
    fmt::print("{}_save_p99_ms: {:.2f}\n", backend, Percentile(latencies, 0.99));
    fmt::print("{}_save_max_ms: {:.2f}\n", backend, latencies.empty() ? 0 : std::ranges::max(latencies));
    fmt::print("{}_save_failures: {}\n", backend, figures->failures);
    if (options.logins > 0)
        fmt::print("{}_password_logins_per_second: {:.1f}\n", backend, *logins / elapsed);

    // What is still on its way is answered before the clients go.
    Pump(0.5);
    // The clients leave first, so the service does not go away under open connections.
    for (auto& client : clients)
        client->StopClient();
    service.Stop();
    const std::string& output = service.Output();
    // Searched for after the service has stopped. If its output has no such line, the figure is
    // left out.
    const size_t longest = output.find("the longest frame took ");
    if (longest != std::string::npos)
        fmt::print("{}_service_longest_frame_ms: {}\n", backend,
                   std::atof(output.c_str() + longest + std::string_view("the longest frame took ").size()));
    // Puts this backend's figures out before the next one starts.
    std::fflush(stdout);
    std::filesystem::remove_all(folder);
}

int Main(std::span<char* const> arguments) {
    Options options;
    // Takes the arguments in pairs, a name and its value. A value that should be a number and is
    // not makes stod or stoi throw, which main reports.
    for (size_t index = 0; index + 1 < arguments.size(); index += 2) {
        const std::string_view name = arguments[index];
        const std::string value = arguments[index + 1];
        if (name == "--seconds")
            options.seconds = std::stod(value);
        else if (name == "--clients")
            options.clients = std::stoi(value);
        else if (name == "--in-flight")
            options.inFlight = std::stoi(value);
        else if (name == "--only")
            options.only = value;
        else if (name == "--logins")
            options.logins = value == "yes" ? 1 : std::stoi(value);
    }
    // Keeps ordinary log lines from mixing with the figures.
    Log::SetTerminalLevel(Log::Level::Warning);
    LoadGameData();
    fmt::print("clients: {}\nsaves_in_flight: {}\nbag_slots: 100\ncharacter_level: 20\n", options.clients,
               options.clients * options.inFlight);
    if (options.only.empty() || options.only == "sqlite")
        Measure(options, "sqlite", {});
    if (options.only.empty() || options.only == "mariadb") {
        // A MariaDB server of the benchmark's own, in a folder under the build.
        const std::filesystem::path mariadb = Engine::Files::ProgramFolder().parent_path() / "bench-mariadb";
        // A path set by the build, to a program that takes `start` or `stop` and a folder.
        const std::string fixture = ORVANE_MARIADB_FIXTURE;
        if (std::system(fmt::format("'{}' start '{}'", fixture, mariadb.string()).c_str()) != 0)
            throw std::runtime_error("The MariaDB server did not start");
        // Set up only once the server has started, and run on the way out even if a step below
        // throws, so the server does not outlive the benchmark.
        const ScopeExit stop(
            [&] { (void)std::system(fmt::format("'{}' stop '{}'", fixture, mariadb.string()).c_str()); });
        // The running fixture leaves its socket's path and its connection string in files in that
        // folder.
        const std::string socket = ReadFirstLine(mariadb / "socket");
        if (std::system(
                fmt::format("mariadb --no-defaults --socket='{}' --user=root --execute='CREATE DATABASE bench'", socket)
                    .c_str()) != 0)
            throw std::runtime_error("The benchmark's database could not be made");
        // Adds the name of the database made just above to the server's connection string.
        Measure(options, "mariadb", ReadFirstLine(mariadb / "connection") + " db=bench");
    }
    ResetGame();
    return EXIT_SUCCESS;
}

} // namespace
} // namespace Orvane::Bench

// Leaves out the program's own name, and turns an exception into one line on the error output and
// a failing status.
int main(int count, char** arguments) {
    try {
        return Orvane::Bench::Main({arguments + 1, arguments + count});
    } catch (const std::exception& failure) {
        fmt::print(stderr, "bench-database: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
