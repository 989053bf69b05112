#pragma once

#include "core/values/GraphCalculator.h"
#include "gamedata/Forward.h"

namespace Orvane {

/// Beside the game instance: a curve from which a tool may write its `expTree`. The game reads only the tree.
class GameInstanceTools : public Component {
public:
    int32_t maxLevel = 0;
    Int32GraphCalculator expCalculator;
    bool calculateExp = false;

    static void Describe(TypeBuilder<GameInstanceTools>& type);

    GameInstance* CacheGameInstance() const;
};

} // namespace Orvane
