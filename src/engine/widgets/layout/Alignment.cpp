/*
 * Reads insets from one, two or four numbers.
 */
#include "engine/widgets/layout/Alignment.h"

namespace Orvane::Engine {

void Codec<Insets>::Read(const Data& data, Insets& insets) {
    const auto sides = data.IsList() ? ReadValue<std::vector<float>>(data) : std::vector{ReadValue<float>(data)};
    const size_t count = sides.size();
    if (count != 1 && count != 2 && count != 4)
        data.Fail("expected one number, [sides, ends] or [left, top, right, bottom]");
    // The remainder repeats short lists: [8, 4] gives left 8, top 4, right 8 and bottom 4.
    insets = {sides[0], sides[1 % count], sides[2 % count], sides[3 % count]};
}

} // namespace Orvane::Engine
