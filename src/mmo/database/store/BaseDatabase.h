#pragma once

#include "core/Vocabulary.h"
#include "mmo/database/store/DatabaseStore.h"

namespace Orvane::MMO {

/// A database back-end on the service's scene: it opens the store from its settings.
class BaseDatabase : public Component {
public:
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
