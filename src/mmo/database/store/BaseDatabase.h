#pragma once

#include "core/Vocabulary.h"
#include "mmo/database/store/DatabaseStore.h"
#include "mmo/database/store/IDatabase.h"

namespace Orvane::MMO {

/// A database back-end on the service's scene: it opens the store from its settings and logs by tag.
class BaseDatabase : public Component, public IDatabase, public IDatabaseLogging {
public:
    void LogInformation(const std::string& tag, const std::string& msg) final;
    void LogWarning(const std::string& tag, const std::string& msg) final;
    void LogError(const std::string& tag, const std::string& msg) final;
    void LogException(const std::string& tag, const std::exception& ex) final;

    /// Opens the database at first use, making and migrating it when needed; throws when it cannot.
    DatabaseStore& Store();
    /// Gives the store the salts of accounts whose passwords are still in the 32-digit form.
    void SetLegacyLogin(std::shared_ptr<const DefaultDatabaseUserLogin> login) { _legacyLogin = std::move(login); }

protected:
    virtual DatabaseStoreOptions StoreOptions() const = 0;
    void OnDestroy() override { _store.reset(); }

private:
    std::unique_ptr<DatabaseStore> _store;
    std::shared_ptr<const DefaultDatabaseUserLogin> _legacyLogin;
};

} // namespace Orvane::MMO
