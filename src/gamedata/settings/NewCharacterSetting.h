#pragma once

#include "gamedata/Amounts.h"

namespace Orvane {

/// What every new character starts with, in place of the game instance's own two settings.
class NewCharacterSetting : public Asset {
public:
    int32_t startGold = 0;
    std::vector<ItemAmount> startItems;

    static void Describe(TypeBuilder<NewCharacterSetting>& type);
};

} // namespace Orvane
