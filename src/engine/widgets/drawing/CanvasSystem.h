#pragma once

#include "engine/scene/World.h"
#include "engine/widgets/drawing/Canvas.h"
#include "engine/widgets/drawing/DrawList.h"

namespace Orvane::Engine {

/// Keeps every enabled canvas laid out and painted, once a frame and whenever someone needs it sooner.
class CanvasSystem : public System {
public:
    void Run(FramePhase phase) override;

    void Add(Canvas& canvas) { _canvases.emplace_back(&canvas); }
    void Remove(Canvas& canvas) { std::erase(_canvases, Ref(&canvas)); }
    void RequestLayout() { _needsLayout = true; }

    void UpdateLayouts();
    std::vector<Graphic*> HitTest(Vector2 screenPoint);
    std::span<const DrawList* const> Collect();

private:
    /// Back to front.
    std::vector<Canvas*> Roots() const;
    void Refresh();

    std::vector<Ref<Canvas>> _canvases;
    std::vector<const DrawList*> _lists;
    uint64_t _glyphSheetRestarts = 0;
    bool _needsLayout = false;
    bool _isLayingOut = false;
};

} // namespace Orvane::Engine
