/*
 * Keeps one sprite object in the world that shows the current map's picture at the map's size.
 * OnStart makes the object, Update watches for another map and hands it to Show, and OnDestroy
 * removes it. Show places, turns and scales the picture only when the map changes, so later edits
 * to the same map are not picked up.
 */
#include "world/features/MinimapRenderer.h"

#include "engine/graphics/Texture.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {

void MinimapRenderer::Describe(TypeBuilder<MinimapRenderer>& type) {
    type.Field("spriteOffsets3D", &MinimapRenderer::spriteOffsets3D);
    type.Field("spriteOffsets2D", &MinimapRenderer::spriteOffsets2D);
    type.Field("noMinimapSprite", &MinimapRenderer::noMinimapSprite);
    type.Field("layer", &MinimapRenderer::layer);
    type.Field("minimapRendererPrefab", &MinimapRenderer::minimapRendererPrefab);
    type.Field("isTestMode", &MinimapRenderer::isTestMode);
    type.Field("testingMapInfo", &MinimapRenderer::testingMapInfo);
    type.Field("testingDimensionType", &MinimapRenderer::testingDimensionType);
}

void MinimapRenderer::OnStart() {
    _spriteRenderer = minimapRendererPrefab ? Instantiate(*minimapRendererPrefab)
                                            : World::Create("__MinimapRenderer")->AddComponent<Engine::SpriteView>();
    _spriteRenderer->Owner().SetLayer(layer);
}

void MinimapRenderer::Update() {
    BaseMapInfo* map = isTestMode ? testingMapInfo : BaseGameNetworkManager::CurrentMapInfo();
    // The exchange stores the map and compares it with the last one in a single step. A null map
    // is not stored, so the last picture stays up between maps.
    if (map && std::exchange(_currentMapInfo, map) != map && _spriteRenderer)
        Show(*map);
}

void MinimapRenderer::OnDestroy() {
    // The picture is an object of its own and has to be destroyed separately. The reference is
    // empty if OnStart never ran.
    if (_spriteRenderer)
        Destroy(&_spriteRenderer->Owner());
}

void MinimapRenderer::Show(const BaseMapInfo& map) {
    const GameInstance* game = GameInstance::Singleton();
    SceneObject& picture = _spriteRenderer->Owner();
    if (isTestMode || !game ? testingDimensionType == DimensionType::Dimension2D : game->Is2D())
        picture.SetPose(map.minimapPosition + Math::FORWARD * spriteOffsets2D, {});
    else
        picture.SetPose(map.minimapPosition + Math::UP * spriteOffsets3D, Math::Euler(90, 0, 0));

    // Assigned even when both sprites are null, so the previous map's picture does not linger.
    Engine::Sprite* sprite = _spriteRenderer->sprite = map.minimapSprite ? map.minimapSprite : noMinimapSprite;
    if (!sprite || !sprite->texture)
        return;
    // The 1 keeps the division below from dividing by zero.
    const auto pixels = static_cast<float>(std::max({sprite->texture->Width(), sprite->texture->Height(), 1}));
    // The longer side of the picture is fitted to the longer side of the map. A 1024 by 512
    // texture at 100 pixels per unit is 10.24 units wide; for a map of 200 by 100 the scale is 200
    // * 100 / 1024, about 19.5, which makes it 200 wide.
    const float scale = std::max(map.minimapBoundsWidth, map.minimapBoundsLength) * sprite->pixelsPerUnit / pixels;
    picture.SetLocalScale({scale, scale, 0});
}

} // namespace Orvane
