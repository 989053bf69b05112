#pragma once

#include <string>

namespace Orvane::MMO {

/// Hashes and checks account passwords, and makes new user ids.
class IDatabaseUserLogin {
public:
    virtual ~IDatabaseUserLogin() = default;
    virtual std::string GetHashedPassword(const std::string& password) const = 0;
    virtual bool VerifyPassword(const std::string& password, const std::string& hashedPassword) const = 0;
    virtual std::string GenerateNewId() const = 0;
};

} // namespace Orvane::MMO
