#pragma once

#include "gamedata/database/BaseGameDatabase.h"

namespace Orvane {

/// A database that needs no lists: it registers every item, skill, character, map, quest and so on that is in the
/// content. Currencies, damage elements, types of equipment and harvestables come in only when one of those uses them.
class ResourcesFolderGameDatabase : public BaseGameDatabase {
protected:
    Task<> LoadDataImplement(Ref<GameInstance> gameInstance) override;
};

} // namespace Orvane
