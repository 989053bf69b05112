#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/LayerMask.h"

namespace Orvane::Engine {

class Collider;
class SceneObject;

/// The layers with a meaning of their own to the engine.
namespace Layers {

/// Effects that are seen through.
inline constexpr int TRANSPARENT_EFFECTS = 1;
/// Queries pass over it unless their mask names it.
inline constexpr int IGNORE_RAYCAST = 2;
inline constexpr int WATER = 4;

/// What a query sees when it is given no mask.
inline constexpr LayerMask DEFAULT_QUERY_MASK = ~(1 << IGNORE_RAYCAST);

} // namespace Layers

/// Whether a query finds triggers. By default it does, since hit boxes are triggers.
enum class TriggerMode { Default, Ignore, Include };

/// Which colliders a query sees. A mask alone converts to it.
struct QueryFilter {
    LayerMask layers = Layers::DEFAULT_QUERY_MASK;
    TriggerMode triggers = TriggerMode::Default;

    QueryFilter() = default;
    QueryFilter(LayerMask layerMask, TriggerMode triggerMode = TriggerMode::Default)
        : layers(layerMask), triggers(triggerMode) {}
    QueryFilter(int32_t layerBits, TriggerMode triggerMode = TriggerMode::Default)
        : layers(layerBits), triggers(triggerMode) {}
};

/// Where a ray or a moving shape meets a collider. In 2D, z is 0.
struct RaycastHit {
    Ref<Collider> collider;
    /// The object that the collider is on.
    Ref<SceneObject> object;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

/// Whether a position or a size is finite, and small enough for single precision to tell centimetres apart.
inline bool IsWithinWorld(Vector3 value) {
    constexpr float LIMIT = 1e5f;
    return std::abs(value.x) <= LIMIT && std::abs(value.y) <= LIMIT && std::abs(value.z) <= LIMIT;
}

} // namespace Orvane::Engine
