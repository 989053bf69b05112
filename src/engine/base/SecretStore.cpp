#include "engine/base/SecretStore.h"

namespace Orvane::Engine::SecretStore {
namespace {

Backend* installed = nullptr;

} // namespace

void Install(Backend* backend) {
    installed = backend;
}

bool IsAvailable() {
    return installed != nullptr;
}

std::string Get(std::string_view name) {
    return installed ? installed->Get(name) : std::string();
}

bool Set(std::string_view name, std::string_view value) {
    return installed && installed->Set(name, value);
}

} // namespace Orvane::Engine::SecretStore
