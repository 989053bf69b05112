#include "mmo/database/store/SQLiteDatabase.h"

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
    options.sqlitePath = dbPath;
    options.logTag = LogTag;
    return options;
}

} // namespace Orvane::MMO
