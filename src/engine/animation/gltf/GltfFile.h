#pragma once

#include <tiny_gltf.h>

#include "engine/scene/Assets.h"

namespace Orvane::Engine::Gltf {

// glTF is right-handed and we are left-handed. Mirroring X keeps a model upright and facing +Z.
inline Vector3 MirrorVector(Vector3 vector) {
    return {-vector.x, vector.y, vector.z};
}

/// A quaternion, as (x, y, z, w).
inline Vector4 MirrorRotation(Vector4 rotation) {
    return {rotation.x, -rotation.y, -rotation.z, rotation.w};
}

inline Matrix4 MirrorMatrix(const Matrix4& matrix) {
    Matrix4 mirror;
    mirror[0][0] = -1;
    return mirror * matrix * mirror;
}

/// Hands out names, and numbers those that are taken.
class UniqueNames {
public:
    /// `fallback` stands in for an empty name.
    std::string Take(const std::string& wanted, std::string_view fallback);

private:
    /// With the last number that was tried for each.
    std::unordered_map<std::string, int> _taken;
};

/// A parsed file, and the only way to its data: every index and range is checked, and a bad one fails the import.
class File {
public:
    explicit File(AssetImport& import);

    const tinygltf::Model& Model() const { return _model; }

    [[noreturn]] void Fail(std::string_view reason) const { _import.Fail(reason); }

    template <class T>
    const T& At(const std::vector<T>& list, int index, std::string_view what) const {
        if (!HasIndex(list, index))
            Fail(fmt::format("there is no {} {}", what, index));
        return list[index];
    }

    /// A sub-asset, whose name ends in `suffix`.
    template <class T>
    T& Add(const std::string& name, std::string_view fallbackName, std::string_view suffix) {
        return _import.Add<T>(_partNames.Take(name + std::string(name.empty() ? "" : suffix),
                                              std::string(fallbackName) + std::string(suffix)));
    }

    /// Elements of up to four components, with the missing ones taken from `padding`.
    std::vector<Vector4> ReadVectors(int accessor, Vector4 padding = {}) const;
    std::vector<Matrix4> ReadMatrices(int accessor) const;
    std::vector<uint32_t> ReadIndices(int accessor) const;
    /// Still encoded.
    std::string ReadImage(int image) const;

private:
    /// Where the elements of an accessor lie in a buffer view.
    struct Layout {
        int view = -1;
        size_t offset = 0;
        size_t count = 0;
        size_t components = 1;
        int componentType = 0;
        bool isNormalized = false;
    };

    std::span<const unsigned char> ViewBytes(int view) const;
    std::vector<double> ReadNumbers(const Layout& layout) const;
    /// Component by component, with the sparse changes applied.
    std::vector<double> ReadAccessor(const tinygltf::Accessor& accessor) const;

    AssetImport& _import;
    tinygltf::Model _model;
    UniqueNames _partNames;
};

} // namespace Orvane::Engine::Gltf
