#pragma once

#include "../client/CentralFixture.h"
#include "../client/ClusterPlayer.h"
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "support/ServerProcess.h"

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orvane::MMO::Testing {

/// The first line of the file, as the tests' MariaDB server writes its socket and connection into files of its folder.
inline std::string FirstLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

/// The folder of the tests' MariaDB server, which ctest starts before the tests that need it.
inline std::filesystem::path MariaDbFolder() {
    return ORVANE_TEST_MARIADB_FOLDER;
}

/// Runs the statement on the tests' MariaDB server as its root.
inline void RunMariaDb(const std::string& statement) {
    const std::string command = "mariadb --no-defaults --socket='" + FirstLine(MariaDbFolder() / "socket") +
                                "' --user=root --execute='" + statement + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("The test database server refused: " + statement);
}

/// The name of a server's log for a process known by its name.
inline const std::string& NameOf(const std::string& name) {
    return name;
}

/// All the gold of the players' sides, each side's carried, banked and mailed, and of their guilds.
template <class Sides>
int32_t GoldOf(const Sides& sides, int32_t guildGold) {
    int32_t sum = guildGold;
    for (const auto& side : sides)
        sum += side.gold + side.bank + side.inbox;
    return sum;
}

/// What the players own as stored: each one's character as read, the gold that it carries, its account's bank and the
/// gold of the mails that wait unclaimed in its box; the gold of the guilds that their characters belong to, each guild
/// once; and where the test's items are, by kind, once for each of them in a bag or a storage.
struct Holdings {
    struct Side {
        PlayerCharacterDataPtr character;
        int32_t gold = 0;
        int32_t bank = 0;
        int32_t inbox = 0;
        int unclaimed = 0;
    };
    std::vector<Side> sides;
    int32_t guildGold = 0;
    std::map<int32_t, std::vector<std::string>> items;

    int32_t Gold() const { return GoldOf(sides, guildGold); }
};

/// What the players own as the database service answers, with the test's items of the kinds; none when any of it
/// went unanswered.
inline std::optional<Holdings> ReadHoldings(const ClusterPlayerDriver& driver,
                                            const std::vector<const ClusterPlayer*>& players,
                                            const std::vector<int32_t>& kinds) {
    DatabaseNetworkManager& database = driver.database();
    Holdings holdings;
    std::set<int32_t> guilds;
    for (const ClusterPlayer* player : players) {
        Holdings::Side& side = holdings.sides.emplace_back();
        const std::string& userId = player->login.userId;
        const auto bank = driver.Stored(database.GetGoldAsync({.UserId = userId}));
        const auto read =
            driver.Stored(database.ReadCharacterAsync({.UserId = userId, .CharacterId = player->character->Id()}));
        const auto mails = driver.Stored(database.MailListAsync({.UserId = userId}));
        if (!bank || !bank->IsDone() || !read || !read->IsDone() || !read->Response.CharacterData || !mails ||
            !mails->IsDone())
            return std::nullopt;
        side.character = read->Response.CharacterData;
        side.gold = side.character->Gold();
        side.bank = bank->Response.Gold;
        for (const MailListEntry& entry : mails->Response.List) {
            if (entry.isClaim)
                continue;
            const auto mail = driver.Stored(database.GetMailAsync({.MailId = entry.id, .UserId = userId}));
            if (!mail || !mail->IsDone())
                return std::nullopt;
            side.inbox += mail->Response.Mail.gold;
            ++side.unclaimed;
        }
        if (const int32_t guildId = side.character->GuildId(); guildId > 0 && guilds.insert(guildId).second) {
            const auto guild = driver.Stored(database.ReadGuildAsync({.GuildId = guildId}));
            if (!guild || !guild->IsDone())
                return std::nullopt;
            holdings.guildGold += guild->Response.GuildData ? guild->Response.GuildData->gold : 0;
        }
    }
    auto items = driver.ItemPlaces(players, kinds);
    if (!items)
        return std::nullopt;
    holdings.items = std::move(*items);
    return holdings;
}

/// Servers of the cluster as processes of their own, by their names, in one folder under the build, and the game in
/// this process for the players that a test drives. What each process printed is left in that folder, as the name's
/// log, for a look after a failure.
template <class Name = std::string>
class ProcessCluster : public Orvane::Testing::EngineTest {
public:
    ProcessCluster() {
        RegisterGameTypes();
        RegisterServerTypes();
        MountShippedContent();
    }
    ~ProcessCluster() override {
        for (const auto& [name, process] : processes)
            std::ofstream(folder / fmt::format("{}.log", NameOf(name))) << process->Output();
        processes.clear();
        ResetGame();
    }

    /// Loads the game up to its home screen, as a player's would be before it connects.
    void SetUp() override {
        Engine::Scenes::Load("init");
        ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "home"; }, 60));
    }

    /// Starts the server of that name, in the folder, with its command line after the program's name.
    void Add(const Name& name, std::vector<std::string> arguments) {
        processes[name] =
            std::make_unique<Orvane::Testing::ServerProcess>(ClusterProcess(folder, std::move(arguments)));
    }

    /// The names of a cluster's processes: its database service, its central server, the map server of the vale and,
    /// when there is one, the map-spawn server that starts the Hollow's instances.
    struct Roles {
        Name database;
        Name central;
        Name map;
        std::optional<Name> mapSpawn;
    };

    /// Starts the cluster's processes in the folder, each on ports of its own, the database service first and once
    /// it serves the others, which take the transport's options too; the driver logs in at the central server and
    /// reads through the test's own client of the service.
    void StartCluster(const Roles& roles, const std::vector<std::string>& transport = {}) {
        using Orvane::Testing::ServerProcess;
        databasePort = ServerProcess::FreePort();
        centralPort = ServerProcess::FreePort();
        clusterPort = ServerProcess::FreePort();
        mapPort = ServerProcess::FreePort();
        const std::string database = std::to_string(databasePort);
        const std::string cluster = std::to_string(clusterPort);
        const auto with = [&transport](std::vector<std::string> arguments) {
            arguments.insert(arguments.end(), transport.begin(), transport.end());
            return arguments;
        };
        Add(roles.database, {"-startDatabaseServer", "-databaseManagerPort", database});
        ASSERT_TRUE(processes[roles.database]->WaitFor("Serving on")) << processes[roles.database]->Output();
        Add(roles.central, with({"-startCentralServer", "-databaseManagerPort", database, "-centralPort",
                                 std::to_string(centralPort), "-clusterPort", cluster}));
        if (roles.mapSpawn)
            Add(*roles.mapSpawn, {"-startMapSpawnServer", "-databaseManagerPort", database, "-clusterPort", cluster,
                                  "-mapSpawnPort", std::to_string(ServerProcess::FreePort()), "-spawnStartPort",
                                  std::to_string(ServerProcess::FreePorts(ServerProcess::SPAWNED_PORTS)), "-spawnMaps",
                                  CentralFixture::MapIdOf("hollow")});
        Add(roles.map, with({"-startMapServer", "-mapId", CentralFixture::MapIdOf("vale"), "-mapPort",
                             std::to_string(mapPort), "-clusterPort", cluster, "-databaseManagerPort", database}));
        database_ = Engine::World::Create("Database")->AddComponent<DatabaseNetworkManager>();
        database_->networkPort = static_cast<uint16_t>(databasePort);
        database_->connectKey = DATABASE_KEY;
        driver.centralPort = centralPort;
        driver.wait = [this](double seconds, const std::function<bool()>& condition) {
            return Within(seconds, condition);
        };
        driver.database = [this]() -> DatabaseNetworkManager& { return *Database(); };
    }

    /// The test's own client of the database service, connected again after the service's restart.
    DatabaseNetworkManager* Database() {
        if (!database_->IsClientConnected()) {
            if (database_->IsClient())
                database_->StopClient();
            (void)Within(30, [&] {
                if (!database_->IsClient())
                    database_->StartClient();
                return database_->IsClientConnected();
            });
        }
        return database_;
    }

    /// The service's answer, or none when it did not come within the time.
    template <class T>
    std::optional<T> Stored(const Task<T>& task, double seconds = 10) {
        return driver.Stored(task, seconds);
    }

    /// Steps in real time until the condition holds, reading what the servers print and keeping the test's own
    /// connections going meanwhile.
    bool Within(double seconds, const std::function<bool()>& condition) {
        return Eventually(
            [&] {
                for (const auto& [name, process] : processes)
                    process->Output();
                Pump();
                return condition();
            },
            seconds);
    }

protected:
    /// What the test keeps going while it waits, once in every step of `Within`.
    virtual void Pump() {}

    std::filesystem::path folder;
    std::map<Name, std::unique_ptr<Orvane::Testing::ServerProcess>> processes;
    /// The ports that StartCluster gave the database service, the central server for its players and for its servers,
    /// and the vale's map server.
    int databasePort = 0;
    int centralPort = 0;
    int clusterPort = 0;
    int mapPort = 0;
    /// The test's own client of the database service, which Database() keeps connected.
    DatabaseNetworkManager* database_ = nullptr;
    /// The players' logins and enterings, and the service's answers to the test.
    ClusterPlayerDriver driver;
};

} // namespace Orvane::MMO::Testing
