#include "world/buildings/LockPasswords.h"

#include <stdexcept>

#include <sodium.h>

namespace Orvane::LockPasswords {
namespace {

// Lighter than for a login, since the server works it out within a frame. Each hash records its own costs.
constexpr unsigned HASH_PASSES = 3;
constexpr size_t HASH_MEMORY = 4 << 20;

} // namespace

std::string Protect(std::string_view password) {
    if (password.empty())
        return {};
    char stored[crypto_pwhash_STRBYTES];
    if (sodium_init() < 0 || crypto_pwhash_str(stored, password.data(), password.size(), HASH_PASSES, HASH_MEMORY) != 0)
        throw std::runtime_error("A lock password cannot be hashed");
    return stored;
}

bool IsProtected(std::string_view stored) {
    return stored.starts_with(crypto_pwhash_STRPREFIX);
}

bool Matches(const std::string& stored, std::string_view entered) {
    if (stored.empty() || entered.empty())
        return stored.empty() && entered.empty();
    return sodium_init() >= 0 && crypto_pwhash_str_verify(stored.c_str(), entered.data(), entered.size()) == 0;
}

} // namespace Orvane::LockPasswords
