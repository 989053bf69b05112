#pragma once

#include <functional>
#include <optional>
#include <string_view>

/// The server's rules for the names of users, characters and guilds. Each may be replaced by a hook; the built-in rule
/// allows ASCII letters, digits and underscores, and says nothing about length.
namespace Orvane::MMO::NameExtensions {

using ValidateDelegate = std::function<bool(std::string_view name)>;

/// What the built-in rule allows.
inline constexpr const char* NAME_PATTERN = "^[a-zA-Z0-9_]*$";

/// When set, the hook's answer is the rule.
inline ValidateDelegate overrideUsernameValidating;
inline ValidateDelegate overrideCharacterNameValidating;
inline ValidateDelegate overrideGuildNameValidating;

/// An absent name is invalid; the empty one is valid.
bool IsValidUsername(std::optional<std::string_view> name);
bool IsValidCharacterName(std::optional<std::string_view> name);
bool IsValidGuildName(std::optional<std::string_view> name);

} // namespace Orvane::MMO::NameExtensions

/// The server's rule for e-mail addresses.
namespace Orvane::MMO::EmailExtensions {

/// One bare address, local part, at sign and domain, and nothing around it: no white space, display name or angle
/// brackets, and no full stop at the end.
bool IsValidEmail(std::optional<std::string_view> email);

} // namespace Orvane::MMO::EmailExtensions
