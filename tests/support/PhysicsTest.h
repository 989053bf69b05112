#pragma once

#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

namespace Orvane::Testing {

/// Matches a Vector3 within a distance of another.
MATCHER_P2(IsNear, expected, tolerance, fmt::format("is near ({}, {}, {})", expected.x, expected.y, expected.z)) {
    *result_listener << fmt::format("is ({}, {}, {})", arg.x, arg.y, arg.z);
    return glm::distance(Engine::Vector3(arg), Engine::Vector3(expected)) <= tolerance;
}

inline auto IsAt(float x, float y, float z, float tolerance = 1e-3f) {
    return IsNear(Engine::Vector3(x, y, z), tolerance);
}

/// A new object at a position, with one component.
template <class T>
T* Place(Engine::Vector3 position, int layer = 0) {
    Engine::SceneObject* object = Engine::World::Create();
    object->SetPosition(position);
    object->SetLayer(layer);
    return object->AddComponent<T>();
}

inline Engine::BoxCollider* PlaceBox(Engine::Vector3 center, Engine::Vector3 size, Engine::Vector3 eulerAngles = {}) {
    auto* box = Place<Engine::BoxCollider>(center);
    box->SetSize(size);
    box->Owner().SetEulerAngles(eulerAngles);
    return box;
}

/// A square of ground whose top is at height 0.
inline Engine::BoxCollider* PlaceFloor(float width = 200) {
    return PlaceBox({0, -0.5f, 0}, {width, 1, width});
}

} // namespace Orvane::Testing
