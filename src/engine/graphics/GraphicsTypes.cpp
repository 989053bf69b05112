/*
 * Connects graphics to the engine. RegisterGraphicsTypes makes the assets and components known and
 * installs one importer for four image extensions; ResetGraphics puts back state that is kept
 * outside components, and leaves those registrations alone.
 */
#include "engine/graphics/GraphicsTypes.h"

#include "engine/graphics/Atmosphere.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DebugLines.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/LineView.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshView.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/Quality.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ShapeMesh.h"
#include "engine/graphics/SkinnedMeshView.h"
#include "engine/graphics/SpriteView.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TileMap.h"
#include "engine/scene/Assets.h"

namespace Orvane::Engine {

namespace {

void ImportImage(AssetImport& file) {
    // SetFile is given the bytes but not the extension, so the content alone has to tell the
    // format.
    if (!file.Add<Texture>().SetFile(file.Bytes()))
        file.Fail(fmt::format("not a PNG, JPEG or SVG image of at most {} pixels a side", Image::MAX_SIDE));
}

} // namespace

void RegisterGraphicsTypes() {
    Types::Register<Material, ShapeMesh, Sprite, Texture, RenderTexture>();
    Types::Register<MeshView, SkinnedMeshView, SpriteView, TileMap, LineView, ParticleEmitter>();
    Types::Register<Camera, Light, SceneAtmosphere>();
    for (const char* extension : {".png", ".jpg", ".jpeg", ".svg"})
        Assets::RegisterImporter(extension, ImportImage);
}

void ResetGraphics() {
    Atmosphere::Reset();
    DebugLines::Reset();
    Screen::Reset();
    Quality::Current() = {};
}

} // namespace Orvane::Engine
