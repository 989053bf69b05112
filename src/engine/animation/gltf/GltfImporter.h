#pragma once

namespace Orvane::Engine {

class AssetImport;

/// Turns a glTF 2.0 file, text or binary, into a template of its scene. Its parts are named "file#Walk" for a clip,
/// and "file#Body.mesh", "file#Skin.material" and "file#Face.texture".
void ImportGltf(AssetImport& import);

} // namespace Orvane::Engine
