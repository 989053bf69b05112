/*
 * Turns a password into the MD5 of prefix, password and postfix joined in that order, and checks
 * one by hashing it again.
 */
#include "mmo/database/store/DefaultDatabaseUserLogin.h"

#include "core/GenericUtils.h"

namespace Orvane::MMO {

// A salt missing from the configuration counts as empty text. Changing either salt later makes
// forms stored before fail their check.
DefaultDatabaseUserLogin::DefaultDatabaseUserLogin(const DefaultDatabaseUserLoginConfig& config)
    : _passwordSaltPrefix(config.PasswordSaltPrefix.value_or("")),
      _passwordSaltPostfix(config.PasswordSaltPostfix.value_or("")) {}

std::string DefaultDatabaseUserLogin::GetHashedPassword(const std::string& password) const {
    return GenericUtils::GetMD5(_passwordSaltPrefix + password + _passwordSaltPostfix);
}

bool DefaultDatabaseUserLogin::VerifyPassword(const std::string& password, const std::string& hashedPassword) const {
    return GetHashedPassword(password) == hashedPassword;
}

std::string DefaultDatabaseUserLogin::GenerateNewId() const {
    return GenericUtils::GetUniqueId(ID_LENGTH, ID_ALPHABET);
}

} // namespace Orvane::MMO
