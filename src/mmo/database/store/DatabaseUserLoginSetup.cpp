#include "mmo/database/store/DatabaseUserLoginSetup.h"

#include <sodium.h>

#include "core/GenericUtils.h"
#include "mmo/database/store/HashingProcesses.h"
#include "mmo/database/store/PasswordHashing.h"

namespace Orvane::MMO {
namespace {

// At least 19 MiB and two passes, the least that still makes a guessing rig pay per guess.
constexpr unsigned long long HASH_PASSES = 2;
constexpr size_t HASH_MEMORY = size_t{19} << 20;

std::string Argon2Hash(const std::string& password) {
    return HashingProcesses::Shared().Hash(password, HASH_PASSES, HASH_MEMORY);
}

bool Argon2Verify(const std::string& password, const std::string& hashedPassword) {
    if (PasswordHashing::IsMd5Form(hashedPassword))
        return GenericUtils::GetMD5(password) == hashedPassword;
    return HashingProcesses::Shared().Verify(password, hashedPassword);
}

} // namespace

void DatabaseUserLoginSetup::Install() {
    if (sodium_init() < 0)
        throw std::runtime_error("There is no source of strong random numbers");
    PasswordHashing::overrideHash = Argon2Hash;
    PasswordHashing::overrideVerify = Argon2Verify;
}

} // namespace Orvane::MMO
