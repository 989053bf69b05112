#pragma once

#include "mmo/database/store/BaseDatabase.h"
#include "mmo/database/store/MySQLConfig.h"

namespace Orvane::MMO {

/// Keeps the data on a MariaDB server.
class MySQLDatabase : public BaseDatabase {
public:
    static constexpr std::string_view LogTag = "MySQLDatabase";

    std::string address = "127.0.0.1";
    int32_t port = 3306;
    std::string username = "root";
    std::string password;
    std::string dbName = "calderyn";
    /// When set, it is used as it stands instead of the five settings above.
    std::string connectionString;
    /// Connections, each on a worker of its own.
    int32_t poolSize = 4;

    static void Describe(TypeBuilder<MySQLDatabase>& type);

    /// Takes the fields that the configuration has.
    void Apply(const MySQLConfig& config);
    /// The connection string from the settings.
    std::string ConnectionString() const;

protected:
    DatabaseStoreOptions StoreOptions() const override;
};

} // namespace Orvane::MMO
