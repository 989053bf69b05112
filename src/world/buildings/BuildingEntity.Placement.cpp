/*
 * Runs the placement preview of a building. SetupAsBuildMode turns a local copy into a preview,
 * trigger calls collect what is in its way, and `aim` holds what the player points at. From these
 * CanBuild gives its verdict. Snapping moves the preview, so it has to come before CanBuild, which
 * measures the distance from the preview's position.
 */
#include "world/buildings/BuildingEntity.h"
#include "core/GameplayUtils.h"
#include "engine/physics/Collider.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "world/buildings/BuildingArea.h"
#include "world/buildings/BuildingMaterial.h"
#include "world/buildings/StillBody.h"

namespace Orvane {

void BuildingEntity::SetupAsBuildMode(BasePlayerCharacterEntity* builder) {
    // Inactive colliders are included, so that one switched on later does not act as a solid body.
    // The frozen bodies keep physics from moving the preview.
    for (Engine::Collider* collider : FindAllInChildren<Engine::Collider>(Inactive::Include)) {
        collider->SetTrigger(true);
        GiveStillBody(*collider).constraints = Engine::Freeze::All;
    }
    _isBuildMode = true;
    _builder = builder;
    for (BuildingMaterial* material : _buildingMaterials) {
        if (material)
            material->EnterBuildMode();
    }
}

bool BuildingEntity::CanBuild() const {
    if (!_builder || !IsPositionInBuildDistance(_builder->Owner().Position(), Position()))
        return false;
    // An entry that has become null no longer blocks the placement, even if no exit was reported
    // for it.
    if (std::ranges::any_of(_triggerObjects, [](const SceneObject* object) { return object != nullptr; }))
        return false;
    // Both limits are inclusive: with 80 and 100 a floor at 90 passes and a slope at 75 is
    // refused. The check also applies when the aim has found an area.
    if (limitSurfaceHitNormalAngle && !CurrentGameInstance()->Is2D()) {
        const float pitch = GameplayUtils::GetPitchByDirection(aim.hitSurfaceNormal);
        if (pitch < limitSurfaceHitNormalAngleMin || pitch > limitSurfaceHitNormalAngleMax)
            return false;
    }
    // An area alone decides when there is one, whatever `canBuildOnAnySurface` says. Without one,
    // both that flag and a surface under the aim are needed.
    return aim.buildingArea ? aim.buildingArea->AllowToBuild(*this) : canBuildOnAnySurface && aim.hitSurface;
}

bool BuildingEntity::IsPositionInBuildDistance(Vector3 builderPosition, Vector3 placePosition) const {
    return Math::Distance(builderPosition, placePosition) <= buildDistance;
}

void BuildingEntity::UpdateBuildingAreaSnapping() {
    const BuildingArea* area = aim.buildingArea;
    if (!area || !area->snapBuildingObject)
        return;
    // The pose is taken afresh from the area on each call, so the added yaw does not pile up: a
    // local yaw of 90 with a `buildYRotation` of 45 gives 135 every time.
    Owner().SetPose(area->Owner().Position(), area->Owner().Rotation());
    if (area->allowRotateInSocket)
        Owner().SetLocalEulerAngles(Owner().LocalEulerAngles() + Math::UP * aim.buildYRotation);
}

void BuildingEntity::RegisterMaterial(BuildingMaterial& material) {
    _buildingMaterials.insert(&material);
}

bool BuildingEntity::TriggerEnterEntity(const BaseGameEntity* entity) {
    return entity != this && TriggerEnterComponent(entity);
}

bool BuildingEntity::TriggerEnterComponent(const Component* component) {
    return component && TriggerEnterGameObject(&component->Owner());
}

bool BuildingEntity::TriggerExitComponent(const Component* component) {
    return component && TriggerExitGameObject(&component->Owner());
}

// The objects form a set, so one reported twice is held once and a single exit removes it.
bool BuildingEntity::TriggerEnterGameObject(SceneObject* object) {
    if (object)
        _triggerObjects.insert(object);
    return object != nullptr;
}

bool BuildingEntity::TriggerExitGameObject(SceneObject* object) {
    if (object)
        _triggerObjects.unordered_erase(Ref(object));
    return object != nullptr;
}

} // namespace Orvane
