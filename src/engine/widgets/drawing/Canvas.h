#pragma once

#include "engine/widgets/layout/Widget.h"

namespace Orvane::Engine {

class Camera;
class CanvasPainter;
class Graphic;

/// The root of a tree of widgets: an overlay that covers the screen, or a sign that stands in the world.
///
/// A canvas inside another is painted separately, so what changes often can be kept from what does not. Disabling a
/// canvas hides everything on it, and leaves its objects active.
class Canvas : public Widget {
public:
    enum class Mode { Overlay, World };

    /// The order of an overlay that nothing may cover, such as a fade or the log console.
    static constexpr int TOPMOST_ORDER = 30000;

    // These count on a root canvas only.
    Mode mode = Mode::Overlay;
    /// Higher is in front. Of two equals, the one enabled later is.
    int sortOrder = 0;
    /// Through which the pointer reaches a canvas in the world; the main camera when unset.
    Ref<Camera> camera;

    Canvas();
    ~Canvas() override;

    static void Describe(TypeBuilder<Canvas>& type);

    /// Lays out now what would otherwise wait for the end of the frame.
    static void UpdateLayouts();
    /// The pointer targets under a screen point, front first.
    static std::vector<Graphic*> HitTest(Vector2 screenPoint);

    bool IsRoot() const { return !Area().ParentRect(); }
    /// Screen pixels to a unit of a root overlay.
    float ScaleFactor() const { return _scaleFactor; }
    /// Where a screen point meets the plane of a root canvas.
    std::optional<Vector3> ScreenToWorld(Vector2 screenPoint) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class CanvasPainter;
    friend class CanvasSystem;
    friend class UiRect;

    static void RequestLayout();
    void RequestPaint();
    void FitToScreen();
    void LayOut();

    std::unique_ptr<CanvasPainter> _painter;
    float _scaleFactor = 1;
    Vector2 _screenSize;
};

} // namespace Orvane::Engine
