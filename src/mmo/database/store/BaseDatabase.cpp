#include "mmo/database/store/BaseDatabase.h"

namespace Orvane::MMO {

DatabaseStore& BaseDatabase::Store() {
    if (!_store) {
        DatabaseStoreOptions options = StoreOptions();
        options.legacyLogin = _legacyLogin;
        _store = DatabaseStore::Open(std::move(options));
    }
    return *_store;
}

} // namespace Orvane::MMO
