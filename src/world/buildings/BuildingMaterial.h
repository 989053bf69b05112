#pragma once

#include "engine/graphics/Drawable.h"
#include "entities/DamageableHitBox.h"

namespace Orvane::Engine {
class SpriteView;
class TileMap;
} // namespace Orvane::Engine

namespace Orvane {

/// A visible part of a building. It takes hits for the building and, on a preview, shows whether it can be built.
class BuildingMaterial : public DamageableHitBox {
public:
    enum class State { Unknow, Default, CanBuild, CannotBuild };

    std::vector<Engine::Material*> canBuildMaterials;
    std::vector<Engine::Material*> cannotBuildMaterials;
    Color canBuildColor = Color::GREEN;
    Color cannotBuildColor = Color::RED;
    // Each is looked for on the same object when it is not set.
    Ref<Engine::Drawable> meshRenderer;
    Ref<Engine::SpriteView> spriteRenderer;
    Ref<Engine::TileMap> tilemap;
    /// Shrinks the box that is tested against solid things, so that pieces may touch.
    float boundsSizeRateWhilePlacing = 0.9f;

    static void Describe(TypeBuilder<BuildingMaterial>& type);

    BuildingEntity* GetBuildingEntity() const { return _buildingEntity; }
    State CurrentState() const { return _currentState; }
    void SetCurrentState(State state);

    /// Throws on any entity but a building.
    void Setup(uint8_t index) override;
    /// Stops carving the navigation mesh, and begins to watch what is in the way.
    void EnterBuildMode();

private:
    void CaptureDefaultLook();
    void ShowShadows(Engine::Drawable& drawable, bool isShown) const;

    Ref<BuildingEntity> _buildingEntity;
    State _currentState = State::Unknow;
    std::vector<Engine::Material*> _defaultMaterials;
    Engine::ShadowCasting _defaultShadowCastingMode = Engine::ShadowCasting::Off;
    bool _defaultReceiveShadows = false;
    Color _defaultColor = Color::CLEAR;
};

} // namespace Orvane
