/*
 * Listens to the trigger contacts of one part of a building preview and tells the preview what
 * starts or stops being in the way. Setup has to run first, since each contact is passed on
 * through the material to its building. A contact is sorted by what the other object carries, and
 * solid things without an entity count only if they reach into the part's shrunken box.
 */
#include "world/buildings/BuildingMaterialBuildModeHandler.h"

#include "core/ColliderUtils.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/TileMapCollider2D.h"
#include "world/areas/NoConstructionArea.h"
#include "world/buildings/BuildingArea.h"
#include "world/buildings/BuildingEntity.h"
#include "world/buildings/BuildingMaterial.h"

namespace Orvane {
namespace {

const BaseGameEntity* EntityBehind(const SceneObject& object) {
    const auto* part = object.GetComponent<IGameEntity>();
    return part ? part->Entity() : nullptr;
}

} // namespace

void BuildingMaterialBuildModeHandler::Setup(BuildingMaterial& material) {
    _buildingMaterial = &material;
    Engine::ContactEvents& contacts = Engine::ContactEvents::Of(Owner());
    contacts.onTriggerEnter.Add(this, &BuildingMaterialBuildModeHandler::TriggerEnter);
    // Staying runs the same sorting as entering, because the verdict can change during one
    // overlap: the aim may move to another area, or a wall that was only touched may be reached
    // into. That is why TriggerEnter also reports exits.
    contacts.onTriggerStay.Add(this, &BuildingMaterialBuildModeHandler::TriggerEnter);
    contacts.onTriggerExit.Add(this, &BuildingMaterialBuildModeHandler::TriggerExit);
}

bool BuildingMaterialBuildModeHandler::ValidateTriggerLayer(const SceneObject& object) const {
    return object.Layer() != Engine::Layers::TRANSPARENT_EFFECTS;
}

bool BuildingMaterialBuildModeHandler::SameBuildingAreaTransform(const SceneObject& object) const {
    const BuildingArea* area = Preview().aim.buildingArea;
    return area && &area->Owner() == &object;
}

void BuildingMaterialBuildModeHandler::TriggerEnter(Engine::Collider& collider) {
    SceneObject& other = collider.Owner();
    // Parts of buildings are not reported as entities. They fall through to the ReachesIn test, so
    // a neighboring piece that only touches does not block.
    const BaseGameEntity* entity = other.GetComponent<BuildingMaterial>() ? nullptr : EntityBehind(other);
    // The order decides. The area aimed at is cleared before anything else can list it, and other
    // building areas are passed over without any report.
    if (!ValidateTriggerLayer(other) || SameBuildingAreaTransform(other))
        Preview().TriggerExitGameObject(&other);
    else if (other.GetComponent<NoConstructionArea>() || other.GetComponent<Engine::TileMapCollider2D>())
        Preview().TriggerEnterGameObject(&other);
    else if (other.GetComponent<BuildingArea>())
        return;
    else if (entity)
        Preview().TriggerEnterEntity(entity);
    else if (ReachesIn(collider))
        Preview().TriggerEnterGameObject(&other);
    else
        Preview().TriggerExitGameObject(&other);
}

void BuildingMaterialBuildModeHandler::TriggerExit(Engine::Collider& collider) {
    Preview().TriggerExitEntity(EntityBehind(collider.Owner()));
    // A part of another building is listed by itself, and the aim can leave it within one step.
    Preview().TriggerExitGameObject(&collider.Owner());
}

bool BuildingMaterialBuildModeHandler::ReachesIn(const Engine::Collider& collider) const {
    const auto* own = GetComponent<Engine::Collider>();
    return own && !collider.IsTrigger() &&
           GenericUtils::ColliderIntersect(*own, collider, _buildingMaterial->boundsSizeRateWhilePlacing);
}

BuildingEntity& BuildingMaterialBuildModeHandler::Preview() const {
    return *_buildingMaterial->GetBuildingEntity();
}

} // namespace Orvane
