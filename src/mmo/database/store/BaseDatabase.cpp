/*
 * Forwards tagged messages to the shared log, and opens the store at the first call of Store,
 * keeping it until OnDestroy drops it.
 */
#include "mmo/database/store/BaseDatabase.h"

namespace Orvane::MMO {

void BaseDatabase::LogInformation(const std::string& tag, const std::string& msg) {
    Log::Write(Log::Level::Info, tag, msg);
}

void BaseDatabase::LogWarning(const std::string& tag, const std::string& msg) {
    Log::Write(Log::Level::Warning, tag, msg);
}

void BaseDatabase::LogError(const std::string& tag, const std::string& msg) {
    Log::Write(Log::Level::Error, tag, msg);
}

void BaseDatabase::LogException(const std::string& tag, const std::exception& ex) {
    Log::Exception(tag, ex);
}

DatabaseStore& BaseDatabase::Store() {
    if (!_store) {
        DatabaseStoreOptions options = StoreOptions();
        // The login is read only here, so SetLegacyLogin does not reach a store that is already
        // open.
        options.legacyLogin = _legacyLogin;
        _store = DatabaseStore::Open(std::move(options));
    }
    return *_store;
}

} // namespace Orvane::MMO
