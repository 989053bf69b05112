#pragma once

#include "gamedata/upgrades/Price.h"

namespace Orvane {

/// The price of emptying a socket.
struct EnhancerRemoval : Price {
    bool returnEnhancerItem = false;

    static void Describe(TypeBuilder<EnhancerRemoval>& type);
    bool CanRemove(IPlayerCharacterData& character, UITextKeys& gameMessage) const;
};

} // namespace Orvane
