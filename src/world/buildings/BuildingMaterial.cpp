/*
 * Ties a visible part to its building and switches its look between states. Setup finds the
 * building, registers the part with it, remembers the authored materials, color and shadow
 * settings, and applies the default state. If the building is in build mode, EnterBuildMode then
 * adds the handler that reports overlaps. SetCurrentState swaps materials, color and shadows, and
 * returns to the remembered look for the default state, so that look has to be captured before the
 * first switch.
 */
#include "world/buildings/BuildingMaterial.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/MeshView.h"
#include "engine/graphics/SpriteView.h"
#include "engine/graphics/TileMap.h"
#include "engine/navigation/NavObstacle.h"
#include "world/buildings/BuildingEntity.h"
#include "world/buildings/BuildingMaterialBuildModeHandler.h"

namespace Orvane {

void BuildingMaterial::Describe(TypeBuilder<BuildingMaterial>& type) {
    type.Base<DamageableHitBox>();
    type.Field("canBuildMaterials", &BuildingMaterial::canBuildMaterials);
    type.Field("cannotBuildMaterials", &BuildingMaterial::cannotBuildMaterials);
    type.Field("canBuildColor", &BuildingMaterial::canBuildColor);
    type.Field("cannotBuildColor", &BuildingMaterial::cannotBuildColor);
    type.Field("meshRenderer", &BuildingMaterial::meshRenderer);
    type.Field("spriteRenderer", &BuildingMaterial::spriteRenderer);
    type.Field("tilemap", &BuildingMaterial::tilemap);
    type.Field("boundsSizeRateWhilePlacing", &BuildingMaterial::boundsSizeRateWhilePlacing);
}

void BuildingMaterial::SetCurrentState(State state) {
    // The new state is stored even on an early return: Unknow is kept but leaves the look as it
    // is, and a repeated state costs no work. Past this line, whatever is neither Default nor
    // CanBuild gets the look of CannotBuild.
    if (std::exchange(_currentState, state) == state || state == State::Unknow)
        return;
    const bool isDefault = state == State::Default;
    const bool canBuild = state == State::CanBuild;
    const Color color = isDefault ? _defaultColor : canBuild ? canBuildColor : cannotBuildColor;
    if (meshRenderer) {
        meshRenderer->materials = isDefault ? _defaultMaterials : canBuild ? canBuildMaterials : cannotBuildMaterials;
        ShowShadows(*meshRenderer, isDefault);
    }
    if (spriteRenderer) {
        spriteRenderer->color = color;
        ShowShadows(*spriteRenderer, isDefault);
    }
    if (tilemap)
        tilemap->color = color;
}

void BuildingMaterial::Setup(uint8_t index) {
    DamageableHitBox::Setup(index);
    _buildingEntity = Cast<BuildingEntity>(Entity());
    if (!_buildingEntity)
        throw std::logic_error(Owner().Path() + " has a BuildingMaterial, but is not part of a building");
    _buildingEntity->RegisterMaterial(*this);
    // The look is read only while the state is still Unknow. An object that is set up again may
    // still wear its preview colors, and reading those would make them the default.
    if (_currentState == State::Unknow)
        CaptureDefaultLook();
    SetCurrentState(State::Default);
    if (_buildingEntity->IsBuildMode())
        EnterBuildMode();
}

void BuildingMaterial::EnterBuildMode() {
    if (auto* obstacle = GetComponent<Engine::NavObstacle>())
        obstacle->SetEnabled(false);
    GetOrAddComponent<BuildingMaterialBuildModeHandler>()->Setup(*this);
}

void BuildingMaterial::CaptureDefaultLook() {
    if (!meshRenderer)
        meshRenderer = GetComponent<Engine::MeshView>();
    if (!spriteRenderer)
        spriteRenderer = GetComponent<Engine::SpriteView>();
    if (!tilemap)
        tilemap = GetComponent<Engine::TileMap>();

    if (meshRenderer)
        _defaultMaterials = meshRenderer->materials;
    // A sprite's shadow settings win over a mesh's. With neither, the defaults stay at no shadows.
    if (const Engine::Drawable* shaded = spriteRenderer ? spriteRenderer.Get() : meshRenderer.Get()) {
        _defaultShadowCastingMode = shaded->shadowCasting;
        _defaultReceiveShadows = shaded->receiveShadows;
    }
    if (tilemap || spriteRenderer)
        _defaultColor = tilemap ? tilemap->color : spriteRenderer->color;
}

void BuildingMaterial::ShowShadows(Engine::Drawable& drawable, bool isShown) const {
    drawable.shadowCasting = isShown ? _defaultShadowCastingMode : Engine::ShadowCasting::Off;
    drawable.receiveShadows = isShown && _defaultReceiveShadows;
}

} // namespace Orvane
