#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

/// The commands that game masters type into the local chat.
class BaseGMCommands : public Asset {
public:
    /// `command` receives the command's word.
    virtual bool IsGMCommand(std::string_view chatMessage, std::string& command) const = 0;
    virtual bool CanUseGMCommand(int userLevel, std::string_view command) const = 0;
    /// Returns the reply to the sender, if any. The character is null when the server itself speaks.
    virtual std::string HandleGMCommand(std::string_view sender, BasePlayerCharacterEntity* characterEntity,
                                        std::string_view chatMessage) = 0;
};

} // namespace Orvane
