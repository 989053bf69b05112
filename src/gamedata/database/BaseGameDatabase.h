#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

/// Tells the game instance which definitions and templates exist.
class BaseGameDatabase : public Asset {
public:
    /// Registers them, and then lets the game instance complete its start. A failure is logged, and ends the start.
    Task<> LoadData(Ref<GameInstance> gameInstance);

protected:
    virtual Task<> LoadDataImplement(Ref<GameInstance> gameInstance) = 0;
};

} // namespace Orvane
