#pragma once

#include <string>
#include <vector>

namespace Orvane {

class IBuildingSaveData;

/// The server's registry of buildings, by id.
class IServerBuildingHandlers {
public:
    virtual ~IServerBuildingHandlers() = default;

    virtual int BuildingsCount() const = 0;
    virtual std::vector<IBuildingSaveData*> GetBuildings() const = 0;
    /// Null if there is none.
    virtual IBuildingSaveData* TryGetBuilding(const std::string& id) const = 0;
    /// False if the id is taken.
    virtual bool AddBuilding(const std::string& id, IBuildingSaveData* building) = 0;
    virtual bool RemoveBuilding(const std::string& id) = 0;
    virtual void ClearBuildings() = 0;
};

} // namespace Orvane
