#pragma once

#include "core/Vocabulary.h"
#include "network/handlers/IServerBuildingHandlers.h"

namespace Orvane {

/// Knows the buildings of the current map, in the order in which they were put up.
class DefaultServerBuildingHandlers : public Component, public IServerBuildingHandlers {
public:
    int BuildingsCount() const override;
    std::vector<IBuildingSaveData*> GetBuildings() const override;
    IBuildingSaveData* TryGetBuilding(const std::string& id) const override;
    bool AddBuilding(const std::string& id, IBuildingSaveData* building) override;
    bool RemoveBuilding(const std::string& id) override;
    void ClearBuildings() override;

private:
    OrderedMap<std::string, Ref<IBuildingSaveData>> _buildingEntities;
};

} // namespace Orvane
