#pragma once

#include "core/Vocabulary.h"
#include "engine/graphics/Camera.h"
#include "gamedata/settings/GameSettings.h"

namespace Orvane {

class BaseMapInfo;

/// Says how a tool is to photograph its scene for a map's minimap. The game itself does nothing with it.
class MinimapCreator : public Component {
public:
    static constexpr int TEXTURE_WIDTH_AND_HEIGHT = 2048;
    static constexpr int TEXTURE_DEPTH = 24;
    static constexpr int SPRITE_PIXELS_PER_UNIT = 100;

    BaseMapInfo* targetMapInfo = nullptr;
    DimensionType dimensionType = DimensionType::Dimension3D;
    int widthAndHeight = TEXTURE_WIDTH_AND_HEIGHT;
    int depth = TEXTURE_DEPTH;
    LayerMask cullingMask = LayerMask::All();
    Color clearFlagsBackgroundColor = Color::BLACK;
    std::string minimapSuffix = "_minimap";
    float cameraYPosition = 50;
    float cameraZPosition = -1;
    // What counts toward the bounds of the picture.
    bool makeByTerrain = false;
    bool makeByCollider = true;
    bool makeByCollider2D = true;
    bool makeByRenderer = false;
    bool doNotDestroyCamera = false;
    Ref<Engine::Camera> customCamera;

    static void Describe(TypeBuilder<MinimapCreator>& type);
};

} // namespace Orvane
