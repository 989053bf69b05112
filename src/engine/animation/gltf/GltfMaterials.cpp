/*
 * Turns the glTF materials into engine materials, in the file's order, so that a primitive's
 * material index also picks from the returned list. Each source material first has its plain
 * values copied or converted, and is then given its base colour texture. Textures are imported
 * when a material first asks for them and kept in a map by glTF texture index, so materials that
 * name the same index share one object.
 */
#include "engine/animation/gltf/GltfMaterials.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Texture.h"

namespace Orvane::Engine::Gltf {
namespace {

// The clamp comes first, so a factor above 1 ends as plain 1. A linear 0.5 becomes about 0.735,
// while values up to 0.0031308 take the straight part of the curve.
float LinearToSrgb(double linear) {
    const float value = Math::Clamp01(static_cast<float>(linear));
    return value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1 / 2.4f) - 0.055f;
}

Color FactorToColor(const std::vector<double>& factor, Color fallback) {
    // Three numbers make an opaque colour and a fourth is its alpha, which is clamped but not put
    // through the curve, since alpha is not a light intensity. A shorter list gives the fallback.
    if (factor.size() < 3)
        return fallback;
    return {LinearToSrgb(factor[0]), LinearToSrgb(factor[1]), LinearToSrgb(factor[2]),
            factor.size() > 3 ? Math::Clamp01(static_cast<float>(factor[3])) : 1};
}

Vector2 PairOr(const tinygltf::Value& record, const std::string& name, Vector2 fallback) {
    if (!record.Has(name) || record.Get(name).ArrayLen() != 2)
        return fallback;
    return {record.Get(name).Get(0).GetNumberAsDouble(), record.Get(name).Get(1).GetNumberAsDouble()};
}

Texture& ImportTexture(File& file, int index) {
    const tinygltf::Texture& source = file.At(file.Model().textures, index, "texture");
    const std::string& name = file.At(file.Model().images, source.source, "image").name;
    // The texture is named after its image. Two glTF textures may show one image through different
    // samplers, so each becomes a texture of its own.
    Texture& texture = file.Add<Texture>(name, "Image", ".texture");
    if (!texture.SetFile(file.ReadImage(source.source)))
        file.Fail(fmt::format("image {} is missing, or neither PNG nor JPEG", source.source));
    // A sampler is optional in glTF; without one the texture keeps its default filter and wrap.
    if (source.sampler < 0)
        return texture;

    const tinygltf::Sampler& sampler = file.At(file.Model().samplers, source.sampler, "sampler");
    if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST)
        texture.filter = TextureFilter::Point;
    if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE)
        texture.wrap = TextureWrap::Clamp;
    else if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT)
        texture.wrap = TextureWrap::Mirror;
    return texture;
}

void DescribeSurface(const tinygltf::Material& source, Material& material) {
    const tinygltf::PbrMetallicRoughness& surface = source.pbrMetallicRoughness;
    material.color = FactorToColor(surface.baseColorFactor, Color::WHITE);
    // Gloss runs opposite to roughness: a roughness of 0.25 gives a gloss of 0.75.
    material.gloss = 1 - Math::Clamp01(static_cast<float>(surface.roughnessFactor));
    // Without the texture that says where it glows, the factor would light the whole surface.
    if (source.emissiveTexture.index < 0)
        material.emission = FactorToColor(source.emissiveFactor, Color::BLACK);
    material.lit = !source.extensions.contains("KHR_materials_unlit");
    material.doubleSided = source.doubleSided;
    material.alphaCutoff = static_cast<float>(source.alphaCutoff);
    // Any other mode, such as OPAQUE, leaves the material's default blending in place.
    if (source.alphaMode == "MASK")
        material.blending = Blending::Cutout;
    else if (source.alphaMode == "BLEND")
        material.blending = Blending::Alpha;

    if (const tinygltf::Value* transform = Find(surface.baseColorTexture.extensions, "KHR_texture_transform")) {
        // An entry that is absent, or is not a pair, hands back the material's present value and
        // so changes nothing.
        material.tiling = PairOr(*transform, "scale", material.tiling);
        material.offset = PairOr(*transform, "offset", material.offset);
    }
}

} // namespace

std::vector<Material*> ImportMaterials(File& file) {
    std::vector<Material*> materials;
    std::unordered_map<int, Texture*> textures;
    for (const tinygltf::Material& source : file.Model().materials) {
        Material& material = file.Add<Material>(source.name, "Material", ".material");
        DescribeSurface(source, material);
        if (const int index = source.pbrMetallicRoughness.baseColorTexture.index; index >= 0) {
            // The lookup inserts null for a new index, and the assignment through this reference
            // fills that entry. If two materials use texture 3, the first imports it and the
            // second finds the pointer.
            Texture*& texture = textures[index];
            material.texture = texture = texture ? texture : &ImportTexture(file, index);
        }
        materials.push_back(&material);
    }
    return materials;
}

} // namespace Orvane::Engine::Gltf
