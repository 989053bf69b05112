#pragma once

#include "entities/movement/builtin/BaseBuiltInEntityMovement3D.h"

namespace Orvane {

/// The usual movement of a 3D entity: its body is the CapsuleMover on its object, which is added when there is none.
class CharacterControllerEntityMovement : public BaseBuiltInEntityMovement3D {
public:
    static void Describe(TypeBuilder<CharacterControllerEntityMovement>& type);

    Engine::CapsuleMover* CacheCharacterController() const { return Mover(); }

    bool GroundCheck() override;
    Bounds GetBounds() override;

protected:
    Engine::CapsuleMover& SetUpBody() override;
};

} // namespace Orvane
