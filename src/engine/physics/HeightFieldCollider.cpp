/*
 * Builds a triangle surface from a grid of heights once the asset has loaded, and lends it to the
 * colliders that use the field. The surface is made once per asset, so its colliders share it. Bad
 * data throws before a surface is stored.
 */
#include "engine/physics/HeightFieldCollider.h"

#include "engine/physics/geometry/TriangleSurface.h"

namespace Orvane::Engine {

void HeightField::Describe(TypeBuilder<HeightField>& type) {
    type.Field("size", &HeightField::_size);
    type.Field("heights", &HeightField::_heights);
}

void HeightField::OnLoaded() {
    const uint32_t rows = _heights.size();
    const uint32_t columns = _heights.empty() ? 0 : _heights.front().size();
    // With a single row or column, the spacing below would divide by zero. Rows of unequal length
    // would break the corner numbering, which counts on `columns` vertices in each.
    if (rows < 2 || columns < 2 ||
        std::ranges::any_of(_heights, [&](const auto& row) { return row.size() != columns; }))
        throw std::invalid_argument("a height field needs at least two rows of the same two or more heights");

    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
    // There is one gap fewer than there are heights: 5 columns and 3 rows over a size of (10, 20)
    // lie 2.5 and 10 apart.
    const Vector2 spacing = _size.value / Vector2(columns - 1, rows - 1);
    for (uint32_t z = 0; z < rows; ++z) {
        for (uint32_t x = 0; x < columns; ++x) {
            const uint32_t corner = vertices.size();
            vertices.emplace_back(x * spacing.x, _heights[z][x], z * spacing.y);
            // Each vertex but those of the last row and column starts a cell of two triangles,
            // wound to face +Y. With 3 columns, corner 0 gives 0, 3, 1 and 1, 3, 4.
            if (x + 1 < columns && z + 1 < rows)
                indices.insert(indices.end(), {corner, corner + columns, corner + 1, corner + 1, corner + columns,
                                               corner + columns + 1});
        }
    }
    if (!std::ranges::all_of(vertices, IsWithinWorld))
        throw std::invalid_argument("a height is out of range");
    _surface = std::make_shared<TriangleSurface>(std::move(vertices), std::move(indices));
}

void HeightFieldCollider::Describe(TypeBuilder<HeightFieldCollider>& type) {
    type.Base<SurfaceCollider>();
    type.Field("field", &HeightFieldCollider::_field);
}

const std::shared_ptr<const TriangleSurface>& HeightFieldCollider::Surface() const {
    // The method returns a reference, so the empty result needs an object that outlives the call.
    static const std::shared_ptr<const TriangleSurface> none;
    return _field ? _field->Surface() : none;
}

} // namespace Orvane::Engine
