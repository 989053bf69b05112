#pragma once

#include <functional>
#include <string>

/// The process's password hashing. Without overrides a password's stored form is the 32-digit MD5 of it alone;
/// DatabaseUserLoginSetup installs a slow, salted hash in their place.
namespace Orvane::MMO::PasswordHashing {

using HashDelegate = std::function<std::string(const std::string& password)>;
using VerifyDelegate = std::function<bool(const std::string& password, const std::string& hashedPassword)>;

/// Set them before the store starts working: they are read from its workers.
inline HashDelegate overrideHash;
inline VerifyDelegate overrideVerify;

std::string PasswordHash(const std::string& password);
bool PasswordVerify(const std::string& password, const std::string& hashedPassword);

/// Whether a stored form is the 32 lower-case digits of an MD5 digest.
bool IsMd5Form(const std::string& hashedPassword);

} // namespace Orvane::MMO::PasswordHashing
