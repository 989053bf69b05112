#pragma once

#include "mmo/database/store/BaseDatabase.h"
#include "mmo/database/store/MySQLConfig.h"

namespace Orvane::MMO {

/// Keeps the data in one file, which it makes when it is missing. The embedded default.
class SQLiteDatabase : public BaseDatabase {
public:
    static constexpr std::string_view LogTag = "SQLiteDatabase";

    std::string dbPath = "./calderyn.sqlite3";
    /// The file used when the server runs inside the editor rather than as a built program.
    std::string editorDbPath = "./calderyn.sqlite3";

    static void Describe(TypeBuilder<SQLiteDatabase>& type);

    void Apply(const SQLiteConfig& config);

protected:
    DatabaseStoreOptions StoreOptions() const override;
};

} // namespace Orvane::MMO
