#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Both are squares: a `Radius` area reaches that far along each axis.
enum class GameAreaType { Radius, Square };

/// A part of the map that hands out random places on its ground.
class GameArea : public Component {
public:
    static constexpr float GROUND_DETECTION_DISTANCE = 100;

    /// For tools that outline it.
    Color gizmosColor = Color::MAGENTA;
    GameAreaType type = GameAreaType::Radius;
    float randomRadius = 5;
    float squareSizeX = 0;
    /// Along Y in a 2D game.
    float squareSizeZ = 0;

    static void Describe(TypeBuilder<GameArea>& builder);

    virtual LayerMask GroundLayerMask() const { return LayerMask::All(); }

    /// False when there is no ground at the place that was drawn.
    bool GetRandomPosition(Vector3& position) const;
    Quaternion GetRandomRotation() const;
    bool FindGroundedPosition(Vector3 fromPosition, float findDistance, Vector3& result) const;
};

} // namespace Orvane
