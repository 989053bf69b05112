#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orvane::MMO {

/// A setting that stops the program: a value that cannot be read, or a secret that a role needs and nobody gave.
class ServerConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The values that a process keeps from others: never logged, never on a command line. They come from the
/// environment or from the configuration file, and have no built-in value.
struct ServerSecrets {
    static constexpr const char* DATABASE_CONNECT_KEY = "ORVANE_DATABASE_CONNECT_KEY";
    static constexpr const char* CLUSTER_CONNECT_KEY = "ORVANE_CLUSTER_CONNECT_KEY";
    static constexpr const char* PASSWORD_SALT_PREFIX = "ORVANE_PASSWORD_SALT_PREFIX";
    static constexpr const char* PASSWORD_SALT_POSTFIX = "ORVANE_PASSWORD_SALT_POSTFIX";
    static constexpr const char* MYSQL_PASSWORD = "ORVANE_MYSQL_PASSWORD";
    static constexpr const char* WEB_SOCKET_CERT_PASSWORD = "ORVANE_WEB_SOCKET_CERT_PASSWORD";
    static constexpr const char* GUILD_WAR_SECRET_KEY = "ORVANE_GUILD_WAR_SECRET_KEY";

    /// What the database service asks of every peer.
    std::optional<std::string> databaseConnectKey;
    /// What the central server asks of the servers of its cluster.
    std::optional<std::string> clusterConnectKey;
    /// Around the password in the stored hashes of older accounts.
    std::optional<std::string> passwordSaltPrefix;
    std::optional<std::string> passwordSaltPostfix;
    std::optional<std::string> mySqlPassword;
    std::optional<std::string> webSocketCertPassword;
    /// The bearer key of the guild-war web service, with which a castle's map server records its holders.
    std::optional<std::string> guildWarSecretKey;

    /// The secrets as variables of a child's environment, which is where a child reads them first.
    std::vector<std::string> Environment() const;
};

/// Where the database service keeps its data: the options by index.
struct DatabaseBackendSettings {
    static constexpr int SQLITE_OPTION = 0;
    static constexpr int MYSQL_OPTION = 1;

    /// The file of the database in the working folder, named after the game, unless told otherwise.
    static constexpr std::string_view DEFAULT_SQLITE_DB_PATH = "./orvane.sqlite3";
    /// What the file was called before; the service takes it over under the new name.
    static constexpr std::string_view OLD_SQLITE_DB_PATH = "./calderyn.sqlite3";

    std::string sqliteDbPath = std::string(DEFAULT_SQLITE_DB_PATH);
    std::string mySqlAddress = "127.0.0.1";
    int32_t mySqlPort = 3306;
    std::string mySqlUsername = "root";
    std::string mySqlDbName = "calderyn";
    /// Complete; when set, the five above are not used.
    std::string mySqlConnectionString;

    /// Renames the file of the old default name, with its journals, to the default one when the file is the default
    /// and only the old one is there, so that its accounts are kept and no second file is left behind. Throws
    /// ServerConfigError when it cannot; true when it took the old file over.
    bool TakeOverOldDatabaseFile(const std::filesystem::path& workingFolder = std::filesystem::current_path()) const;
};

/// Everything a server process is told at its start. Each setting is, in rising order of weight, its default here,
/// the member of the configuration file of its name, and the command-line option of its name after a "-".
struct ServerSettings {
    static constexpr std::string_view CONFIG_FOLDER = "./Config";
    static constexpr std::string_view CONFIG_FILE = "/serverConfig.json";
    /// Secrets that the servers made themselves, readable by their user alone.
    static constexpr std::string_view SECRETS_FILE = "/serverSecrets.json";
    /// Where the database service listens unless told otherwise.
    static constexpr int DEFAULT_DATABASE_PORT = 6100;
    /// Where the map-spawn server listens unless told otherwise.
    static constexpr int DEFAULT_MAP_SPAWN_PORT = 6020;

    std::string centralAddress = "127.0.0.1";
    int32_t centralPort = 6000;
    int32_t centralMaxConnections = 1000;
    /// The players' connections that the central server and each map server take from one address at a time, so
    /// that nobody can take every place; 0 for any number. Enough for a household or a small club behind one router.
    int32_t maxConnectionsPerAddress = 20;
    bool useWebSocket = false;
    bool webSocketSecure = false;
    std::string webSocketCertPath;
    int32_t clusterPort = 6010;
    std::string machineAddress = "127.0.0.1";
    int32_t mapSpawnPort = DEFAULT_MAP_SPAWN_PORT;
    /// Empty for this program itself.
    std::string spawnExePath;
    bool notSpawnInBatchMode = false;
    int32_t spawnStartPort = 8000;
    /// Empty for every ordinary map.
    std::vector<std::string> spawnMaps;
    /// Folders of content mounted over the game's own, in order, as the game's --content does; the map-spawn server's
    /// map servers mount them too.
    std::vector<std::string> contentFolders;
    int32_t mapPort = 7770;
    int32_t mapMaxConnections = 1000;
    std::string mapId;
    std::string instanceId;
    float instancePositionX = 0;
    float instancePositionY = 0;
    float instancePositionZ = 0;
    bool instanceOverrideRotation = false;
    float instanceRotationX = 0;
    float instanceRotationY = 0;
    float instanceRotationZ = 0;
    bool useCustomDatabaseClient = false;
    int32_t databaseOptionIndex = DatabaseBackendSettings::SQLITE_OPTION;
    bool databaseDisableCacheReading = false;
    /// The database service listens here, and its clients connect here.
    std::string databaseManagerAddress = "127.0.0.1";
    int32_t databaseManagerPort = DEFAULT_DATABASE_PORT;
    /// The guild-war web service, as a castle's map server reaches it and as its players do.
    std::string guildWarServiceUrl = "http://127.0.0.1:9801";
    std::string guildWarServiceUrlForClient = "http://127.0.0.1:9801";
    bool startCentralServer = false;
    bool startMapSpawnServer = false;
    bool startDatabaseServer = false;
    bool startMapServer = false;

    DatabaseBackendSettings backend;
    ServerSecrets secrets;

    /// The configuration file under the working folder, if there is one, then the command line. A role flag on the
    /// command line voids the file's role keys, so that a child started with one role does not take the file's others.
    /// Throws ServerConfigError for a file that is not JSON (naming the line and column of the mistake) or no JSON
    /// object, a member of the wrong kind, or an option whose value is no number.
    static ServerSettings Load(std::span<const std::string> args,
                               const std::filesystem::path& workingFolder = std::filesystem::current_path());

    /// Makes a random database connect key when none was given, and keeps it in the secrets file of the working
    /// folder, so that the servers started later from there find it.
    void MakeMissingDatabaseConnectKey(const std::filesystem::path& workingFolder = std::filesystem::current_path());

    bool HasAnyRole() const {
        return startCentralServer || startMapSpawnServer || startDatabaseServer || startMapServer;
    }
};

} // namespace Orvane::MMO
