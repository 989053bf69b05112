#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

class BaseBuildConditionForBuildingArea;

/// A place that buildings of one type may stand on or snap into: a socket of another building, or part of the map.
class BuildingArea : public Component {
public:
    /// The building that it belongs to. It is looked for among the parents when it is not set.
    Ref<BuildingEntity> entity;
    std::string buildingType;
    /// A preview takes the area's own pose.
    bool snapBuildingObject = false;
    bool allowRotateInSocket = false;
    std::vector<Ref<BaseBuildConditionForBuildingArea>> buildConditions;

    static void Describe(TypeBuilder<BuildingArea>& type);

    /// Players build only on their own buildings, and on the map's areas.
    virtual bool AllowToBuild(const BuildingEntity& newBuilding) const;
    /// 0 for an area of the map.
    uint32_t GetEntityObjectId() const;
    bool IsPartOfBuildingEntity(const BuildingEntity& building) const;

protected:
    void OnStart() override;
};

/// A further say in what may be built on an area.
class BaseBuildConditionForBuildingArea : public Component {
public:
    virtual bool AllowToBuild(const BuildingArea& sourceArea, const BuildingEntity& newBuilding) const = 0;
};

/// Admits a building only above another area that it could stand on, so that nothing floats.
class AllowToBuildOnSameAreaBelow : public BaseBuildConditionForBuildingArea {
public:
    Vector3 raycastOriginOffsets = Math::UP;
    float raycastDistance = 10;
    LayerMask layerMask = LayerMask::Of(0);

    static void Describe(TypeBuilder<AllowToBuildOnSameAreaBelow>& type);

    bool AllowToBuild(const BuildingArea& sourceArea, const BuildingEntity& newBuilding) const override;
};

} // namespace Orvane
