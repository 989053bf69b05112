#include <gmock/gmock.h>

#include <sys/stat.h>

#include <fstream>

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
        {{}, "{\n    \"centralPort\": 6000,\n}\n", file + " is not valid JSON at line 3, column 1: "},
        {{}, "[6000]", file + " is not a JSON object"},
    };
    for (const auto& [arguments, text, message] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments) + " " + text);
        std::filesystem::remove_all(folder / "Config");
        if (!text.empty()) {
            std::filesystem::create_directories(folder / "Config");
            std::ofstream(folder / "Config" / "serverConfig.json") << text;
        }
        ServerProcess server({.arguments = arguments, .folder = folder});
        server.Start();
        EXPECT_FALSE(server.WaitFor("Serving", 10));
        ASSERT_FALSE(server.IsRunning()) << server.Output();
        EXPECT_EQ(server.ExitCode(), 1);
        EXPECT_THAT(server.Output(), testing::HasSubstr("orvane-server: " + message));
        EXPECT_THAT(server.Output(), testing::Not(testing::HasSubstr("seen-by-all")));
        // Nothing was started, or made, before the mistake was found.
        EXPECT_FALSE(std::filesystem::exists(folder / "Config" / "serverSecrets.json"));
    }
}

TEST(ServerOptions, TheDatabaseFileIsNamedAfterTheGameTakesOverTheOldOneAndIsItsOwnersAlone) {
    namespace fs = std::filesystem;
    const fs::path folder = ServerProcess::TestFolder("database-file");
    const auto serve = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(),
                         {"-startDatabaseServer", "-databaseManagerPort", std::to_string(ServerProcess::FreePort())});
        ServerProcess service(
            {.arguments = arguments, .environment = {"ORVANE_DATABASE_CONNECT_KEY=of-the-test"}, .folder = folder});
        service.Start();
        EXPECT_TRUE(service.WaitFor("Serving on", 60)) << service.Output();
        EXPECT_EQ(service.Stop(), 0) << service.Output();
        return service.Output();
    };
    // A file of the old name, as an older server left it: readable by everybody.
    serve({"-sqliteDbPath", "./calderyn.sqlite3"});
    const fs::path old = folder / "calderyn.sqlite3";
    ASSERT_TRUE(fs::exists(old));
    fs::permissions(old,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    struct stat before{};
    ASSERT_EQ(stat(old.c_str(), &before), 0);

    const std::string output = serve({});
    EXPECT_THAT(output, testing::HasSubstr("The database ./calderyn.sqlite3 is now ./orvane.sqlite3"));
    const fs::path file = folder / "orvane.sqlite3";
    EXPECT_FALSE(fs::exists(old));
    struct stat after{};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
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

} // namespace
} // namespace Orvane::Testing
