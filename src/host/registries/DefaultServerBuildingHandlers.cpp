/*
 * Keeps the current map's buildings by id, without owning them: removing or clearing forgets a
 * building but does not destroy it.
 */
#include "host/registries/DefaultServerBuildingHandlers.h"

#include "world/buildings/IBuildingSaveData.h"

namespace Orvane {

int DefaultServerBuildingHandlers::BuildingsCount() const {
    return Count(_buildingEntities);
}

std::vector<IBuildingSaveData*> DefaultServerBuildingHandlers::GetBuildings() const {
    std::vector<IBuildingSaveData*> buildings;
    for (const auto& [id, building] : _buildingEntities) {
        // References that have become empty are left out here, though BuildingsCount still counts
        // them.
        if (building) {
            buildings.push_back(building);
        }
    }
    return buildings;
}

IBuildingSaveData* DefaultServerBuildingHandlers::TryGetBuilding(const std::string& id) const {
    return ValueOr(_buildingEntities, id);
}

// A taken id keeps its first building, and the result is false.
bool DefaultServerBuildingHandlers::AddBuilding(const std::string& id, IBuildingSaveData* building) {
    return _buildingEntities.emplace(id, building).second;
}

bool DefaultServerBuildingHandlers::RemoveBuilding(const std::string& id) {
    return _buildingEntities.erase(id) > 0;
}

void DefaultServerBuildingHandlers::ClearBuildings() {
    _buildingEntities.clear();
}

} // namespace Orvane
