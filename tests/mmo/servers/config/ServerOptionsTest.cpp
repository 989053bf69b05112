/*
 * Runs the real server program as a child process and judges it by its output, its exit code and
 * the files it leaves. Each test works in a folder of its own, where the program finds
 * Config/serverConfig.json, so that file must be written before the start. The tests cover
 * mistaken settings, the renaming of an older database file, and one configuration file shared by
 * all the roles. For the last, the names are gathered from the operator's pages, so a setting that
 * is documented but not tried makes the test fail.
 */
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Files.h"
#include "support/ServerProcess.h"

namespace Orvane::Testing {
namespace {

// A mistaken setting stops the server program before it serves anything, and says which setting it was.
TEST(ServerOptions, AMistakenSettingStopsTheProgramWithItsNameAndTheNearestKnownOne) {
    const std::filesystem::path folder = ServerProcess::TestFolder("options");
    // The program names the file by where it runs, with the links of the way resolved.
    const std::string file = (std::filesystem::canonical(folder) / "Config" / "serverConfig.json").string();
    const struct {
        std::vector<std::string> arguments;
        std::string file;
        std::string message;
    } cases[] = {
        {{"-databaseManagerPrt", "26991"},
         "",
         "There is no option -databaseManagerPrt; did you mean -databaseManagerPort?"},
        {{"-startcentralserver"}, "", "There is no option -startcentralserver; did you mean -startCentralServer?"},
        {{"-verbose"}, "", "There is no option -verbose\n"},
        {{"-databaseOptionIndex", "7"}, "", "The option -databaseOptionIndex is out of range: 7 (from 0 to 1)"},
        {{"-centralPort", "70000"}, "", "The option -centralPort is out of range: 70000 (from 1 to 65535)"},
        {{"-mapMaxConnections", "0"}, "", "The option -mapMaxConnections is out of range: 0"},
        {{"-databaseManagerPort", "61OO"}, "", "The option -databaseManagerPort needs a number, not \"61OO\""},
        {{"-startMapServer", "-mapId"}, "", "The option -mapId needs a value"},
        {{"-startMapServer", "vale"}, "", "\"vale\" follows no option that takes a value"},
        {{"-databaseConnectKey", "seen-by-all"}, "", "-databaseConnectKey is a secret"},
        {{}, R"({"centralPrt": 6000})", "The configuration file has no setting centralPrt; did you mean centralPort?"},
        {{}, R"({"databaseOptionIndex": 7})", "The setting databaseOptionIndex is out of range: 7 (from 0 to 1)"},
        {{}, R"({"clusterPort": "6010"})", "The setting clusterPort must be"},
        {{}, R"({"dbMaxAnswerMegabytes": "8"})", "The setting dbMaxAnswerMegabytes must be a 32-bit whole number"},
        {{}, "{\n    \"centralPort\": 6000,\n}\n", file + " is not valid JSON at line 3, column 1: "},
        {{}, "[6000]", file + " is not a JSON object"},
    };
    for (const auto& [arguments, text, message] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments) + " " + text);
        // Removes the file of the case before, which would otherwise be judged again. It also
        // takes away any secrets file, so the last check speaks for this case alone.
        std::filesystem::remove_all(folder / "Config");
        if (!text.empty()) {
            std::filesystem::create_directories(folder / "Config");
            // The stream is a temporary and closes at the end of this statement, so the whole text
            // is on disk before the server starts.
            std::ofstream(folder / "Config" / "serverConfig.json") << text;
        }
        ServerProcess server({.arguments = arguments, .folder = folder});
        server.Start();
        // Waits for a line that must not come. The program should end by itself within the limit,
        // and the assertion that follows makes sure of that before the exit code is read.
        EXPECT_FALSE(server.WaitFor("Serving", 10));
        ASSERT_FALSE(server.IsRunning()) << server.Output();
        EXPECT_EQ(server.ExitCode(), 1);
        EXPECT_THAT(server.Output(), testing::HasSubstr("orvane-server: " + message));
        // A secret given on the command line is refused, and its value must not be repeated in the
        // output either.
        EXPECT_THAT(server.Output(), testing::Not(testing::HasSubstr("seen-by-all")));
        // Nothing was started, or made, before the mistake was found.
        EXPECT_FALSE(std::filesystem::exists(folder / "Config" / "serverSecrets.json"));
    }
}

// Serves three times from one folder: once under the old name, once with no path, which takes the
// old file over, and once more to show that the takeover is not repeated.
TEST(ServerOptions, TheDatabaseFileIsNamedAfterTheGameTakesOverTheOldOneAndIsItsOwnersAlone) {
    namespace fs = std::filesystem;
    const fs::path folder = ServerProcess::TestFolder("database-file");
    const auto serve = [&](std::vector<std::string> arguments) {
        // A fresh port for each run, so that a run does not depend on the port of the last one
        // being free again.
        arguments.insert(arguments.end(),
                         {"-startDatabaseServer", "-databaseManagerPort", std::to_string(ServerProcess::FreePort())});
        // The key goes in through the environment, because the program refuses secrets among its
        // arguments.
        ServerProcess service(
            {.arguments = arguments, .environment = {"ORVANE_DATABASE_CONNECT_KEY=of-the-test"}, .folder = folder});
        service.Start();
        EXPECT_TRUE(service.WaitFor("Serving on", 60)) << service.Output();
        // The run must have ended, and ended well, before the next one opens the same database
        // file.
        EXPECT_EQ(service.Stop(), 0) << service.Output();
        return service.Output();
    };
    // A file of the old name, as an older server left it: readable by everybody.
    serve({"-sqliteDbPath", "./calderyn.sqlite3"});
    const fs::path old = folder / "calderyn.sqlite3";
    ASSERT_TRUE(fs::exists(old));
    // Read and write for the owner, read for all others: wider than what the server should leave
    // behind.
    fs::permissions(old,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    // The inode number is noted to tell a rename from a copy. The same number under the new name
    // means that it is still the same file.
    struct stat before{};
    ASSERT_EQ(stat(old.c_str(), &before), 0);

    // No path is given this time, so the default name applies and the old file is found beside it.
    const std::string output = serve({});
    EXPECT_THAT(output, testing::HasSubstr("The database ./calderyn.sqlite3 is now ./orvane.sqlite3"));
    const fs::path file = folder / "orvane.sqlite3";
    EXPECT_FALSE(fs::exists(old));
    struct stat after{};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    // The write-ahead log need not be there after an orderly stop, so a file is checked only if it
    // exists. The comparison is exact: owner read and write, and not one bit more.
    for (const fs::path& kept : {file, fs::path(file.string() + "-wal"), folder / "Config" / "serverSecrets.json"}) {
        SCOPED_TRACE(kept);
        if (fs::exists(kept)) {
            EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        }
    }
    // Taken over once: a later start finds the file under its name.
    EXPECT_THAT(serve({}), testing::Not(testing::HasSubstr("is now")));
    EXPECT_TRUE(fs::exists(file));
}

/// Every member of the configuration file that the operator's pages name: the first column of the settings' tables
/// (the second of the secrets', beside their variables), and the HTTP database API's settings.
std::set<std::string> DocumentedMembers() {
    // A page that cannot be opened gives empty text and no error. The caller therefore checks that
    // some well-known names were found.
    const auto read = [](std::string_view page) {
        std::ifstream file(std::filesystem::path(ORVANE_DOCS_FOLDER) / page);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    };
    // Matches quoted words made of letters and slashes alone. Options with a dash and variables
    // with an underscore fall out here.
    const std::regex quoted("`([A-Za-z/]+)`");
    // instancePositionX/Y/Z stands for three.
    const std::regex axes("[a-z][A-Za-z]*[A-Z](/[A-Z])+");
    // Adds the quoted names of a text that have the given shape. A name with axes is tested first,
    // since its slashes would fail either shape.
    const auto addNames = [&](std::set<std::string>& names, const std::string& text, const std::regex& shape) {
        for (std::sregex_iterator found(text.begin(), text.end(), quoted), end; found != end; ++found) {
            const std::string name = (*found)[1];
            if (std::regex_match(name, axes)) {
                // In "instancePositionX/Y/Z" the first slash is at 17, so the loop starts at 16,
                // the X, and goes on in steps of two to the Y at 18 and the Z at 20. Each letter
                // is put after the first 16 characters, which gives three names.
                const size_t slash = name.find('/');
                for (size_t letter = slash - 1; letter < name.size(); letter += 2) {
                    names.insert(name.substr(0, slash - 1) + name[letter]);
                }
            } else if (std::regex_match(name, shape)) {
                names.insert(name);
            }
        }
    };
    std::set<std::string> names;
    const std::string servers = read("servers.md");
    // Without the heading, find returns npos, and substr would throw on a start beyond the end.
    // Clamped to the size, it gives an empty section instead. If no heading follows, the length
    // becomes very large and substr stops at the end of the text.
    const size_t start = std::min(servers.find("\n## Settings"), servers.size());
    std::istringstream section(servers.substr(start, servers.find("\n## ", start + 1) - start));
    for (std::string line; std::getline(section, line);) {
        // Table rows that name a setting begin with a quoted word. Headings, rules and plain text
        // are passed over.
        if (!line.starts_with("| `")) {
            continue;
        }
        // The search starts at 1 to skip the bar that opens the row, so it finds the end of the
        // first cell.
        const size_t first = line.find('|', 1);
        std::string cell = line.substr(1, first - 1);
        // In a row for a secret the first cell holds the environment variable, and the member's
        // name is in the second, between this bar and the next.
        if (cell.find("`ORVANE_") != std::string::npos) {
            cell = line.substr(first + 1, line.find('|', first + 1) - first - 1);
        }
        addNames(names, cell, std::regex("[a-z][A-Za-z]*"));
    }
    // Here the whole page is searched and not just a table, so the shape is stricter: "db" and
    // then a capital, as in dbApiUrl.
    addNames(names, read("database-api.md"), std::regex("db[A-Z][A-Za-z]*"));
    return names;
}

// A file that holds every member that the pages name is taken by each role, and what it says is done.
TEST(ServerOptions, AFileWithEveryDocumentedSettingIsTakenByEveryRole) {
    namespace fs = std::filesystem;
    const fs::path folder = ServerProcess::TestFolder("every-setting");
    // The first folder must exist for the file written below, the second because contentFolders
    // names it.
    fs::create_directories(folder / "Config");
    fs::create_directories(folder / "more-content");
    const int databasePort = ServerProcess::FreePort();
    const int centralPort = ServerProcess::FreePort();
    const int clusterPort = ServerProcess::FreePort();
    const int mapSpawnPort = ServerProcess::FreePort();
    const int mapPort = ServerProcess::FreePort();
    // The spawner takes its ports from this one on, so a run of them is asked for and not a single
    // one.
    const int spawnStartPort = ServerProcess::FreePorts(ServerProcess::SPAWNED_PORTS);
    // Nothing answers here: the servers only say where they would ask.
    const std::string silent = "http://127.0.0.1:" + std::to_string(ServerProcess::FreeTcpPort());
    // The four start flags are false here, so one file suits all the roles and the command line
    // picks the role. Other entries only have to be accepted: with databaseOptionIndex 0 the data
    // goes to the SQLite file, and the MySQL values are not used. The positions mix whole numbers
    // and fractions, and both must be taken for a setting that is a fraction.
    const nlohmann::json settings = {
        {"centralAddress", "127.0.0.1"},
        {"centralPort", centralPort},
        {"centralMaxConnections", 50},
        {"maxConnectionsPerAddress", 5},
        {"clusterPort", clusterPort},
        {"machineAddress", "127.0.0.1"},
        {"mapSpawnPort", mapSpawnPort},
        {"spawnExePath", (Engine::Files::ProgramFolder() / "orvane-server").string()},
        {"notSpawnInBatchMode", true},
        {"spawnStartPort", spawnStartPort},
        {"spawnMaps", {"hollow"}},
        {"contentFolders", {(folder / "more-content").string()}},
        {"mapPort", mapPort},
        {"mapMaxConnections", 40},
        {"mapId", "vale"},
        {"instanceId", ""},
        {"instancePositionX", 1.5},
        {"instancePositionY", 2},
        {"instancePositionZ", -3},
        {"instanceOverrideRotation", false},
        {"instanceRotationX", 0},
        {"instanceRotationY", 90},
        {"instanceRotationZ", 0},
        {"useWebSocket", false},
        {"webSocketSecure", false},
        {"webSocketCertPath", ""},
        {"useCustomDatabaseClient", false},
        {"dbApiUrl", silent + "/every-setting/"},
        {"dbSecretKey", "key-of-the-api"},
        {"dbMaxAnswerMegabytes", 3},
        {"databaseOptionIndex", 0},
        {"databaseDisableCacheReading", true},
        {"databaseManagerAddress", "127.0.0.1"},
        {"databaseManagerPort", databasePort},
        {"guildWarServiceUrl", silent},
        {"guildWarServiceUrlForClient", silent},
        {"startDatabaseServer", false},
        {"startCentralServer", false},
        {"startMapSpawnServer", false},
        {"startMapServer", false},
        {"sqliteDbPath", "./every-setting.sqlite3"},
        {"mySqlAddress", "127.0.0.1"},
        {"mySqlPort", 3306},
        {"mySqlUsername", "orvane"},
        {"mySqlDbName", "orvane"},
        {"mySqlConnectionString", ""},
        {"databaseConnectKey", "database-of-the-file"},
        {"clusterConnectKey", "cluster-of-the-file"},
        {"passwordSaltPrefix", "before"},
        {"passwordSaltPostfix", "after"},
        {"mySqlPassword", "unused"},
        {"webSocketCertPassword", "unused"},
        {"guildWarSecretKey", "key-of-the-wars"},
    };
    const std::set<std::string> documented = DocumentedMembers();
    // The pages were read: the settings' table, the secrets' and the API's.
    for (const char* member : {"mapPort", "instanceRotationZ", "clusterConnectKey", "dbMaxAnswerMegabytes"}) {
        // Had the pages not been read, the loop below would have nothing to go through and would
        // pass. One name from each source rules that out.
        ASSERT_TRUE(documented.contains(member)) << member;
    }
    // Checked one way: a documented name must be in the file, but the file may hold names that the
    // pages do not mention.
    for (const std::string& member : documented) {
        EXPECT_TRUE(settings.contains(member)) << member << " is named by the pages but missing from the test's file";
    }
    std::ofstream(folder / "Config" / "serverConfig.json") << settings.dump(4);

    // Held by pointer, because start returns references that are used long after the list has
    // grown. Servers stored directly in the vector would move when it does, and those references
    // would dangle.
    std::vector<std::unique_ptr<ServerProcess>> servers;
    const auto start = [&](std::vector<std::string> arguments) -> ServerProcess& {
        servers.push_back(std::make_unique<ServerProcess>(
            ServerProcess::Options{.arguments = std::move(arguments), .folder = folder, .stopSeconds = 15}));
        servers.back()->Start();
        return *servers.back();
    };
    const auto port = [](int number) { return std::to_string(number); };

    ServerProcess& database = start({"-startDatabaseServer"});
    // Asserted and not merely expected, since the central server started next keeps its data
    // behind this service.
    ASSERT_TRUE(database.WaitFor("Serving on 127.0.0.1:" + port(databasePort), 60)) << database.Output();
    // The path came from the file, so the database is made there and not under the default name.
    EXPECT_TRUE(fs::exists(folder / "every-setting.sqlite3"));
    EXPECT_FALSE(fs::exists(folder / "orvane.sqlite3"));

    // It gets past the database service with the file's key.
    ServerProcess& central = start({"-startCentralServer"});
    // The servers below register with this one, so the test stops here if it does not come up.
    ASSERT_TRUE(central.WaitFor(
        "Serving players on port " + port(centralPort) + " over UDP and the cluster on port " + port(clusterPort), 60))
        << central.Output();

    // It joins the cluster with the file's key, where the file says, and says it is where the file says.
    ServerProcess& map = start({"-startMapServer"});
    // The start gives nothing but the role, so the map's name and port can only come from the
    // file.
    EXPECT_TRUE(map.WaitFor("Serving map \"vale\" on port " + port(mapPort) + " over UDP", 60)) << map.Output();
    EXPECT_TRUE(central.WaitFor("MapServer registered for \"vale\" at 127.0.0.1:" + port(mapPort), 60))
        << central.Output();

    // It starts the file's program for the file's maps from the file's first port.
    ServerProcess& spawner = start({"-startMapSpawnServer"});
    // The file lets the spawner serve "hollow" and not "vale", because the map server above
    // already holds "vale" and a second server for it would be refused.
    EXPECT_TRUE(spawner.WaitFor("Joining the cluster at 127.0.0.1:" + port(clusterPort), 60)) << spawner.Output();
    EXPECT_TRUE(central.WaitFor("MapSpawnServer registered for \"\" at 127.0.0.1:" + port(mapSpawnPort), 60))
        << central.Output();
    // The map server that the spawner starts is a process of its own, so it is seen through its
    // registration at the central server. It has the first port of the run. Both outputs are
    // printed on failure, as either side may hold the reason.
    EXPECT_TRUE(central.WaitFor("MapServer registered for \"hollow\" at 127.0.0.1:" + port(spawnStartPort), 60))
        << central.Output() << spawner.Output();

    // The HTTP database API's settings come from the file too.
    ServerProcess& overApi = start({"-startCentralServer", "-useCustomDatabaseClient", "-centralPort",
                                    port(ServerProcess::FreePort()), "-clusterPort", port(ServerProcess::FreePort())});
    // The command line wins over the file here: it turns on the client that the file turns off,
    // and it replaces both ports, which the first central server still holds. The answer limit and
    // the address are those of the file.
    EXPECT_TRUE(overApi.WaitFor("The servers keep their data behind the database API at " + silent +
                                    "/every-setting/, and take its answers up to 3 MB",
                                60))
        << overApi.Output();
    // Nothing answers at the API's address, yet the server must still get as far as serving.
    EXPECT_TRUE(overApi.WaitFor("Serving players on port", 60)) << overApi.Output();

    // Asked once more at the end, because a server may print its line and stop later. An unknown
    // member would also have left its complaint in the output.
    for (const std::unique_ptr<ServerProcess>& server : servers) {
        EXPECT_TRUE(server->IsRunning()) << server->Output();
        EXPECT_THAT(server->Output(), testing::Not(testing::HasSubstr("has no setting"))) << server->Output();
    }
    // Stopped in the reverse order of their start, so that a server goes before the ones it relies
    // on: the spawner and the map before the central server, and the database last.
    for (auto server = servers.rbegin(); server != servers.rend(); ++server) {
        (*server)->Stop();
    }
}

} // namespace
} // namespace Orvane::Testing
