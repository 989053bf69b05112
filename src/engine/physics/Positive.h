#pragma once

#include "engine/physics/Queries.h"
#include "engine/scene/Codec.h"

namespace Orvane::Engine {

/// A size or a mass, which content must give as more than zero. Code may still shrink a collider to nothing.
template <class Value>
struct Positive {
    Value value;
};

template <class Value>
struct Codec<Positive<Value>> {
    static std::string Name() { return "positive " + Codec<Value>::Name(); }
    static void Read(const Data& data, Positive<Value>& positive) {
        Codec<Value>::Read(data, positive.value);
        const Vector3 components = Spread(positive.value);
        if (!IsWithinWorld(components) || glm::any(glm::lessThanEqual(components, Vector3())))
            data.Fail("must be more than zero and at most 100,000");
    }

private:
    static Vector3 Spread(Vector2 value) { return {value, 1}; }
    static Vector3 Spread(auto value) { return Vector3(value); }
};

} // namespace Orvane::Engine
