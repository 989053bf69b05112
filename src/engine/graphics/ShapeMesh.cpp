/*
 * Builds a chosen solid as plain triangle arrays. Build empties the arrays, picks the shape's
 * recipe and commits the result. Flat sides go through AddSide and round bodies through AddTurned;
 * both end in AddQuad, which appends the vertices and applies the size.
 */
#include "engine/graphics/ShapeMesh.h"

namespace Orvane::Engine {

namespace {

// Gives steps + 1 points from the bottom pole to the top one, the order AddTurned expects. With 2
// steps: (0, -0.5), (0.5, 0), (0, 0.5).
std::vector<Vector2> HalfCircle(int steps) {
    std::vector<Vector2> outline;
    for (int step = 0; step <= steps; ++step) {
        const float angle = Math::PI * float(step) / float(steps);
        outline.emplace_back(std::sin(angle) / 2, -std::cos(angle) / 2);
    }
    return outline;
}

} // namespace

void ShapeMesh::Describe(TypeBuilder<ShapeMesh>& type) {
    type.Field("shape", &ShapeMesh::shape);
    type.Field("size", &ShapeMesh::size);
    type.Field("segments", &ShapeMesh::segments);
}

void ShapeMesh::Build() {
    positions = normals = {};
    uvs = {};
    indices = {};
    parts = {};
    // Fewer than 3 sides enclose nothing, and AddTurned divides by this number. The clamped value
    // stays in the field.
    segments = std::clamp(segments, 3, 256);

    switch (shape) {
    case Shape::Box:
        // The up vector must not be parallel to the normal, or the cross product in AddSide
        // vanishes; hence FORWARD for top and bottom.
        for (const Vector3& normal : {Math::RIGHT, Math::LEFT, Math::FORWARD, Math::BACK, Math::UP, Math::DOWN})
            AddSide(normal / 2.0f, normal, normal.y == 0 ? Math::UP : Math::FORWARD);
        break;
    case Shape::Floor:
        AddSide({}, Math::UP, Math::FORWARD);
        break;
    case Shape::Sphere:
        AddTurned(HalfCircle(segments / 2 + 1));
        break;
    case Shape::Cylinder:
        AddTurned({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}});
        break;
    case Shape::Cone:
        AddTurned({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
        break;
    }
    Commit();
}

// The corners run clockwise from the bottom left, in a unit cube. Two of them may coincide.
void ShapeMesh::AddQuad(std::array<Vector3, 4> corners, Rect uvArea) {
    const auto first = uint32_t(positions.size());
    for (Vector3& corner : corners)
        positions.push_back(corner *= size);
    // The diagonals still give a normal when two corners coincide, as at a cone's tip. They are
    // taken after scaling, so uneven sizes tilt the normal correctly.
    const Vector3 across = Math::Cross(corners[2] - corners[0], corners[3] - corners[1]);
    normals.insert(normals.end(), 4, Math::SqrLength(across) > 0 ? glm::normalize(across) : Math::UP);
    const Vector2 min = uvArea.Min(), max = uvArea.Max();
    uvs.insert(uvs.end(), {{min.x, max.y}, min, {max.x, min.y}, max});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void ShapeMesh::AddSide(Vector3 center, Vector3 normal, Vector3 up) {
    up /= 2.0f;
    const Vector3 right = Math::Cross(normal, up);
    AddQuad({center - right - up, center - right + up, center + right + up, center + right - up});
}

void ShapeMesh::AddTurned(const std::vector<Vector2>& outline) {
    const float slice = 1 / float(segments);
    const auto pointAt = [&](Vector2 point, int segment) {
        // The modulo brings the last column back to angle 0, so the seam closes exactly while its
        // u still reaches 1.
        const float angle = 2 * Math::PI * float(segment % segments) * slice;
        return Vector3(std::cos(angle) * point.x, point.y, std::sin(angle) * point.x);
    };
    for (size_t ring = 1; ring < outline.size(); ++ring) {
        const Vector2 low = outline[ring - 1], high = outline[ring];
        for (int i = 0; i < segments; ++i) {
            AddQuad({pointAt(low, i), pointAt(high, i), pointAt(high, i + 1), pointAt(low, i + 1)},
                    {float(i) * slice, 0.5f - high.y, slice, high.y - low.y});
        }
    }
}

} // namespace Orvane::Engine
