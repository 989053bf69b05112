/*
 * Hands the engine's type registry the service's manager and both of its back-ends in a single
 * call.
 */
#include "mmo/database/service/DatabaseServiceTypes.h"

#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/database/store/MySQLDatabase.h"
#include "mmo/database/store/SQLiteDatabase.h"

namespace Orvane::MMO {

void RegisterDatabaseServiceTypes() {
    Engine::Types::Register<DatabaseNetworkManager, SQLiteDatabase, MySQLDatabase>();
}

} // namespace Orvane::MMO
