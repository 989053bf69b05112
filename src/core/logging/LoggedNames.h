#pragma once

#include <string>
#include <string_view>

#include "core/localization/UITextKeys.h"

namespace Orvane {

/// A character as the log names it: its name, quoted with its control characters escaped, then its id in brackets,
/// as "Aria" (R2KmrjPkYy2kzx7b); the id alone, unquoted, where the name is not known, and the name alone where the id
/// is not.
std::string LoggedCharacter(std::string_view characterName, std::string_view characterId);

/// A refusal as the log gives it: its key, then the key's built-in text where it has one, as
/// UI_ERROR_NOT_LOGGED_IN: Not logged in.
std::string LoggedRefusal(UITextKeys key);

} // namespace Orvane
