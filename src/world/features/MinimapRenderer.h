#pragma once

#include "engine/graphics/SpriteView.h"
#include "gamedata/settings/GameSettings.h"

namespace Orvane {

/// Lays the current map's picture under the world, or behind it in 2D, on a layer that only the minimap's camera sees.
class MinimapRenderer : public Component {
public:
    float spriteOffsets3D = -100;
    float spriteOffsets2D = 1;
    Engine::Sprite* noMinimapSprite = nullptr;
    ObjectLayer layer;
    /// A plain sprite view is made without one.
    Engine::SpriteView* minimapRendererPrefab = nullptr;
    /// Shows the two below in place of the running game's, to fit a picture to its map.
    bool isTestMode = false;
    BaseMapInfo* testingMapInfo = nullptr;
    DimensionType testingDimensionType = DimensionType::Dimension3D;

    static void Describe(TypeBuilder<MinimapRenderer>& type);

protected:
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(const BaseMapInfo& map);

    BaseMapInfo* _currentMapInfo = nullptr;
    Ref<Engine::SpriteView> _spriteRenderer;
};

} // namespace Orvane
