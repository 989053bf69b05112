/*
 * Checks how ServerSettings::Load merges built-in defaults, the JSON files, the environment and
 * the command line into one result, and how it refuses input it cannot use. The tests write files
 * into a temporary Config folder and then load with its parent as the root. Those files are the
 * only state that the fixture carries from one load to the next, so a file stays in force until it
 * is overwritten or removed. Refusals arrive as ServerConfigError, and the tests read its text to
 * see that the right setting, file or position is named.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

#include "mmo/servers/config/ServerConfig.h"

namespace Orvane::MMO {
namespace {

class ServerSettingsLoad : public testing::Test {
protected:
    // The process id keeps test processes that run side by side apart. Tests within one process
    // reuse the same path, so each relies on the destructor before it having emptied the folder.
    // Config must exist before the first write, since an ofstream creates no folders.
    ServerSettingsLoad() {
        _folder = std::filesystem::temp_directory_path() / ("orvane-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(_folder / "Config");
    }
    ~ServerSettingsLoad() override { std::filesystem::remove_all(_folder); }

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following Load. Opening it truncates the file: a second call replaces the earlier settings
    // and does not add to them.
    void WriteFile(std::string_view json) { std::ofstream(_folder / "Config" / "serverConfig.json") << json; }
    ServerSettings Load(std::vector<std::string> args) { return ServerSettings::Load(args, _folder); }

    std::filesystem::path _folder;
};

TEST_F(ServerSettingsLoad, TheCommandLineOutweighsTheFileWhichOutweighsTheDefaults) {
    // Nothing has been written yet, so this also shows that a missing file is no error.
    ServerSettings settings = Load({});
    EXPECT_EQ(settings.centralPort, 6000);
    EXPECT_EQ(settings.clusterPort, 6010);
    EXPECT_EQ(settings.spawnStartPort, 8000);
    EXPECT_EQ(settings.databaseManagerAddress, "127.0.0.1");
    EXPECT_EQ(settings.databaseManagerPort, ServerSettings::DEFAULT_DATABASE_PORT);
    EXPECT_FALSE(settings.HasAnyRole());

    WriteFile(R"({"centralPort": 6500, "mapId": "vale", "spawnMaps": ["vale", "caves"], "databaseOptionIndex": 1,
                  "instancePositionX": 4.5, "startCentralServer": true, "startMapSpawnServer": true})");
    // Only mapId is given in both places, so "caves" over "vale" proves the command line's
    // precedence, as 6500 over 6000 proves the file's over the defaults. The option
    // -databaseDisableCacheReading takes no value, and the next word is read as an option of its
    // own. The bar separates the content folders.
    settings = Load({"-mapId", "caves", "-databaseDisableCacheReading", "-guildWarServiceUrl", "http://wars:9900",
                     "-contentFolders", "variants/keep|/srv/more"});
    EXPECT_EQ(settings.centralPort, 6500);
    EXPECT_EQ(settings.mapId, "caves");
    EXPECT_THAT(settings.spawnMaps, testing::ElementsAre("vale", "caves"));
    EXPECT_EQ(settings.databaseOptionIndex, 1);
    EXPECT_TRUE(settings.databaseDisableCacheReading);
    EXPECT_EQ(settings.instancePositionX, 4.5f);
    EXPECT_EQ(settings.guildWarServiceUrl, "http://wars:9900");
    // The address for clients keeps its own default and does not follow guildWarServiceUrl.
    EXPECT_EQ(settings.guildWarServiceUrlForClient, "http://127.0.0.1:9801");
    EXPECT_THAT(settings.contentFolders, testing::ElementsAre("variants/keep", "/srv/more"));
    EXPECT_TRUE(settings.startCentralServer && settings.startMapSpawnServer);
}

TEST_F(ServerSettingsLoad, ARoleOnTheCommandLineVoidsTheFilesRoles) {
    WriteFile(R"({"startCentralServer": true, "startMapSpawnServer": true})");
    // Roles are replaced as a group, unlike other settings: merged one by one, this process would
    // start three roles instead of the one asked for.
    const ServerSettings settings = Load({"-startMapServer", "-mapId", "vale"});
    EXPECT_TRUE(settings.startMapServer);
    EXPECT_FALSE(settings.startCentralServer);
    EXPECT_FALSE(settings.startMapSpawnServer);
}

TEST_F(ServerSettingsLoad, AValueThatCannotBeReadStopsWithItsName) {
    const auto failure = [&](std::vector<std::string> args) {
        try {
            Load(std::move(args));
        } catch (const ServerConfigError& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    // The last two characters are letters, not zeros. A reader that stopped at the first non-digit
    // would take this as port 61.
    EXPECT_THAT(failure({"-databaseManagerPort", "61OO"}), testing::HasSubstr("-databaseManagerPort"));
    EXPECT_THAT(failure({"-instanceRotationY", "north"}), testing::HasSubstr("-instanceRotationY"));
    // Common float parsers accept this word, so it has to be refused for not being a finite
    // number.
    EXPECT_THAT(failure({"-instancePositionX", "nan"}), testing::HasSubstr("-instancePositionX"));
    // On the command line every value is text, but in the file a number in quotes is not
    // converted.
    WriteFile(R"({"mapPort": "7000"})");
    EXPECT_THAT(failure({}), testing::HasSubstr("mapPort"));
    // This fits a double, so the JSON parser takes it, but a float ends near 3.4e38.
    WriteFile(R"({"instancePositionY": 1e39})");
    EXPECT_THAT(failure({}), testing::HasSubstr("instancePositionY"));
    WriteFile(R"([1, 2])");
    EXPECT_THAT(failure({}), testing::HasSubstr("serverConfig.json"));
}

TEST_F(ServerSettingsLoad, AFileThatIsNotJsonIsRefusedWithTheLineAndColumnOfTheMistake) {
    // Positions count from 1. In the second case the comma stands in column 17 and the brace that
    // may not follow it in column 18. In the one with the accent, counting UTF-8 bytes would give
    // 29 instead of 28. A text that ends too early is reported just past its last character.
    const struct {
        std::string_view file;
        std::string text;
        std::string message;
    } cases[] = {
        {"serverConfig.json", "{\n    \"centralPort\": 6000,\n}\n", "at line 3, column 1: "},
        {"serverConfig.json", "{\"mapPort\": 7000,}", "at line 1, column 18: "},
        {"serverConfig.json", "{\n  \"mapId\": \"vale\"\n  \"mapPort\": 7000\n}", "at line 3, column 11: "},
        // Where the parser stops, the end of the unexpected key; an editor counts characters, not the bytes of their
        // encoding.
        {"serverConfig.json", "{\"mapId\": \"vallée\" \"mapPort\": 7000}", "at line 1, column 28: "},
        {"serverConfig.json", "{\n  \"mapPort\": 7000,\n", "at line 3, column 1: "},
        {"serverConfig.json", "", "at line 1, column 1: "},
        {"serverSecrets.json", "{\"databaseConnectKey\": \"k\",,}", "at line 1, column 28: "},
    };
    const auto failure = [&] {
        try {
            Load({});
        } catch (const ServerConfigError& error) {
            return std::string(error.what());
        }
        return std::string("nothing: the file was taken");
    };
    for (const auto& [file, text, message] : cases) {
        SCOPED_TRACE(text);
        std::ofstream(_folder / "Config" / file) << text;
        EXPECT_THAT(failure(), testing::HasSubstr(std::string(file) + " is not valid JSON " + message));
        // A broken file left behind would fail the later cases that use the other file.
        std::filesystem::remove(_folder / "Config" / file);
    }
    // Where the mistake lies within a text, the parser quotes what it read of it: that stays out of the message, since
    // the text may be a password.
    for (const std::string_view file : {"serverConfig.json", "serverSecrets.json"}) {
        SCOPED_TRACE(file);
        // The C++ literal holds a single backslash, and JSON knows no escape with a digit 3. The
        // backslash is column 24, so the parser stops at 25.
        std::ofstream(_folder / "Config" / file) << "{\"mySqlPassword\": \"s3cr\\3t\"}";
        const std::string message = failure();
        EXPECT_THAT(message, testing::HasSubstr(std::string(file) + " is not valid JSON at line 1, column 25: "));
        EXPECT_THAT(message, testing::HasSubstr("invalid string"));
        EXPECT_THAT(message, testing::Not(testing::HasSubstr("s3cr")));
        std::filesystem::remove(_folder / "Config" / file);
    }
    // A number too large for the parser is refused as well, though it cannot say where.
    WriteFile("{\"instancePositionX\": 1e349}");
    // Unlike 1e39, this is beyond even a double, so the parser itself refuses it before any
    // setting is looked at.
    EXPECT_THAT(failure(), testing::HasSubstr("serverConfig.json is not valid JSON: number overflow parsing '1e349'"));
    // JSON that is no object is told so, as before.
    WriteFile("\"centralPort\"");
    EXPECT_THAT(failure(), testing::EndsWith("serverConfig.json is not a JSON object"));
}

TEST_F(ServerSettingsLoad, TheDatabaseApisMembersAreSettingsOfTheFileOfTheirKind) {
    WriteFile(R"({"dbApiUrl": "https://api.example.org/game/", "dbSecretKey": null, "dbMaxAnswerMegabytes": 3})");
    EXPECT_NO_THROW(Load({}));
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {R"({"dbMaxAnswerMegabytes": "8"})", "The setting dbMaxAnswerMegabytes must be a 32-bit whole number"},
        {R"({"dbMaxAnswerMegabytes": 8.5})", "The setting dbMaxAnswerMegabytes must be a 32-bit whole number"},
        {R"({"dbApiUrl": 5757})", "The setting dbApiUrl must be a text"},
        {R"({"dbMaxAnswerMegabyte": 8})", "no setting dbMaxAnswerMegabyte; did you mean dbMaxAnswerMegabytes?"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        WriteFile(text);
        try {
            Load({});
            // This records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "a mistaken member was taken";
        } catch (const ServerConfigError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(message));
        }
    }
    // The API's client reads them from the file alone.
    EXPECT_THROW(Load({"-dbMaxAnswerMegabytes", "3"}), ServerConfigError);
}

TEST_F(ServerSettingsLoad, SecretsComeFromTheFileOrTheEnvironmentButNeverTheCommandLine) {
    // Load only reports the key as absent; making one is a separate step. The check needs a
    // process whose environment does not already set it.
    EXPECT_EQ(Load({}).secrets.databaseConnectKey, std::nullopt);
    for (const char* secret : {"-webSocketCertPassword", "-guildWarSecretKey", "-databaseConnectKey"}) {
        SCOPED_TRACE(secret);
        try {
            Load({secret, "shown"});
            ADD_FAILURE() << "a secret on the command line was taken";
        } catch (const ServerConfigError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(secret));
            EXPECT_THAT(error.what(), testing::Not(testing::HasSubstr("shown")));
        }
    }
    WriteFile(R"({"databaseConnectKey": "from the file", "passwordSaltPrefix": "p", "webSocketCertPassword": "c",
                  "useWebSocket": true, "webSocketCertPath": "server.p12", "guildWarSecretKey": "g"})");
    ServerSettings settings = Load({"-webSocketSecure"});
    EXPECT_EQ(settings.secrets.databaseConnectKey, "from the file");
    EXPECT_EQ(settings.secrets.webSocketCertPassword, "c");
    EXPECT_EQ(settings.secrets.guildWarSecretKey, "g");
    EXPECT_TRUE(settings.useWebSocket && settings.webSocketSecure);
    EXPECT_EQ(settings.webSocketCertPath, "server.p12");

    // The file still holds a key, so this shows that the environment outweighs it.
    setenv(ServerSecrets::DATABASE_CONNECT_KEY, "from the environment", 1);
    settings = Load({});
    // The variable belongs to the whole process, so it is cleared before any check and cannot
    // reach another test.
    unsetenv(ServerSecrets::DATABASE_CONNECT_KEY);
    EXPECT_EQ(settings.secrets.databaseConnectKey, "from the environment");
    // The list reflects the merged result: the key from the environment, the other three from the
    // file.
    EXPECT_THAT(settings.secrets.Environment(),
                testing::UnorderedElementsAre("ORVANE_DATABASE_CONNECT_KEY=from the environment",
                                              "ORVANE_PASSWORD_SALT_PREFIX=p", "ORVANE_WEB_SOCKET_CERT_PASSWORD=c",
                                              "ORVANE_GUILD_WAR_SECRET_KEY=g"));
}

TEST_F(ServerSettingsLoad, AMissingConnectKeyIsMadeOnceAndKeptFromOthers) {
    ServerSettings first = Load({});
    first.MakeMissingDatabaseConnectKey(_folder);
    // An assertion that ends the test, because the next line dereferences the optional.
    ASSERT_TRUE(first.secrets.databaseConnectKey);
    EXPECT_EQ(first.secrets.databaseConnectKey->size(), 48u);
    const auto file = _folder / "Config" / "serverSecrets.json";
    // Equality, not a mask test: any permission for the group or others fails it.
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    ServerSettings second = Load({});
    // The key was already read from the stored file, so this call must leave it alone; a new one
    // here would differ from the first.
    second.MakeMissingDatabaseConnectKey(_folder);
    EXPECT_EQ(second.secrets.databaseConnectKey, first.secrets.databaseConnectKey);
}

} // namespace
} // namespace Orvane::MMO
