#include "mmo/database/store/SQLiteDatabase.h"

#include "gamedata/GameInstance.h"

namespace Orvane::MMO {

void SQLiteDatabase::Describe(TypeBuilder<SQLiteDatabase>& type) {
    type.Field("dbPath", &SQLiteDatabase::dbPath);
    type.Field("editorDbPath", &SQLiteDatabase::editorDbPath);
}

void SQLiteDatabase::Apply(const SQLiteConfig& config) {
    dbPath = config.sqliteDbPath.value_or(dbPath);
}

DatabaseStoreOptions SQLiteDatabase::StoreOptions() const {
    DatabaseStoreOptions options;
    options.engine = DatabaseStoreOptions::Engine::SQLite;
    // Run from the authoring tool, the server keeps to the file of the built program, which the map servers share.
    options.sqlitePath = GameInstance::IsInEditor ? editorDbPath : dbPath;
    options.logTag = LogTag;
    return options;
}

} // namespace Orvane::MMO
