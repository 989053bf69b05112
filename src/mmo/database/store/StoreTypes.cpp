/*
 * Makes both database back-ends and the login setup known to the engine's type registry in one
 * call, which must precede loading content that names them.
 */
#include "mmo/database/store/StoreTypes.h"

#include "mmo/database/store/DatabaseUserLoginSetup.h"
#include "mmo/database/store/MySQLDatabase.h"
#include "mmo/database/store/SQLiteDatabase.h"

namespace Orvane::MMO {

void RegisterDatabaseStoreTypes() {
    Engine::Types::Register<MySQLDatabase, SQLiteDatabase, DatabaseUserLoginSetup>();
}

} // namespace Orvane::MMO
