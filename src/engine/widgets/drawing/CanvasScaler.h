#pragma once

#include "engine/scene/Component.h"

namespace Orvane::Engine {

/// Decides how many screen pixels a unit of its overlay canvas covers.
class CanvasScaler : public Component {
public:
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };
    /// `Expand` always leaves at least the reference size to lay out in, and `Shrink` at most that.
    enum class Match { MatchWidthOrHeight, Expand, Shrink };

    Mode mode = Mode::ScaleWithScreenSize;
    /// Multiplies the scale in either mode.
    float scaleFactor = 1;
    Vector2 referenceSize{1280, 720};
    Match match = Match::Expand;
    /// 0 follows the width and 1 the height.
    float matchWidthOrHeight = 0;

    static void Describe(TypeBuilder<CanvasScaler>& type);

    float ScaleFor(Vector2 screenSize) const;
};

} // namespace Orvane::Engine
