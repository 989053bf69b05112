#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/graphics/Texture.h"
#include "engine/widgets/drawing/DrawList.h"

namespace Orvane::Engine {

glm::u8vec4 PackColor(Color color);

/// The triangles of one graphic, in its own space.
struct Figure {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    Ref<const Texture> texture;

    void Clear();

    /// `uv` runs from the quad's bottom left to its top right, so its height is usually negative.
    void AddQuad(const Rect& area, const Rect& uv, Color color, float edge);
    void AddSolidQuad(const Rect& area, Color color) { AddQuad(area, {}, color, UiVertex::SOLID); }
    void Append(const Figure& other);

    /// The part that lies on the side of a line to which `normal` points.
    Figure Cut(Vector2 pointOnLine, Vector2 normal) const;
    /// The part that a hand sweeps when it turns about `center` from the direction `start`. Negative is clockwise.
    Figure Sweep(Vector2 center, Vector2 start, float degrees) const;
};

} // namespace Orvane::Engine
