#include "mmo/servers/config/ServerConfig.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "mmo/database/rest/RestDatabaseClient.h"
#include "mmo/servers/config/ConfigReader.h"
#include "mmo/servers/config/ProcessArguments.h"

namespace Orvane::MMO {
namespace {

namespace Arguments = ProcessArguments;

std::filesystem::path ConfigPath(const std::filesystem::path& workingFolder, std::string_view fileName) {
    return (workingFolder /
            std::filesystem::path(fmt::format("{}{}", ServerSettings::CONFIG_FOLDER, fileName)).relative_path())
        .lexically_normal();
}

/// The line and the column, both counted from 1, at which an editor shows the byte at a position (counted from 1) of a
/// text; the column counts characters, not bytes. A position past the end is just after the last character.
std::pair<size_t, size_t> LineAndColumn(std::string_view text, size_t position) {
    const std::string_view before = text.substr(0, std::min(position > 0 ? position - 1 : 0, text.size()));
    const size_t newline = before.rfind('\n');
    const std::string_view lineBefore = newline == std::string_view::npos ? before : before.substr(newline + 1);
    const auto isCharacterStart = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; };
    return {static_cast<size_t>(std::ranges::count(before, '\n')) + 1,
            static_cast<size_t>(std::ranges::count_if(lineBefore, isCharacterStart)) + 1};
}

/// What a parse error says is wrong, without the parser's own numbering and position, nor the text that it read last:
/// that may be a password of the file, and the message goes to the terminal and the log.
std::string_view ParseMistake(std::string_view what) {
    what = what.substr(0, what.find("; last read: "));
    if (const size_t column = what.find("column "); column != std::string_view::npos) {
        if (const size_t colon = what.find(": ", column); colon != std::string_view::npos)
            return what.substr(colon + 2);
    }
    if (const size_t bracket = what.find("] "); what.starts_with('[') && bracket != std::string_view::npos)
        return what.substr(bracket + 2);
    return what;
}

nlohmann::json ReadConfigFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return nullptr;
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    nlohmann::json config;
    try {
        config = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& error) {
        // The operator mends it in an editor, which shows where it is by line and column.
        const auto [line, column] = LineAndColumn(text, error.byte);
        throw ServerConfigError(fmt::format("{} is not valid JSON at line {}, column {}: {}", file.string(), line,
                                            column, ParseMistake(error.what())));
    } catch (const nlohmann::json::exception& error) {
        // A number beyond a double's range is refused by the parser without its place.
        throw ServerConfigError(fmt::format("{} is not valid JSON: {}", file.string(), ParseMistake(error.what())));
    }
    if (!config.is_object())
        throw ServerConfigError(fmt::format("{} is not a JSON object", file.string()));
    return config;
}

/// The least number of letters to add, remove or change to make one name of the other, letter case aside.
size_t EditDistance(std::string_view from, std::string_view to) {
    std::vector<size_t> row(to.size() + 1);
    for (size_t column = 0; column < row.size(); ++column)
        row[column] = column;
    for (size_t line = 1; line <= from.size(); ++line) {
        size_t diagonal = std::exchange(row[0], line);
        for (size_t column = 1; column <= to.size(); ++column) {
            const bool isSame = std::tolower(static_cast<unsigned char>(from[line - 1])) ==
                                std::tolower(static_cast<unsigned char>(to[column - 1]));
            diagonal = std::exchange(row[column],
                                     std::min({row[column] + 1, row[column - 1] + 1, diagonal + (isSame ? 0 : 1)}));
        }
    }
    return row.back();
}

/// ", did you mean X?" for the known name nearest to a mistyped one, when one is near enough to be what was meant.
std::string Suggestion(std::string_view name, const std::vector<std::string_view>& known) {
    std::string_view nearest;
    size_t best = std::max<size_t>(2, name.size() / 3) + 1;
    for (std::string_view candidate : known) {
        if (const size_t distance = EditDistance(name, candidate); distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest.empty() ? std::string() : fmt::format("; did you mean {}?", nearest);
}

/// The least and the most that a whole-number setting may be.
struct Range {
    int32_t least = std::numeric_limits<int32_t>::min();
    int32_t most = std::numeric_limits<int32_t>::max();
};

constexpr Range PORT_RANGE{1, 65535};
constexpr Range CONNECTIONS_RANGE{1, std::numeric_limits<int32_t>::max()};
/// 0 takes any number of connections from one address.
constexpr Range PER_ADDRESS_RANGE{0, std::numeric_limits<int32_t>::max()};
constexpr Range DATABASE_OPTION_RANGE{DatabaseBackendSettings::SQLITE_OPTION, DatabaseBackendSettings::MYSQL_OPTION};

/// The switch with which a map-spawn server starts a program of another kind without a screen; this one has none.
constexpr std::string_view HEADLESS_FLAG = "-headless";

/// Reads one setting from the file, then from the command line, and keeps the names it was asked for, so that what
/// remains of the file and of the command line is known to be a mistake.
class SettingReader {
public:
    SettingReader(const nlohmann::json& config, std::span<const std::string> args) : _config(&config), _args(args) {}

    void Text(std::string_view key, std::string_view option, std::string& value) {
        Know(key, option, false);
        std::optional<std::string> fromFile;
        if (Guard(key, [&] { return ConfigReader::ReadConfigs(_config, key, fromFile, value); }))
            value = fromFile.value_or(std::string());
        ConfigReader::ReadArgs(_args, option, value, value);
    }

    void Number(std::string_view key, std::string_view option, int32_t& value, Range range = {}) {
        Know(key, option, false);
        Guard(key, [&] { return ConfigReader::ReadConfigs(_config, key, value, value); });
        const int32_t before = value;
        if (!ConfigReader::ReadArgs(_args, option, value, before)) {
            FailUnlessAbsent(option);
            value = before;
        }
        if (value < range.least || value > range.most) {
            const bool isOption = ConfigReader::IsArgsProvided(_args, option);
            throw ServerConfigError(fmt::format("The {} {} is out of range: {} (from {} to {})",
                                                isOption ? "option" : "setting", isOption ? option : key, value,
                                                range.least, range.most));
        }
    }

    void Number(std::string_view key, std::string_view option, float& value) {
        Know(key, option, false);
        if (const auto found = _config->find(key); found != _config->end()) {
            if (!found->is_number())
                throw ServerConfigError(
                    fmt::format("The setting {} must be a number, not {}", key, found->type_name()));
            // A position or a rotation beyond a float's range would be infinite.
            const double number = found->get<double>();
            if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max())
                throw ServerConfigError(fmt::format("The setting {} is out of range: {}", key, found->dump()));
            value = static_cast<float>(number);
        }
        const float before = value;
        if (!ConfigReader::ReadArgs(_args, option, value, before)) {
            FailUnlessAbsent(option);
            value = before;
        }
    }

    void Flag(std::string_view key, std::string_view option, bool& value, bool readFile = true) {
        Know(key, option, true);
        if (readFile)
            Guard(key, [&] { return ConfigReader::ReadConfigs(_config, key, value, value); });
        if (ConfigReader::IsArgsProvided(_args, option))
            value = true;
    }

    void List(std::string_view key, std::string_view option, std::vector<std::string>& value) {
        Know(key, option, false);
        Guard(key, [&] { return ConfigReader::ReadConfigs(_config, key, value, value); });
        ConfigReader::ReadArgs(_args, option, value, value);
    }

    /// A secret is never read from the command line, which every user of the machine can see.
    void Secret(std::string_view key, const char* variable, std::optional<std::string>& value) {
        _keys.push_back(key);
        _secrets.emplace_back(key, variable);
        Guard(key, [&] { return ConfigReader::ReadConfigs(_config, key, value, value); });
        if (const char* fromEnvironment = std::getenv(variable))
            value = fromEnvironment;
    }

    /// A member that another part of the servers reads from the file for itself, and never from the command line. It
    /// is checked here all the same, so that a member of the wrong kind stops every role and not only the one that
    /// reads it; a missing or null one is none.
    void FileOnly(std::string_view key, std::optional<std::string>& value) {
        _keys.push_back(key);
        Guard(key, [&] { return ConfigReader::ReadConfigs(_config, key, value, value); });
    }

    void FileOnly(std::string_view key, std::optional<int32_t>& value) {
        _keys.push_back(key);
        if (const auto found = _config->find(key); found != _config->end() && !found->is_null()) {
            int32_t number = 0;
            Guard(key, [&] { return ConfigReader::ReadConfigs(_config, key, number, number); });
            value = number;
        }
    }

    /// Refuses a member of the file or an argument that names no setting, a secret on the command line, and an option
    /// without its value, naming it and the known name nearest to it.
    void RefuseTheUnknown() const {
        for (const auto& [key, value] : _config->items()) {
            if (std::ranges::find(_keys, key) == _keys.end())
                throw ServerConfigError(
                    fmt::format("The configuration file has no setting {}{}", key, Suggestion(key, _keys)));
        }
        std::vector<std::string_view> options;
        for (const auto& [option, isFlag] : _options)
            options.push_back(option);
        for (size_t index = 0; index < _args.size(); ++index) {
            const std::string& argument = _args[index];
            if (argument == HEADLESS_FLAG)
                continue;
            const auto known = std::ranges::find(_options, argument, &std::pair<std::string_view, bool>::first);
            if (known != _options.end()) {
                if (known->second)
                    continue;
                if (++index == _args.size())
                    throw ServerConfigError(fmt::format("The option {} needs a value", argument));
                continue;
            }
            for (const auto& [key, variable] : _secrets) {
                if (argument.size() > 1 && argument[0] == '-' && std::string_view(argument).substr(1) == key)
                    throw ServerConfigError(fmt::format("{} is a secret, which every user of the machine could read on "
                                                        "a command line: give it in {} or in the configuration file",
                                                        argument, variable));
            }
            if (!argument.starts_with('-'))
                throw ServerConfigError(fmt::format("\"{}\" follows no option that takes a value", argument));
            throw ServerConfigError(fmt::format("There is no option {}{}", argument, Suggestion(argument, options)));
        }
    }

private:
    void Know(std::string_view key, std::string_view option, bool isFlag) {
        _keys.push_back(key);
        _options.emplace_back(option, isFlag);
    }

    static bool Guard(std::string_view key, const std::function<bool()>& read) {
        try {
            return read();
        } catch (const ConfigReader::ConfigTypeError& error) {
            throw ServerConfigError(error.what());
        }
    }

    /// An option given with a value that is no number must not become a silent 0.
    void FailUnlessAbsent(std::string_view option) const {
        std::string text;
        if (ConfigReader::ReadArgs(_args, option, text, {}))
            throw ServerConfigError(fmt::format("The option {} needs a number, not \"{}\"", option, text));
    }

    const nlohmann::json* _config;
    std::span<const std::string> _args;
    std::vector<std::string_view> _keys;
    /// Each option, and whether it is a flag, given by its presence alone.
    std::vector<std::pair<std::string_view, bool>> _options;
    std::vector<std::pair<std::string_view, const char*>> _secrets;
};

/// Hands the members of the HTTP database API's client, from the client's own list of them, to the setting reader.
struct DatabaseApiMembers {
    SettingReader& read;

    template <class T>
    void Field(std::string_view key, std::optional<T>& value) {
        read.FileOnly(key, value);
    }
};

} // namespace

std::vector<std::string> ServerSecrets::Environment() const {
    std::vector<std::string> variables;
    const auto add = [&](const char* name, const std::optional<std::string>& value) {
        if (value)
            variables.push_back(fmt::format("{}={}", name, *value));
    };
    add(DATABASE_CONNECT_KEY, databaseConnectKey);
    add(CLUSTER_CONNECT_KEY, clusterConnectKey);
    add(PASSWORD_SALT_PREFIX, passwordSaltPrefix);
    add(PASSWORD_SALT_POSTFIX, passwordSaltPostfix);
    add(MYSQL_PASSWORD, mySqlPassword);
    add(WEB_SOCKET_CERT_PASSWORD, webSocketCertPassword);
    add(GUILD_WAR_SECRET_KEY, guildWarSecretKey);
    return variables;
}

ServerSettings ServerSettings::Load(std::span<const std::string> args, const std::filesystem::path& workingFolder) {
    const nlohmann::json config = ReadConfigFile(ConfigPath(workingFolder, CONFIG_FILE));
    const nlohmann::json empty = nlohmann::json::object();
    SettingReader read(config.is_object() ? config : empty, args);

    ServerSettings settings;
    read.Text(Arguments::CONFIG_CENTRAL_ADDRESS, Arguments::ARG_CENTRAL_ADDRESS, settings.centralAddress);
    read.Number(Arguments::CONFIG_CENTRAL_PORT, Arguments::ARG_CENTRAL_PORT, settings.centralPort, PORT_RANGE);
    read.Number(Arguments::CONFIG_CENTRAL_MAX_CONNECTIONS, Arguments::ARG_CENTRAL_MAX_CONNECTIONS,
                settings.centralMaxConnections, CONNECTIONS_RANGE);
    read.Number(Arguments::CONFIG_MAX_CONNECTIONS_PER_ADDRESS, Arguments::ARG_MAX_CONNECTIONS_PER_ADDRESS,
                settings.maxConnectionsPerAddress, PER_ADDRESS_RANGE);
    read.Flag(Arguments::CONFIG_USE_WEB_SOCKET, Arguments::ARG_USE_WEB_SOCKET, settings.useWebSocket);
    read.Flag(Arguments::CONFIG_WEB_SOCKET_SECURE, Arguments::ARG_WEB_SOCKET_SECURE, settings.webSocketSecure);
    read.Text(Arguments::CONFIG_WEB_SOCKET_CERT_PATH, Arguments::ARG_WEB_SOCKET_CERT_PATH, settings.webSocketCertPath);
    read.Number(Arguments::CONFIG_CLUSTER_PORT, Arguments::ARG_CLUSTER_PORT, settings.clusterPort, PORT_RANGE);
    read.Text(Arguments::CONFIG_MACHINE_ADDRESS, Arguments::ARG_MACHINE_ADDRESS, settings.machineAddress);
    read.Number(Arguments::CONFIG_MAP_SPAWN_PORT, Arguments::ARG_MAP_SPAWN_PORT, settings.mapSpawnPort, PORT_RANGE);
    read.Text(Arguments::CONFIG_SPAWN_EXE_PATH, Arguments::ARG_SPAWN_EXE_PATH, settings.spawnExePath);
    read.Flag(Arguments::CONFIG_NOT_SPAWN_IN_BATCH_MODE, Arguments::ARG_NOT_SPAWN_IN_BATCH_MODE,
              settings.notSpawnInBatchMode);
    read.Number(Arguments::CONFIG_SPAWN_START_PORT, Arguments::ARG_SPAWN_START_PORT, settings.spawnStartPort,
                PORT_RANGE);
    read.List(Arguments::CONFIG_SPAWN_MAPS, Arguments::ARG_SPAWN_MAPS, settings.spawnMaps);
    read.List(Arguments::CONFIG_CONTENT_FOLDERS, Arguments::ARG_CONTENT_FOLDERS, settings.contentFolders);
    read.Number(Arguments::CONFIG_MAP_PORT, Arguments::ARG_MAP_PORT, settings.mapPort, PORT_RANGE);
    read.Number(Arguments::CONFIG_MAP_MAX_CONNECTIONS, Arguments::ARG_MAP_MAX_CONNECTIONS, settings.mapMaxConnections,
                CONNECTIONS_RANGE);
    read.Text(Arguments::CONFIG_MAP_ID, Arguments::ARG_MAP_ID, settings.mapId);
    read.Text(Arguments::CONFIG_INSTANCE_ID, Arguments::ARG_INSTANCE_ID, settings.instanceId);
    read.Number(Arguments::CONFIG_INSTANCE_POSITION_X, Arguments::ARG_INSTANCE_POSITION_X, settings.instancePositionX);
    read.Number(Arguments::CONFIG_INSTANCE_POSITION_Y, Arguments::ARG_INSTANCE_POSITION_Y, settings.instancePositionY);
    read.Number(Arguments::CONFIG_INSTANCE_POSITION_Z, Arguments::ARG_INSTANCE_POSITION_Z, settings.instancePositionZ);
    read.Flag(Arguments::CONFIG_INSTANCE_OVERRIDE_ROTATION, Arguments::ARG_INSTANCE_OVERRIDE_ROTATION,
              settings.instanceOverrideRotation);
    read.Number(Arguments::CONFIG_INSTANCE_ROTATION_X, Arguments::ARG_INSTANCE_ROTATION_X, settings.instanceRotationX);
    read.Number(Arguments::CONFIG_INSTANCE_ROTATION_Y, Arguments::ARG_INSTANCE_ROTATION_Y, settings.instanceRotationY);
    read.Number(Arguments::CONFIG_INSTANCE_ROTATION_Z, Arguments::ARG_INSTANCE_ROTATION_Z, settings.instanceRotationZ);
    read.Flag(Arguments::CONFIG_USE_CUSTOM_DATABASE_CLIENT, Arguments::ARG_USE_CUSTOM_DATABASE_CLIENT,
              settings.useCustomDatabaseClient);
    read.Number(Arguments::CONFIG_DATABASE_OPTION_INDEX, Arguments::ARG_DATABASE_OPTION_INDEX,
                settings.databaseOptionIndex, DATABASE_OPTION_RANGE);
    read.Flag(Arguments::CONFIG_DATABASE_DISABLE_CACHE_READING, Arguments::ARG_DATABASE_DISABLE_CACHE_READING,
              settings.databaseDisableCacheReading);
    read.Text(Arguments::CONFIG_DATABASE_ADDRESS, Arguments::ARG_DATABASE_ADDRESS, settings.databaseManagerAddress);
    read.Number(Arguments::CONFIG_DATABASE_PORT, Arguments::ARG_DATABASE_PORT, settings.databaseManagerPort,
                PORT_RANGE);
    read.Text(Arguments::CONFIG_GUILD_WAR_SERVICE_URL, Arguments::ARG_GUILD_WAR_SERVICE_URL,
              settings.guildWarServiceUrl);
    read.Text(Arguments::CONFIG_GUILD_WAR_SERVICE_URL_FOR_CLIENT, Arguments::ARG_GUILD_WAR_SERVICE_URL_FOR_CLIENT,
              settings.guildWarServiceUrlForClient);

    const bool isRoleGiven =
        std::ranges::any_of(std::array{Arguments::ARG_START_CENTRAL_SERVER, Arguments::ARG_START_MAP_SPAWN_SERVER,
                                       Arguments::ARG_START_DATABASE_SERVER, Arguments::ARG_START_MAP_SERVER},
                            [&](std::string_view option) { return ConfigReader::IsArgsProvided(args, option); });
    read.Flag(Arguments::CONFIG_START_CENTRAL_SERVER, Arguments::ARG_START_CENTRAL_SERVER, settings.startCentralServer,
              !isRoleGiven);
    read.Flag(Arguments::CONFIG_START_MAP_SPAWN_SERVER, Arguments::ARG_START_MAP_SPAWN_SERVER,
              settings.startMapSpawnServer, !isRoleGiven);
    read.Flag(Arguments::CONFIG_START_DATABASE_SERVER, Arguments::ARG_START_DATABASE_SERVER,
              settings.startDatabaseServer, !isRoleGiven);
    read.Flag(Arguments::CONFIG_START_MAP_SERVER, Arguments::ARG_START_MAP_SERVER, settings.startMapServer,
              !isRoleGiven);

    DatabaseBackendSettings& backend = settings.backend;
    read.Text("sqliteDbPath", "-sqliteDbPath", backend.sqliteDbPath);
    read.Text("mySqlAddress", "-mySqlAddress", backend.mySqlAddress);
    read.Number("mySqlPort", "-mySqlPort", backend.mySqlPort, PORT_RANGE);
    read.Text("mySqlUsername", "-mySqlUsername", backend.mySqlUsername);
    read.Text("mySqlDbName", "-mySqlDbName", backend.mySqlDbName);
    read.Text("mySqlConnectionString", "-mySqlConnectionString", backend.mySqlConnectionString);

    ServerSecrets& secrets = settings.secrets;
    const nlohmann::json made = ReadConfigFile(ConfigPath(workingFolder, SECRETS_FILE));
    if (made.is_object() && made.contains("databaseConnectKey") && made["databaseConnectKey"].is_string())
        secrets.databaseConnectKey = made["databaseConnectKey"].get<std::string>();
    read.Secret("databaseConnectKey", ServerSecrets::DATABASE_CONNECT_KEY, secrets.databaseConnectKey);
    read.Secret("clusterConnectKey", ServerSecrets::CLUSTER_CONNECT_KEY, secrets.clusterConnectKey);
    read.Secret("passwordSaltPrefix", ServerSecrets::PASSWORD_SALT_PREFIX, secrets.passwordSaltPrefix);
    read.Secret("passwordSaltPostfix", ServerSecrets::PASSWORD_SALT_POSTFIX, secrets.passwordSaltPostfix);
    read.Secret("mySqlPassword", ServerSecrets::MYSQL_PASSWORD, secrets.mySqlPassword);
    read.Secret(Arguments::CONFIG_WEB_SOCKET_CERT_PASSWORD, ServerSecrets::WEB_SOCKET_CERT_PASSWORD,
                secrets.webSocketCertPassword);
    read.Secret(Arguments::CONFIG_GUILD_WAR_SECRET_KEY, ServerSecrets::GUILD_WAR_SECRET_KEY, secrets.guildWarSecretKey);
    RestDatabaseClient::Config databaseApi;
    DatabaseApiMembers apiMembers{read};
    databaseApi.JsonMembers(apiMembers);
    read.RefuseTheUnknown();
    return settings;
}

bool DatabaseBackendSettings::TakeOverOldDatabaseFile(const std::filesystem::path& workingFolder) const {
    if (sqliteDbPath != DEFAULT_SQLITE_DB_PATH)
        return false;
    const std::filesystem::path file = workingFolder / std::filesystem::path(DEFAULT_SQLITE_DB_PATH).relative_path();
    const std::filesystem::path old = workingFolder / std::filesystem::path(OLD_SQLITE_DB_PATH).relative_path();
    std::error_code error;
    if (std::filesystem::exists(file, error) || !std::filesystem::exists(old, error))
        return false;
    // The journals first and the file last: a stop on the way leaves the old file, which the next start takes over,
    // and never the new one without the commits of its journal.
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const std::filesystem::path from = old.string() + suffix;
        if (!std::filesystem::exists(from, error))
            continue;
        std::filesystem::rename(from, file.string() + suffix, error);
        if (error)
            throw ServerConfigError(
                fmt::format("Cannot rename {} to {}: {}", from.string(), file.string() + suffix, error.message()));
    }
    return true;
}

void ServerSettings::MakeMissingDatabaseConnectKey(const std::filesystem::path& workingFolder) {
    if (secrets.databaseConnectKey)
        return;
    if (sodium_init() < 0)
        throw ServerConfigError("There is no source of random numbers for a connect key");
    unsigned char bytes[24];
    randombytes_buf(bytes, sizeof bytes);
    char text[sizeof bytes * 2 + 1];
    sodium_bin2hex(text, sizeof text, bytes, sizeof bytes);

    const std::filesystem::path file = ConfigPath(workingFolder, SECRETS_FILE);
    std::filesystem::create_directories(file.parent_path());
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw ServerConfigError(fmt::format("Cannot make {}: {}", file.string(), std::strerror(errno)));
    const std::string json = nlohmann::json{{"databaseConnectKey", text}}.dump(4) + "\n";
    const bool isWritten = write(descriptor, json.data(), json.size()) == static_cast<ssize_t>(json.size());
    close(descriptor);
    if (!isWritten)
        throw ServerConfigError(fmt::format("Cannot write {}", file.string()));
    secrets.databaseConnectKey = text;
}

} // namespace Orvane::MMO
