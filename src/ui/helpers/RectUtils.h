#pragma once

#include "core/Vocabulary.h"
#include "engine/widgets/layout/UiRect.h"

/// The helpers for rectangles of the interface.
namespace Orvane::GenericUtils {

/// Makes a rectangle the child of another, and fills that.
void SetAndStretchToParentSize(Engine::UiRect& rect, Engine::UiRect& parentRect);

inline Rect GetWorldRect(Engine::UiRect& rect) {
    return rect.WorldRect();
}

/// Whether every corner of `rect2`, scaled about its middle, lies inside `rect1`.
bool ContainsRect(const Rect& rect1, const Rect& rect2, float rect2Scale = 1);

} // namespace Orvane::GenericUtils
