#pragma once

#include "engine/widgets/layout/Layout.h"

namespace Orvane::Engine {

/// Children one after another. Along the line each has its own size or its content's, and those that `grow` share
/// what is left instead. Across it, a child without a size fills the line unless `stretch` is off.
class LineLayout : public Layout {
public:
    static void Describe(TypeBuilder<LineLayout>& type);

protected:
    LineLayout(int axis, Alignment alignment) : Layout(alignment), _axis(axis) {}

    float MeasureWidth(const Children& children) const override;
    float MeasureHeight(const Children& children, float width) const override;
    void Place(const Children& children, const Rect& room) const override;

private:
    float Combine(int axis, const std::vector<float>& sizes) const;
    /// Turns the sizes that the children would like on an axis into those that they get.
    void Fit(int axis, const Children& children, float room, std::vector<float>& sizes) const;
    void Share(const Children& children, float room, std::vector<float>& sizes) const;
    static std::vector<float> PreferredWidths(const Children& children);
    static std::vector<float> PreferredHeights(const Children& children, const std::vector<float>& widths);

    int _axis;
    float _spacing = 0;
    bool _stretch = true;
};

/// Children from left to right.
class Row : public LineLayout {
public:
    Row() : LineLayout(0, Alignment::Left) {}
};

/// Children from top to bottom.
class Column : public LineLayout {
public:
    Column() : LineLayout(1, Alignment::TopLeft) {}
};

} // namespace Orvane::Engine
