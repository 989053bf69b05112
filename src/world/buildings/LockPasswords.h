#pragma once

#include <string>
#include <string_view>

/// The form in which a building's password is kept: salted Argon2id, as a text that begins with "$argon2id$".
namespace Orvane::LockPasswords {

/// Empty for an empty password, which means none.
std::string Protect(std::string_view password);
/// Whether the text begins with the scheme's marker; older world files hold the password itself.
bool IsProtected(std::string_view stored);
/// A lock without a password takes only the empty one.
bool Matches(const std::string& stored, std::string_view entered);

} // namespace Orvane::LockPasswords
