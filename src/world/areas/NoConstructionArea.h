#pragma once

#include "core/Vocabulary.h"
#include "engine/physics/Queries.h"

namespace Orvane {

/// A trigger within which no building can be placed.
class NoConstructionArea : public Component {
public:
    static bool AnyContains(Vector3 position);

protected:
    void OnCreate() override { Owner().SetLayer(Engine::Layers::IGNORE_RAYCAST); }
};

} // namespace Orvane
