/*
 * Hashes and checks passwords through the installed overrides, or as plain MD5 where there is
 * none. The two overrides are tested separately, so a hash override set alone would leave its
 * forms to the MD5 check.
 */
#include "mmo/database/store/PasswordHashing.h"

#include <algorithm>

#include "core/GenericUtils.h"

namespace Orvane::MMO::PasswordHashing {

std::string PasswordHash(const std::string& password) {
    if (overrideHash)
        return overrideHash(password);
    return GenericUtils::GetMD5(password);
}

bool PasswordVerify(const std::string& password, const std::string& hashedPassword) {
    if (overrideVerify)
        return overrideVerify(password, hashedPassword);
    return GenericUtils::GetMD5(password) == hashedPassword;
}

bool IsMd5Form(const std::string& hashedPassword) {
    return hashedPassword.size() == 32 &&
           std::ranges::all_of(hashedPassword, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace Orvane::MMO::PasswordHashing
