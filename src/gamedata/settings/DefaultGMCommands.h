#pragma once

#include "gamedata/settings/BaseGMCommands.h"

namespace Orvane {

/// Knows no commands, so every text is chat. A game derives from it to bring its own.
class DefaultGMCommands : public BaseGMCommands {
public:
    bool IsGMCommand(std::string_view chatMessage, std::string& command) const override {
        command.clear();
        return false;
    }
    bool CanUseGMCommand(int userLevel, std::string_view command) const override { return userLevel > 0; }
    std::string HandleGMCommand(std::string_view sender, BasePlayerCharacterEntity* characterEntity,
                                std::string_view chatMessage) override {
        return {};
    }
    /// Whether a command takes this many words.
    virtual bool IsDataLengthValid(std::string_view command, int dataLength) const { return false; }
};

} // namespace Orvane
