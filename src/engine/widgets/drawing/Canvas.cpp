/*
 * Sizes a canvas, turns screen points into points on its plane and keeps it registered with
 * CanvasSystem while it is enabled. An overlay takes its size from the screen, while a canvas in
 * the world takes the size that its content prefers. The rect points back at its canvas from
 * OnCreate to OnDestroy, which is how the painter of an outer canvas recognises an inner one.
 */
#include "engine/widgets/drawing/Canvas.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/widgets/drawing/CanvasPainter.h"
#include "engine/widgets/drawing/CanvasScaler.h"
#include "engine/widgets/drawing/CanvasSystem.h"

namespace Orvane::Engine {

Canvas::Canvas() : _painter(std::make_unique<CanvasPainter>()) {}

// Defined here, where CanvasPainter is a complete type, as the unique_ptr needs in order to delete
// it.
Canvas::~Canvas() = default;

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Base<Widget>();
    type.Field("mode", &Canvas::mode);
    type.Field("sortOrder", &Canvas::sortOrder);
    type.Field("camera", &Canvas::camera);
}

void Canvas::UpdateLayouts() {
    World::GetSystem<CanvasSystem>().UpdateLayouts();
}

std::vector<Graphic*> Canvas::HitTest(Vector2 screenPoint) {
    return World::GetSystem<CanvasSystem>().HitTest(screenPoint);
}

std::optional<Vector3> Canvas::ScreenToWorld(Vector2 screenPoint) const {
    if (mode == Mode::Overlay)
        return Vector3(screenPoint, 0);
    const Camera* viewer = camera ? camera.Get() : Camera::Main();
    if (!viewer)
        return std::nullopt;
    const Ray ray = viewer->ScreenPointToRay(screenPoint);
    const auto distance = Plane::Through(Owner().Position(), Owner().Forward()).Intersect(ray);
    return distance ? std::optional(ray.PointAt(*distance)) : std::nullopt;
}

void Canvas::OnCreate() {
    Area()._canvas = this;
    // Widgets that were here before the canvas have yet to find their way up to it.
    for (UiRect* rect : FindAllInChildren<UiRect>()) {
        if (rect->IsActiveAndEnabled())
            rect->JoinParent();
    }
}

void Canvas::OnEnable() {
    Widget::OnEnable();
    World::GetSystem<CanvasSystem>().Add(*this);
    // The outer canvas may have been painted while this one was inactive and left out, so it has
    // to be painted again.
    if (UiRect* parent = Area().ParentRect())
        parent->InvalidateDrawing();
}

void Canvas::OnDisable() {
    World::GetSystem<CanvasSystem>().Remove(*this);
}

void Canvas::OnDestroy() {
    if (UiRect* area = GetComponent<UiRect>()) {
        // From now on the painter outside treats the rect as an ordinary one and paints its
        // children itself.
        area->_canvas = nullptr;
        area->InvalidateDrawing();
    }
}

void Canvas::RequestLayout() {
    World::GetSystem<CanvasSystem>().RequestLayout();
}

void Canvas::RequestPaint() {
    _painter->Invalidate();
}

void Canvas::FitToScreen() {
    constexpr float SMALLEST_SCALE = 0.01f;
    const Vector2 screenSize(Screen::Size());
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    // LayOut divides by the scale, so it must not reach 0.
    const float scale = scaler && scaler->IsEnabled() ? std::max(scaler->ScaleFor(screenSize), SMALLEST_SCALE) : 1;
    // Puts the bottom left corner at the origin: on a screen of 1920 by 1080, a pivot in the
    // middle lies at (960, 540).
    const Vector3 pivot(screenSize * Area().Pivot(), 0);
    // The position is compared too, so a canvas that was moved is put back. Returning early spares
    // a new layout when nothing has changed.
    if (screenSize == _screenSize && scale == _scaleFactor && Owner().Position() == pivot)
        return;
    _screenSize = screenSize;
    _scaleFactor = scale;
    Owner().SetPose(pivot, {});
    Owner().SetLocalScale(Vector3(scale));
    Area().InvalidateLayout();
}

void Canvas::LayOut() {
    if (mode == Mode::Overlay) {
        FitToScreen();
        // The size is in canvas units: 1920 pixels at a scale of 2 are 960 units.
        Area().Arrange(_screenSize / _scaleFactor);
    } else {
        // The width comes first because the preferred height depends on it.
        const float width = Area().PreferredWidth();
        Area().Arrange({width, Area().PreferredHeight(width)});
    }
}

} // namespace Orvane::Engine
