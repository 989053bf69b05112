#include "ui/helpers/Overlay.h"

#include "engine/widgets/drawing/Canvas.h"

namespace Orvane {

void Overlay::OnEnable() {
    // A root object, since a canvas below another would take that one's size and order.
    _canvas = World::Create(Owner().Name() + " overlay");
    World::KeepAcrossScenes(*_canvas);
    _canvas->AddComponent<Engine::Canvas>(
        [](Engine::Canvas& canvas) { canvas.sortOrder = Engine::Canvas::TOPMOST_ORDER; });
    Build(*_canvas);
}

} // namespace Orvane
