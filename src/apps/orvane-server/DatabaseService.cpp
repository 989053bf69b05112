/*
 * Sets up the process's database service in one pass: both back-ends are added and filled in from
 * the settings, the network manager picks one of them, its store is opened, and only then does the
 * port start listening. Every setting is in place before the store opens. A store that won't open
 * and a port that can't be had end alike, with a logged error and null.
 */
#include "apps/orvane-server/DatabaseService.h"

#include "mmo/database/store/DatabaseUserLoginSetup.h"
#include "mmo/database/store/DefaultDatabaseUserLogin.h"
#include "mmo/database/store/MySQLDatabase.h"
#include "mmo/database/store/SQLiteDatabase.h"

namespace Orvane::Server {

MMO::DatabaseNetworkManager* StartDatabaseService(const MMO::ServerSettings& settings) {
    MMO::DatabaseUserLoginSetup::Install();
    MMO::DatabaseNetworkManager::TakeGuildDefaultsFromGame();
    SceneObject* object = World::Create("DatabaseService");
    World::KeepAcrossScenes(*object);

    const MMO::DatabaseBackendSettings& backend = settings.backend;
    auto* sqlite = object->AddComponent<MMO::SQLiteDatabase>();
    sqlite->dbPath = backend.sqliteDbPath;
    auto* mySql = object->AddComponent<MMO::MySQLDatabase>();
    mySql->address = backend.mySqlAddress;
    mySql->port = backend.mySqlPort;
    mySql->username = backend.mySqlUsername;
    // A missing password goes on as an empty string instead of stopping the start, even when
    // SQLite is the one chosen.
    mySql->password = settings.secrets.mySqlPassword.value_or(std::string());
    mySql->dbName = backend.mySqlDbName;
    mySql->connectionString = backend.mySqlConnectionString;
    // Both back-ends share this one read-only login object, so the same salts apply whichever of
    // them is picked below.
    const auto legacyLogin = std::make_shared<const MMO::DefaultDatabaseUserLogin>(
        MMO::DefaultDatabaseUserLoginConfig{.PasswordSaltPrefix = settings.secrets.passwordSaltPrefix,
                                            .PasswordSaltPostfix = settings.secrets.passwordSaltPostfix});
    sqlite->SetLegacyLogin(legacyLogin);
    mySql->SetLegacyLogin(legacyLogin);

    auto* manager = object->AddComponent<MMO::DatabaseNetworkManager>();
    // The order is part of the settings' meaning: option index 0 picks SQLite and 1 picks MySQL.
    manager->databaseOptions = {sqlite, mySql};
    manager->SetDatabaseByOptionIndex(settings.databaseOptionIndex);
    manager->SetDisableCacheReading(settings.databaseDisableCacheReading);
    // Throws when there is no key, so the caller must have filled one in first, as Main does with
    // MakeMissingDatabaseConnectKey.
    manager->connectKey = settings.secrets.databaseConnectKey.value();
    manager->bindAddress = settings.databaseManagerAddress;
    manager->networkPort = settings.databaseManagerPort;

    // The store opens, and brings its schema up to date, before anyone is served.
    try {
        // Called for its effect alone: opening here turns a failure into a null result instead of
        // an exception that leaves this function.
        manager->Database()->Store();
    } catch (const std::exception& failure) {
        Log::Error(MMO::DatabaseNetworkManager::LogTag, "Cannot open the database: {}", failure.what());
        return nullptr;
    }
    if (!manager->StartServer()) {
        Log::Error(MMO::DatabaseNetworkManager::LogTag, "Cannot listen on {}:{} ({})", settings.databaseManagerAddress,
                   settings.databaseManagerPort, manager->Server().ListenFailure());
        return nullptr;
    }
    Log::Info(MMO::DatabaseNetworkManager::LogTag, "Serving on {}:{}", settings.databaseManagerAddress,
              settings.databaseManagerPort);
    return manager;
}

} // namespace Orvane::Server
