#pragma once

#include "engine/scene/Component.h"

namespace Orvane::Engine {

class RenderTexture;

/// A point of view, looking along its object's forward. Screen points are pixels from the bottom left of the screen,
/// or of the target texture; viewport points run from (0, 0) to (1, 1) across what the camera shows. In both, z is the
/// distance in front of the camera.
class Camera : public Component {
public:
    /// What is behind everything. `Keep` draws over the cameras before it.
    enum class Background { Sky, Color, Keep };

    bool orthographic = false;
    /// Half the height that an orthographic camera shows.
    float orthographicSize = 5;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Takes the field of view from the focal length and the sensor's width, both in millimetres, and shifts the lens.
    bool physical = false;
    float focalLength = 50;
    Vector2 sensorSize{36, 24};
    /// In widths and heights of the picture.
    Vector2 lensShift;

    /// Its share of the screen or target, from the bottom left.
    Rect viewport{0, 0, 1, 1};
    LayerMask layers = LayerMask::All();
    Background background = Background::Sky;
    Color backgroundColor{0.08f, 0.09f, 0.12f};
    /// Cameras draw in ascending order, those with a target first.
    int order = 0;
    Ref<RenderTexture> targetTexture;
    /// Prefers it as the main camera.
    bool isMain = false;

    static void Describe(TypeBuilder<Camera>& type);

    /// The enabled ones, in the order in which they draw.
    static std::vector<Camera*> All();
    /// Of the enabled cameras that draw to the screen, the first with `isMain`, or else the first. May be null.
    static Camera* Main();

    Rect PixelRect() const;
    float Aspect() const;
    Matrix4 WorldToView() const;
    /// To OpenGL's clip space.
    Matrix4 Projection() const;

    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;
    Vector2 ScreenToViewportPoint(Vector2 point) const;
    Vector2 ViewportToScreenPoint(Vector2 point) const;
    /// These start on the near plane.
    Ray ViewportPointToRay(Vector2 point) const;
    Ray ScreenPointToRay(Vector2 point) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// What it sees at a distance, in its own space.
    Rect WindowAt(float distance) const;
    bool DrawsBefore(const Camera& other) const;
};

} // namespace Orvane::Engine
