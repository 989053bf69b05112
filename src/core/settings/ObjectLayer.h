#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// A setting that names one layer. Content writes its number.
class ObjectLayer {
public:
    constexpr ObjectLayer(int32_t layerIndex = 0) : _layerIndex(layerIndex) {}

    static void Describe(TypeBuilder<ObjectLayer>& type) {
        type.Field("layerIndex", &ObjectLayer::_layerIndex);
        type.Shorthand("layerIndex");
    }

    constexpr int32_t LayerIndex() const { return _layerIndex; }
    constexpr operator int32_t() const { return _layerIndex; }
    constexpr int32_t Mask() const { return LayerMask::Of(_layerIndex); }

    /// Ignores the default layer, 0, and numbers that name no layer.
    constexpr void Set(int32_t layerIndex) {
        if (layerIndex > 0 && layerIndex < Engine::LAYER_COUNT)
            _layerIndex = layerIndex;
    }

private:
    int32_t _layerIndex;
};

} // namespace Orvane
