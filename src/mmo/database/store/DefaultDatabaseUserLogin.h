#pragma once

#include <optional>

#include "mmo/database/store/IDatabaseUserLogin.h"

namespace Orvane::MMO {

/// The salts of the 32-digit password form. Neither has a built-in value: the server's configuration gives them.
struct DefaultDatabaseUserLoginConfig {
    std::optional<std::string> PasswordSaltPrefix;
    std::optional<std::string> PasswordSaltPostfix;
};

/// Hashes passwords as the MD5 of the salted text, and makes user ids that cannot be guessed.
class DefaultDatabaseUserLogin : public IDatabaseUserLogin {
public:
    static constexpr std::string_view ID_ALPHABET = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-";
    static constexpr int ID_LENGTH = 16;

    explicit DefaultDatabaseUserLogin(const DefaultDatabaseUserLoginConfig& config);

    std::string GetHashedPassword(const std::string& password) const override;
    /// Case counts: the stored digits are lower-case.
    bool VerifyPassword(const std::string& password, const std::string& hashedPassword) const override;
    std::string GenerateNewId() const override;

private:
    const std::string _passwordSaltPrefix;
    const std::string _passwordSaltPostfix;
};

} // namespace Orvane::MMO
