#pragma once

#include "core/Vocabulary.h"

/// Outlines for a developer's eye. Each lasts one frame.
namespace Orvane::GenericUtils {

/// A level rectangle about the object's position.
void DrawSquareGizmos(const SceneObject& transform, Color color, float sizeX, float sizeZ);
/// A circle in the object's own XZ plane.
void DrawCircleGizmos(const SceneObject& transform, Color color, float radius);

} // namespace Orvane::GenericUtils
