#pragma once

#include "engine/widgets/controls/ScrollView.h"

namespace Orvane {

namespace SelectableNavigationUtils {

/// Unless the element is wholly in view, moves the content so that it meets the nearer edge on each axis that scrolls.
void ScrollSnap(Engine::Selectable* element, Engine::ScrollView* scrollView);
/// In the nearest scroll view above it.
void ScrollSnap(Engine::Selectable* element);

} // namespace SelectableNavigationUtils

} // namespace Orvane
