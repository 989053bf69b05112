/*
 * Lines children up along one axis, with the same code for rows and columns. Preferred sizes are
 * collected first, then Fit turns them into final ones, and Place sets the children one after
 * another. Widths are settled before heights on either axis, because a child's height can depend
 * on how its content wraps.
 */
#include "engine/widgets/layout/LineLayout.h"

namespace Orvane::Engine {

void LineLayout::Describe(TypeBuilder<LineLayout>& type) {
    type.Base<Layout>();
    type.Shorthand("spacing");
    type.Field("spacing", &LineLayout::_spacing);
    type.Field("stretch", &LineLayout::_stretch);
}

std::vector<float> LineLayout::PreferredWidths(const Children& children) {
    std::vector<float> widths;
    for (UiRect* child : children)
        widths.push_back(child->PreferredWidth());
    return widths;
}

std::vector<float> LineLayout::PreferredHeights(const Children& children, const std::vector<float>& widths) {
    std::vector<float> heights;
    for (size_t i = 0; i < children.size(); ++i)
        heights.push_back(children[i]->PreferredHeight(widths[i]));
    return heights;
}

// Along the line, sizes add up with a gap between neighbours: 10, 20 and 30 with a spacing of 5
// make 70. Across it the largest counts. The list must not be empty, as there is then no maximum
// and the unsigned gap count wraps around.
float LineLayout::Combine(int axis, const std::vector<float>& sizes) const {
    if (axis != _axis)
        return std::ranges::max(sizes);
    return std::accumulate(sizes.begin(), sizes.end(), _spacing * static_cast<float>(sizes.size() - 1));
}

void LineLayout::Fit(int axis, const Children& children, float room, std::vector<float>& sizes) const {
    if (axis == _axis)
        return Share(children, room, sizes);
    for (size_t i = 0; i < children.size(); ++i) {
        if (!children[i]->HasSize(axis))
            sizes[i] = children[i]->Limit(axis, _stretch ? room : std::min(sizes[i], room));
    }
}

// Growing children start from their least size, so what is spare is the room left after everyone
// else. With 300 of room, a fixed child of 100 and two without a least size that grow by 1 and 3,
// the 200 left is split into 50 and 150. Limits are applied after the split and nothing is handed
// out again, so the sum can differ from the room.
void LineLayout::Share(const Children& children, float room, std::vector<float>& sizes) const {
    // Text that is squeezed wraps, so a row takes what it lacks from the children that have no width of their own.
    const auto yields = [&](const UiRect& child) { return _axis == 0 && !child.HasSize(0); };
    float totalGrow = 0;
    float totalYielding = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        totalGrow += children[i]->Grow();
        if (children[i]->Grow() > 0)
            sizes[i] = children[i]->Limit(_axis, 0);
        else if (yields(*children[i]))
            totalYielding += sizes[i];
    }

    // Negative when the children want too much. In a row of 150, two yielding children that want
    // 100 and 200 lose 50 and 100, in proportion to their widths. Limit holds growing ones at
    // their least size.
    const float spare = room - Combine(_axis, sizes);
    for (size_t i = 0; i < children.size(); ++i) {
        const UiRect& child = *children[i];
        if (child.Grow() > 0)
            sizes[i] = child.Limit(_axis, sizes[i] + spare * child.Grow() / totalGrow);
        else if (spare < 0 && yields(child) && totalYielding > 0)
            sizes[i] = child.Limit(_axis, sizes[i] + spare * sizes[i] / totalYielding);
    }
}

float LineLayout::MeasureWidth(const Children& children) const {
    return Combine(0, PreferredWidths(children));
}

float LineLayout::MeasureHeight(const Children& children, float width) const {
    std::vector<float> widths = PreferredWidths(children);
    Fit(0, children, width, widths);
    return Combine(1, PreferredHeights(children, widths));
}

void LineLayout::Place(const Children& children, const Rect& room) const {
    std::vector<float> widths = PreferredWidths(children);
    Fit(0, children, room.width, widths);
    std::vector<float> heights = PreferredHeights(children, widths);
    Fit(1, children, room.height, heights);

    const Vector2 alignment = AlignmentPoint(ChildAlignment());
    const float length = Combine(_axis, _axis == 0 ? widths : heights);
    const float start = room.Min()[_axis] + (room.Size()[_axis] - length) * alignment[_axis];
    float passed = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        const Vector2 size(widths[i], heights[i]);
        Vector2 corner = room.Min() + (room.Size() - size) * alignment;
        // The first child of a column goes on top although y points up. Heights of 10, 20 and 30
        // with a spacing of 5 have a length of 70 and start at 60, 35 and 0.
        corner[_axis] = start + (_axis == 0 ? passed : length - passed - size.y);
        children[i]->PlaceIn({corner.x, corner.y, size.x, size.y});
        passed += size[_axis] + _spacing;
    }
}

} // namespace Orvane::Engine
