/*
 * Decides whether a building may be placed on an area. AllowToBuild checks the owner and the type
 * first, then asks each attached condition. AllowToBuildOnSameAreaBelow is one such condition,
 * which looks for a supporting area with a ray cast downwards.
 */
#include "world/buildings/BuildingArea.h"

#include "engine/physics/Physics.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "world/buildings/BuildingEntity.h"
#include "world/buildings/StillBody.h"
#include "world/buildings/UnHittable.h"

namespace Orvane {

void BuildingArea::Describe(TypeBuilder<BuildingArea>& type) {
    type.Field("entity", &BuildingArea::entity);
    type.Field("buildingType", &BuildingArea::buildingType);
    type.Field("snapBuildingObject", &BuildingArea::snapBuildingObject);
    type.Field("allowRotateInSocket", &BuildingArea::allowRotateInSocket);
    type.Field("buildConditions", &BuildingArea::buildConditions);
}

bool BuildingArea::AllowToBuild(const BuildingEntity& newBuilding) const {
    // IsCreator is false for a null builder, so an area that belongs to a building refuses a
    // preview without one.
    if ((entity && !entity->IsCreator(newBuilding.Builder())) || !Contains(newBuilding.buildingTypes, buildingType))
        return false;
    // All conditions must agree. Null entries count as agreement, and an empty list admits the
    // building.
    return std::ranges::all_of(buildConditions, [&](const BaseBuildConditionForBuildingArea* condition) {
        return !condition || condition->AllowToBuild(*this, newBuilding);
    });
}

uint32_t BuildingArea::GetEntityObjectId() const {
    return entity ? entity->ObjectId() : 0;
}

bool BuildingArea::IsPartOfBuildingEntity(const BuildingEntity& building) const {
    return entity && entity->ObjectId() == building.ObjectId();
}

void BuildingArea::OnStart() {
    if (!entity)
        entity = FindInParents<BuildingEntity>();
    // An area with no building, set or found among its parents, belongs to the map and keeps its
    // components as they are.
    if (!entity)
        return;
    GetOrAddComponent<UnHittable>();
    if (auto* collider = GetComponent<Engine::Collider>())
        GiveStillBody(*collider);
}

void AllowToBuildOnSameAreaBelow::Describe(TypeBuilder<AllowToBuildOnSameAreaBelow>& type) {
    type.Field("raycastOriginOffsets", &AllowToBuildOnSameAreaBelow::raycastOriginOffsets);
    type.Field("raycastDistance", &AllowToBuildOnSameAreaBelow::raycastDistance);
    type.Field("layerMask", &AllowToBuildOnSameAreaBelow::layerMask);
}

bool AllowToBuildOnSameAreaBelow::AllowToBuild(const BuildingArea& sourceArea,
                                               const BuildingEntity& newBuilding) const {
    std::array<Engine::RaycastHit, 32> hits;
    // The ray starts at the offset, not at the area. With the defaults it begins 1 above the area
    // and is 10 long, so it reaches 9 below it.
    const Vector3 origin = sourceArea.Owner().Position() + raycastOriginOffsets;
    const int count = Engine::Physics::RaycastAll(origin, Math::DOWN, hits, raycastDistance, layerMask);
    // Only the first `count` entries of the buffer were filled by the cast; the rest must not be
    // read.
    return std::ranges::any_of(std::span(hits).first(count), [&](const Engine::RaycastHit& hit) {
        const auto* below = hit.object->GetComponent<BuildingArea>();
        // A ray that starts above the area can hit the area itself, which must not count as its
        // own support. The type found below is compared with the types of the new building, not
        // with that of the source area.
        return below && &below->Owner() != &sourceArea.Owner() &&
               Contains(newBuilding.buildingTypes, below->buildingType);
    });
}

} // namespace Orvane
