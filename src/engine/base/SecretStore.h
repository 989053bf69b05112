#pragma once

#include <string>
#include <string_view>

/// The device's protected store for secrets, such as a remembered password. A device without one has none installed,
/// and then nothing is kept.
namespace Orvane::Engine::SecretStore {

class Backend {
public:
    virtual ~Backend() = default;
    /// Empty when there is no such entry, or the store cannot be reached.
    virtual std::string Get(std::string_view name) = 0;
    /// An empty value removes the entry. False when the store refused it.
    virtual bool Set(std::string_view name, std::string_view value) = 0;
};

/// The backend must outlive its use; null removes it.
void Install(Backend* backend);
bool IsAvailable();
std::string Get(std::string_view name);
bool Set(std::string_view name, std::string_view value);

} // namespace Orvane::Engine::SecretStore
