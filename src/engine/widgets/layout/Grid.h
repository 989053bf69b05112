#pragma once

#include "engine/widgets/layout/Layout.h"

namespace Orvane::Engine {

/// Children in cells of one size, row by row from the top left.
class Grid : public Layout {
public:
    Grid() : Layout(Alignment::TopLeft) {}

    static void Describe(TypeBuilder<Grid>& type);

protected:
    float MeasureWidth(const Children& children) const override;
    float MeasureHeight(const Children& children, float width) const override;
    void Place(const Children& children, const Rect& room) const override;

private:
    struct Cells {
        int columns = 1;
        Vector2 size;
        /// Of all the cells together.
        Vector2 extent;
    };

    float PreferredCellWidth(const Children& children) const;
    Cells Divide(const Children& children, float width) const;

    /// A width of 0 shares the row among `columns`, or else is the widest child's; a height of 0 is the tallest's.
    Vector2 _cellSize;
    Vector2 _spacing;
    /// 0 for as many as fit.
    int _columns = 0;
};

} // namespace Orvane::Engine
