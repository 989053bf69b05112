/*
 * Fits the camera's viewport, centred, to the target aspect ratio in each late update.
 */
#include "control/camera/ResponsiveCamera.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"

namespace Orvane {

void ResponsiveCamera::Describe(TypeBuilder<ResponsiveCamera>& type) {
    type.Field("targetWidth", &ResponsiveCamera::targetWidth);
    type.Field("targetHeight", &ResponsiveCamera::targetHeight);
}

void ResponsiveCamera::LateUpdate() {
    const Vector2 screen = Engine::Screen::Size();
    const float scale = (screen.x / screen.y) / (targetWidth / targetHeight);
    auto* camera = GetComponent<Engine::Camera>();
    // A zero height or target size gives no normal ratio, and the viewport then stays as it was.
    if (!camera || !std::isnormal(scale))
        return;
    // A 4:3 screen against 16:9 gives 0.75: full width, 0.75 of the height, starting at 0.125.
    const Vector2 size = scale < 1 ? Vector2(1, scale) : Vector2(1 / scale, 1);
    camera->viewport = {(1 - size.x) / 2, (1 - size.y) / 2, size.x, size.y};
}

} // namespace Orvane
