#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

/// Something written in code that happens when a character enters a dialog.
class BaseNpcDialogAction : public Asset {
public:
    virtual void DoAction(IPlayerCharacterData& playerCharacter) = 0;
};

} // namespace Orvane
