/*
 * Works out the scale of a canvas from the screen size, either as a fixed factor or by comparing
 * the screen with a reference size.
 */
#include "engine/widgets/drawing/CanvasScaler.h"

namespace Orvane::Engine {

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type) {
    type.Field("mode", &CanvasScaler::mode);
    type.Field("scaleFactor", &CanvasScaler::scaleFactor);
    type.Field("referenceSize", &CanvasScaler::referenceSize);
    type.Field("match", &CanvasScaler::match);
    type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    if (mode == Mode::ConstantPixelSize)
        return scaleFactor;
    // The floor of 1 prevents a division by zero.
    const Vector2 ratio = screenSize / glm::max(referenceSize, 1.0f);
    if (match == Match::Expand)
        return scaleFactor * std::min(ratio.x, ratio.y);
    if (match == Match::Shrink)
        return scaleFactor * std::max(ratio.x, ratio.y);
    // Blends by powers, so opposite ratios cancel out: 2 and 0.5 at an even match give 1, where an
    // average would give 1.25.
    return scaleFactor * std::pow(ratio.x, 1 - matchWidthOrHeight) * std::pow(ratio.y, matchWidthOrHeight);
}

} // namespace Orvane::Engine
