/*
 * Turns the MariaDB settings into the options a store is opened with. Apply lays the server
 * configuration over the current settings, and StoreOptions reads them as they are when it is
 * called, so a later Apply does not reach options already made.
 */
#include "mmo/database/store/MySQLDatabase.h"

namespace Orvane::MMO {

void MySQLDatabase::Describe(TypeBuilder<MySQLDatabase>& type) {
    type.Field("address", &MySQLDatabase::address);
    type.Field("port", &MySQLDatabase::port);
    type.Field("username", &MySQLDatabase::username);
    type.Field("password", &MySQLDatabase::password);
    type.Field("dbName", &MySQLDatabase::dbName);
    type.Field("connectionString", &MySQLDatabase::connectionString);
    type.Field("poolSize", &MySQLDatabase::poolSize);
}

// An absent field keeps the present value, but a present one wins even when it is empty: an empty
// connection string brings back the one built from the separate settings.
void MySQLDatabase::Apply(const MySQLConfig& config) {
    address = config.mySqlAddress.value_or(address);
    port = config.mySqlPort.value_or(port);
    username = config.mySqlUsername.value_or(username);
    password = config.mySqlPassword.value_or(password);
    dbName = config.mySqlDbName.value_or(dbName);
    connectionString = config.mySqlConnectionString.value_or(connectionString);
}

std::string MySQLDatabase::ConnectionString() const {
    if (!connectionString.empty())
        return connectionString;
    // The client library reads quoted values, so a password may hold spaces and quotes.
    const auto quoted = [](const std::string& value) {
        std::string text = "'";
        for (const char c : value) {
            // A backslash goes before each quote or backslash, so the value cannot end its quotes
            // early: a'b becomes 'a\'b'.
            if (c == '\'' || c == '\\')
                text += '\\';
            text += c;
        }
        return text + "'";
    };
    return fmt::format("host={} port={} user={} password={} db={} charset=utf8mb4", quoted(address), port,
                       quoted(username), quoted(password), quoted(dbName));
}

DatabaseStoreOptions MySQLDatabase::StoreOptions() const {
    DatabaseStoreOptions options;
    options.engine = DatabaseStoreOptions::Engine::MariaDB;
    options.connectionString = ConnectionString();
    // A pool size of 0 or below becomes 1.
    options.poolSize = std::max(1, poolSize);
    options.logTag = LogTag;
    return options;
}

} // namespace Orvane::MMO
