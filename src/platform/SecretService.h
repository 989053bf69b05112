#pragma once

#include "engine/base/SecretStore.h"

#include <memory>

namespace Orvane::Engine::Platform {

/// The desktop's keyring, reached through the Secret Service on the session bus. Entries are kept under this game's
/// own schema, one per name.
class SecretService : public SecretStore::Backend {
public:
    /// Null when no Secret Service answers on this desktop.
    static std::unique_ptr<SecretService> Connect();

    std::string Get(std::string_view name) override;
    bool Set(std::string_view name, std::string_view value) override;
};

} // namespace Orvane::Engine::Platform
