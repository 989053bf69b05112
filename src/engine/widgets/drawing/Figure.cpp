/*
 * Builds and clips the triangles of a graphic. Quads and whole figures are added to common vertex
 * and index arrays, with new indices offset by the vertices already there. Cut clips triangle by
 * triangle against a line into a new figure, and Sweep joins such cuts into a pie-shaped part.
 */
#include "engine/widgets/drawing/Figure.h"

namespace Orvane::Engine {
namespace {

// Adding 0.5 rounds the colour, since the conversion to bytes truncates: halfway between 10 and 13
// is 11.5, stored as 12. `edge` is not blended but taken from `from`.
UiVertex VertexBetween(const UiVertex& from, const UiVertex& to, float t) {
    return {glm::mix(from.position, to.position, t), glm::mix(from.uv, to.uv, t),
            glm::u8vec4(glm::mix(Vector4(from.color), Vector4(to.color), t) + 0.5f), from.edge};
}

// Positive degrees turn x towards y: (1, 0) by 90 degrees gives (0, 1).
Vector2 Turned(Vector2 direction, float degrees) {
    const float sine = std::sin(degrees * Math::DEG_TO_RAD);
    const float cosine = std::cos(degrees * Math::DEG_TO_RAD);
    return {direction.x * cosine - direction.y * sine, direction.x * sine + direction.y * cosine};
}

} // namespace

glm::u8vec4 PackColor(Color color) {
    // Clamping comes first so that the result fits a byte. A channel of 0.5 becomes 127.5 + 0.5 =
    // 128.
    return glm::u8vec4(glm::clamp(Vector4(color.r, color.g, color.b, color.a), 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Figure::Clear() {
    vertices.clear();
    indices.clear();
    texture = nullptr;
}

void Figure::AddQuad(const Rect& area, const Rect& uv, Color color, float edge) {
    const auto first = static_cast<uint32_t>(vertices.size());
    const glm::u8vec4 packed = PackColor(color);
    // The corners run around the quad, so the triangles 0-1-2 and 0-2-3 share its diagonal.
    for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)})
        vertices.push_back({area.Min() + area.Size() * corner, uv.Min() + uv.Size() * corner, packed, edge});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Figure::Append(const Figure& other) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const uint32_t index : other.indices)
        indices.push_back(first + index);
}

Figure Figure::Cut(Vector2 pointOnLine, Vector2 normal) const {
    Figure kept{.texture = texture};
    // Only signs and ratios of this value are used, so `normal` need not have unit length.
    const auto height = [&](const UiVertex& vertex) { return glm::dot(vertex.position - pointOnLine, normal); };
    for (size_t triangle = 0; triangle < indices.size(); triangle += 3) {
        const auto first = static_cast<uint32_t>(kept.vertices.size());
        for (size_t corner = 0; corner < 3; ++corner) {
            const UiVertex& from = vertices[indices[triangle + corner]];
            const UiVertex& to = vertices[indices[triangle + (corner + 1) % 3]];
            if (height(from) > 0)
                kept.vertices.push_back(from);
            // An edge that crosses the line adds the crossing point: heights 3 and -1 give t = 3 /
            // 4. The divisor cannot be zero, as just one of the heights is above 0.
            if ((height(from) > 0) != (height(to) > 0))
                kept.vertices.push_back(VertexBetween(from, to, height(from) / (height(from) - height(to))));
        }
        // Clipping leaves 0, 3 or 4 corners, which this fan turns into no, one or two triangles.
        for (uint32_t next = first + 2; next < kept.vertices.size(); ++next)
            kept.indices.insert(kept.indices.end(), {first, next - 1, next});
    }
    return kept;
}

Figure Figure::Sweep(Vector2 center, Vector2 start, float degrees) const {
    // Two lines bound at most half a turn, so the sweep is made of two halves.
    const float quarterTurn = std::copysign(90.0f, degrees);
    Figure swept{.texture = texture};
    for (const float from : {0.0f, degrees / 2}) {
        // For 90 degrees the first half keeps what lies past 0 and then, of that, what lies before
        // 45. A negative angle flips both normals through `quarterTurn`.
        const Figure past = Cut(center, Turned(start, from + quarterTurn));
        swept.Append(past.Cut(center, Turned(start, from + degrees / 2 - quarterTurn)));
    }
    return swept;
}

} // namespace Orvane::Engine
