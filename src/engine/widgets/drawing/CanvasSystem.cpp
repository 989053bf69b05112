/*
 * Lays out and repaints the root canvases in the layout phase of a frame, and again before a hit
 * test or a collection of draw lists. Both of those begin with Refresh, which fits overlays to the
 * screen, runs a requested layout and then has each root's painter repaint. Roots supplies the
 * back-to-front order that they share: drawing follows it and hit testing reverses it.
 */
#include "engine/widgets/drawing/CanvasSystem.h"

#include "engine/base/ScopeExit.h"
#include "engine/widgets/drawing/CanvasPainter.h"
#include "engine/widgets/drawing/GlyphSheet.h"

namespace Orvane::Engine {

std::span<const DrawList* const> CollectDrawLists() {
    return World::GetSystem<CanvasSystem>().Collect();
}

void CanvasSystem::Run(FramePhase phase) {
    if (phase == FramePhase::Layout)
        Refresh();
}

std::vector<Canvas*> CanvasSystem::Roots() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : _canvases) {
        if (canvas && canvas->IsRoot())
            roots.push_back(canvas);
    }
    // Pairs compare the flag first, and false sorts before true, so (false, 50) lies behind (true,
    // 0): overlays come last whatever their `sortOrder`.
    const auto depth = [](const Canvas* canvas) {
        return std::pair(canvas->mode == Canvas::Mode::Overlay, canvas->sortOrder);
    };
    // Canvases of equal depth stay in the order in which they were added.
    if (!std::ranges::is_sorted(roots, {}, depth))
        std::ranges::stable_sort(roots, {}, depth);
    return roots;
}

void CanvasSystem::UpdateLayouts() {
    if (!_needsLayout || _isLayingOut)
        return;
    // Stops a nested call from within LayOut. The guard resets both flags even when LayOut throws.
    _isLayingOut = true;
    const ScopeExit finish = [this] { _needsLayout = _isLayingOut = false; };
    for (Canvas* root : Roots())
        root->LayOut();
}

void CanvasSystem::Refresh() {
    const std::vector<Canvas*> roots = Roots();
    for (Canvas* root : roots) {
        if (root->mode == Canvas::Mode::Overlay)
            root->FitToScreen();
    }
    UpdateLayouts();

    // A glyph sheet that fills up while painting voids the text painted before, so there is one more round.
    for (int round = 0; round < 2; ++round) {
        // Read before painting, so that a restart during round 0 appears as a difference in round
        // 1 and forces every root to repaint.
        const uint64_t restarts = GlyphSheet::Shared().Restarts();
        const bool force = std::exchange(_glyphSheetRestarts, restarts) != restarts;
        if (round > 0 && !force)
            break;
        for (Canvas* root : roots)
            root->_painter->RefreshRoot(*root, force);
    }
}

std::vector<Graphic*> CanvasSystem::HitTest(Vector2 screenPoint) {
    Refresh();
    std::vector<Graphic*> hits;
    for (Canvas* root : Roots()) {
        if (!root->_painter->HasTargets())
            continue;
        const std::optional<Vector3> point = root->ScreenToWorld(screenPoint);
        // A canvas in the world is tested in its owner's local space, an overlay with the point as
        // it is.
        if (point)
            root->_painter->HitTest(root->mode == Canvas::Mode::World ? root->Owner().PointToLocal(*point) : *point,
                                    hits);
    }
    std::ranges::reverse(hits);
    return hits;
}

std::span<const DrawList* const> CanvasSystem::Collect() {
    Refresh();
    _lists.clear();
    for (Canvas* root : Roots())
        root->_painter->Collect(*root, _lists);
    return _lists;
}

} // namespace Orvane::Engine
