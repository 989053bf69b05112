#pragma once

#include <optional>
#include <string>

namespace Orvane::MMO {

/// The MariaDB settings of the server configuration; a field that is present replaces the back-end's setting.
struct MySQLConfig {
    std::optional<std::string> mySqlAddress;
    std::optional<int32_t> mySqlPort;
    std::optional<std::string> mySqlUsername;
    std::optional<std::string> mySqlPassword;
    std::optional<std::string> mySqlDbName;
    std::optional<std::string> mySqlConnectionString;
};

/// The SQLite setting of the server configuration.
struct SQLiteConfig {
    std::optional<std::string> sqliteDbPath;
};

} // namespace Orvane::MMO
