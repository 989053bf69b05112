/*
 * Draws flat outlines as debug lines, each shape built as a list of corner points that one shared
 * helper joins and closes.
 */
#include "core/Gizmos.h"

#include "engine/graphics/DebugLines.h"

namespace Orvane::GenericUtils {
namespace {

void DrawLoop(const std::vector<Vector3>& points, Color color) {
    for (size_t index = 0; index < points.size(); ++index)
        Engine::DebugLines::Draw(points[index], points[(index + 1) % points.size()], color);
}

} // namespace

void DrawSquareGizmos(const SceneObject& transform, Color color, float sizeX, float sizeZ) {
    const Vector3 center = transform.Position();
    const Vector3 x(sizeX / 2, 0, 0);
    const Vector3 z(0, 0, sizeZ / 2);
    DrawLoop({center - x - z, center + x - z, center + x + z, center - x + z}, color);
}

void DrawCircleGizmos(const SceneObject& transform, Color color, float radius) {
    std::vector<Vector3> points;
    // Steps of 0.1 up to 2π give 63 points, from 0 to about 6.2, and DrawLoop closes the slightly
    // shorter last gap.
    for (float angle = 0; angle < 2 * Math::PI; angle += 0.1f)
        points.push_back(transform.PointToWorld(Vector3(std::cos(angle), 0, std::sin(angle)) * radius));
    DrawLoop(points, color);
}

} // namespace Orvane::GenericUtils
