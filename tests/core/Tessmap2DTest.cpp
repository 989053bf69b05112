/*
 * Tests shapes in the plane and the grids that file units by the cells those shapes cover. A query
 * gathers the units in the cells under its own shape and then compares the shapes, so the tests
 * check both the cells covered and the exact contact. The static grid takes units and hands its
 * memory on, while the dynamic one files them under keys to move or remove them. Both must answer
 * alike whatever their size or way of storing cells.
 */
#include <gmock/gmock.h>

#include "core/tessmap2d/DynamicGrid2D.h"
#include "core/tessmap2d/StaticGrid2D.h"

namespace Orvane::Tessmap2D {
namespace {

using testing::ElementsAre;

// Four cells of 10 on each axis, numbered 0 to 3.
const GridLayout FOUR_BY_FOUR({0, 0}, 40, 40, 10);

// Lists the covered cells as column and row digits in the order visited, which is unambiguous
// while both stay below 10. Returning true keeps the walk going.
std::string CoverOf(const IConvex2D& shape) {
    std::string cells;
    shape.Supercover(FOUR_BY_FOUR, [&](CellAddress cell) {
        cells += fmt::format("{}{} ", cell.x, cell.y);
        return true;
    });
    return cells;
}

TEST(Shapes, MeasureTheirDistanceAndCountTouchingAsContact) {
    // The box runs from its corner at 0, 0 to 2, 1, so the point is 1 and 2 away: 1 + 4 = 5.
    EXPECT_EQ(AABB({0, 0}, 2, 1).DistanceSquared({3, 3}), 5);
    EXPECT_EQ(Circle(0, 0, 1).DistanceSquared({3, 4}), 16);
    EXPECT_EQ(Line(0, 0, 4, 0).DistanceSquared({6, 1}), 5);
    // A line without length acts as a point and must not lead to a division by zero.
    EXPECT_EQ(Line(1, 1, 1, 1).DistanceSquared({1, 3}), 4);
    EXPECT_FALSE(Circle(0, 0, 1).NoContactCertainty(Circle(2, 0, 1)));
    EXPECT_TRUE(AABB({0, 0}, 1, 1).NoContactCertainty(Circle(2.1f, 0, 1)));
    // The box spans 0 to 1 on both axes. This line crosses its left edge at height 0.75 and so
    // touches it.
    EXPECT_FALSE(Line(-0.5f, 0.25f, 0.5f, 1.25f).NoContactCertainty(AABB({0, 0}, 1, 1)));
    // This one passes x = 0 at height 1.25, beyond the corner. The upright boxes around the two
    // still overlap, so only a test across the line's own direction can tell them apart.
    EXPECT_TRUE(Line(-0.5f, 0.75f, 0.5f, 1.75f).NoContactCertainty(AABB({0, 0}, 1, 1)));
}

TEST(Shapes, CoverTheCellsThatTheyMayTouch) {
    // The circle reaches from 9 to 21, so columns and rows 0 to 2 are listed. The corner cells are
    // about 7 from the centre, outside the radius of 6: the cover may name too many cells, and the
    // exact test sorts them out.
    EXPECT_EQ(CoverOf(Circle(15, 15, 6)), "00 01 02 10 11 12 20 21 22 ");
    // A point outside the grid is filed in the nearest cell at its edge.
    EXPECT_EQ(CoverOf(Point({-5, 50})), "03 ");
    EXPECT_EQ(CoverOf(AABB({-8, -8}, {-1, -1})), "00 ");
    EXPECT_EQ(CoverOf(AABB({45, 0}, {50, 5})), "");
    EXPECT_EQ(CoverOf(Line(5, 5, 25, 5)), "00 10 20 ");
    EXPECT_EQ(CoverOf(Line(5, 55, 5, 25)), "03 02 ");
    // The cells follow the line from its start to its end. At x = 10 it is still at height 10.5,
    // so it enters 01 before it drops into 00.
    EXPECT_EQ(CoverOf(Line(25, 18, 5, 8)), "21 11 01 00 ");
    EXPECT_EQ(CoverOf(Line(5, 5, 5, 5)), "00 ");
    EXPECT_EQ(CoverOf(CachedShape(FOUR_BY_FOUR, Line(5, 5, 25, 5))), "00 10 20 ");
}

TEST(Grids, RefuseSizesThatMakeNoGrid) {
    // A width of 95 needs ten columns; the last one is only partly used.
    EXPECT_EQ(GridLayout({0, 0}, 95, 40, 10).Columns(), 10);
    // This form takes the centre and the reach from it, so the corner is at 50 - 50 = 0.
    EXPECT_EQ(GridLayout({50, 50}, 50, 10).TopLeft(), Vector2());
    EXPECT_THROW(GridLayout({}, 0, 1, 1), std::invalid_argument);
    EXPECT_THROW(GridLayout({}, 1, 1, Vector2(0, 5)), std::invalid_argument);
    EXPECT_THROW(GridLayout({}, INFINITY, 1, 1), std::invalid_argument);
    EXPECT_THROW(GridLayout({}, 1, 1, INFINITY), std::invalid_argument);
}

TEST(Grids, ReportAUnitOnceHoweverManyCellsItCovers) {
    StaticGrid2D<char> grid({0, 0}, 40, 40, 10);
    // The circle spans 7 to 13 and lies in four cells, yet each answer below may name it only
    // once.
    grid.Add('a', Circle(10, 10, 3));
    grid.Add('b', Point({1, 1}));
    grid.Add('c', Point({35, 35}));
    // 'b' shares a cell with the query box but lies outside the box, which starts at 5.
    EXPECT_THAT(grid.Contact(AABB({5, 5}, 10, 10)), ElementsAre('a'));
    EXPECT_EQ(grid.FirstContactWhich(AABB({0, 0}, 40, 40), [](char unit) { return unit > 'a'; }), 'b');

    EXPECT_THAT(grid.ContactWhich(AABB({0, 0}, 25, 15), [](char unit) { return unit != 'a'; }), ElementsAre('b'));
    // The box of 25 by 15 just above covers six cells, which hold 'a' four times and 'b' once.
    EXPECT_FLOAT_EQ(grid.AverageUnitsPerCell(), 5 / 6.0f);
    EXPECT_EQ(grid.AverageCellsSearched(), 3);
}

TEST(Grids, FindTheNearestAndBreakTiesByColumn) {
    StaticGrid2D<char> grid({0, 0}, 100, 100, 10);
    grid.Add('r', Point({85, 50}));
    grid.Add('l', Point({15, 50}));
    // Both units are 35 away. The one in the lower column wins, although it was added second.
    EXPECT_EQ(grid.GetNearest({50, 50}), 'l');
    EXPECT_EQ(grid.GetNearest({51, 50}), 'r');
    EXPECT_EQ(grid.GetNearestWhich({80, 50}, [](char unit) { return unit == 'l'; }), 'l');
    // The unit is exactly 3 away, which is no longer within the limit of 3.
    EXPECT_FALSE(grid.GetNearest({18, 50}, 3));
}

TEST(Grids, SmallAndLargeGridsAnswerAlike) {
    const GridLayout elsewhere({-100, -100}, 200, 200, 10);
    for (const float size : {40.0f, 4000.0f}) {
        SCOPED_TRACE(size);
        DynamicGrid2D<int, char> grid({0, 0}, size, size, 10);
        grid.Add(1, 'a', Circle(15, 15, 6));
        // The shape was cut into cells by another layout, which puts this point in cell 5, 5. The
        // small grid has only four columns and must neither lose the unit nor reach past its
        // array.
        grid.Add(2, 'b', CachedShape(elsewhere, Point({-50, -50})));
        EXPECT_THAT(grid.Contact(AABB({0, 0}, 12, 12)), ElementsAre('a'));
        EXPECT_EQ(grid.FirstContact(CachedShape(elsewhere, Point({-50, -50}))), 'b');
        // An update has to leave the old cells as well, or the query at the old place would still
        // find the unit.
        grid.Update(1, Circle(35, 35, 1));
        EXPECT_FALSE(grid.FirstContact(Point({15, 15})));
        EXPECT_EQ(grid.GetNearest({30, 30}), 'a');
        grid.Clear();
        EXPECT_FALSE(grid.FirstContact(Point({35, 35})));
    }
}

TEST(Grids, APointFindsTheCirclesAndShapesThatHoldIt) {
    StaticGrid2D<char> grid({0, 0}, 40, 40, 10);
    // The point 10, 10 is 3 and 4 off the centre, exactly the radius of 5, and touching counts.
    // 'b' touches it with a corner and 'd' is a circle of no size on the spot.
    grid.Add('a', Circle(13, 14, 5));
    grid.Add('b', AABB({5, 5}, 5, 5));
    // 'c' is filed in the cell of the queried point but lies 10 away, so the exact test has to
    // reject it.
    grid.Add('c', Circle(16, 18, 4.9f));
    grid.Add('d', Circle(10, 10, 0));
    EXPECT_THAT(grid.Contact(Point({10, 10})), ElementsAre('a', 'b', 'd'));
    EXPECT_THAT(grid.ContactWhich(Point({10, 10}), [](char unit) { return unit != 'a'; }), ElementsAre('b', 'd'));
    std::vector<char> found{'z'};
    // The version that fills a list replaces what the list held, so 'z' is gone.
    grid.Contact(Point({10, 10}), found);
    EXPECT_THAT(found, ElementsAre('a', 'b', 'd'));
}

TEST(Grids, AStaticGridAnswersAlikeWhetherItsCellsAreCompactOrHashed) {
    const GridLayout elsewhere({-100, -100}, 200, 200, 10);
    // A small grid lists every cell; a huge one, or one given a cell outside itself, hashes those that hold units.
    const struct {
        float size;
        bool fileOutside;
    } cases[] = {{40, false}, {40, true}, {4e6f, false}};
    for (const auto& [size, fileOutside] : cases) {
        SCOPED_TRACE(testing::Message() << size << " " << fileOutside);
        StaticGrid2D<char> grid({0, 0}, size, size, 10);
        grid.Add('a', Circle(15, 15, 6));
        grid.Add('b', Point({35, 5}));
        if (fileOutside)
            grid.Add('x', CachedShape(elsewhere, Point({-50, -50})));
        EXPECT_THAT(grid.Contact(AABB({0, 0}, 40, 40)), ElementsAre('a', 'b'));
        EXPECT_THAT(grid.Contact(Point({15, 20})), ElementsAre('a'));
        EXPECT_EQ(grid.GetNearest({30, 8}), 'b');
        if (fileOutside)
            EXPECT_EQ(grid.FirstContact(CachedShape(elsewhere, Point({-50, -50}))), 'x');

        // A unit added after a query is found by the next one, after those filed before it.
        grid.Add('c', Circle(16, 16, 1));
        EXPECT_THAT(grid.Contact(Point({15.5f, 15.5f})), ElementsAre('a', 'c'));
        EXPECT_EQ(grid.Count(), fileOutside ? 4 : 3);
    }
}

TEST(Grids, AStaticGridHandsItsMemoryOnToTheNext) {
    StaticGrid2D<int> first({0, 0}, 100, 100, 10);
    for (int unit = 0; unit < 50; ++unit)
        first.Add(unit, Circle(static_cast<float>(unit) * 2, 50, 5));
    // The centres stand 2 apart along one line, and those from 46 to 54 are within 5 of the point,
    // which makes five.
    EXPECT_EQ(first.Contact(Point({50, 50})).size(), 5);
    StaticGrid2D<int>::Buffers buffers = first.Release();
    // A grid that has given up its buffers is empty but can still be queried.
    EXPECT_EQ(first.Count(), 0);
    EXPECT_FALSE(first.FirstContact(Point({50, 50})));

    // The buffers come from a grid with another size and place; none of their old units may show
    // through in the new one.
    StaticGrid2D<int> second(GridLayout({500, 500}, 50, 50, 10), std::move(buffers));
    EXPECT_EQ(second.Count(), 0);
    EXPECT_FALSE(second.FirstContact(Point({510, 510})));
    second.Add(7, Point({510, 510}));
    EXPECT_THAT(second.Contact(Circle(510, 510, 1)), ElementsAre(7));
    second.Clear();
    EXPECT_FALSE(second.FirstContact(Circle(510, 510, 1)));
}

TEST(Grids, UnitsUnderKeysMoveAndLeave) {
    // At 100 million columns a side no array could list every cell, so only occupied ones can be
    // stored.
    DynamicGrid2D<int, char> grid({0, 0}, 1e9f, 1e9f, 10);
    grid.Add(1, 'a', Circle(5, 5, 8));
    // A key in use is refused, and the count of 1 further down shows that the failed call left
    // nothing behind.
    EXPECT_THROW(grid.Add(1, 'b', Point({5, 5})), std::invalid_argument);
    grid.Update(1, Circle(500, 500, 8));
    EXPECT_FALSE(grid.FirstContact(Point({5, 5})));
    EXPECT_EQ(grid.FirstContact(Point({500, 505})), 'a');
    EXPECT_EQ(grid.Count(), 1);

    EXPECT_TRUE(grid.Remove(1));
    // Removing a key that is no longer there reports false and does not throw.
    EXPECT_FALSE(grid.Remove(1));
    EXPECT_FALSE(grid.FirstContact(Point({500, 505})));
}

} // namespace
} // namespace Orvane::Tessmap2D
