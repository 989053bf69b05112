/*
 * Copies each named template into the world, then supplies only what the world still lacks for
 * looking at them. Drawable templates are moved into a row whose bounds grow with each one, and
 * the camera is made last of all from those bounds, so it can take in the whole row.
 */
#include "apps/orvane/Preview.h"

#include "core/Vocabulary.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Light.h"
#include "engine/widgets/drawing/Canvas.h"
#include "engine/widgets/drawing/CanvasScaler.h"
#include "engine/widgets/events/EventSystem.h"
#include "engine/widgets/events/InputModule.h"

namespace Orvane {

namespace {

SceneObject* CreateCanvas() {
    SceneObject* canvas = World::Create("PreviewCanvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    return canvas;
}

/// The templates that are not layouts stand in a row, so that several can be compared.
void LineUp(SceneObject& object, std::optional<Bounds>& row) {
    std::optional<Bounds> bounds;
    for (const Engine::Drawable* drawable : object.FindAllInChildren<Engine::Drawable>()) {
        bounds = bounds.value_or(drawable->WorldBounds());
        bounds->Encapsulate(drawable->WorldBounds());
    }
    // An object with nothing to draw leaves the row as it was, and the first one with bounds
    // starts the row where it stands.
    if (!bounds || !row) {
        row = row ? row : bounds;
        return;
    }
    // Puts the object's right edge a fifth of its width left of the row. With the row starting at
    // x = -1 and an object from -1 to 1, the shift is 1 + 1 + 0.4 = 2.4, and the object ends up
    // from -3.4 to -1.4.
    const Vector3 shift = Math::LEFT * (bounds->Max().x - row->Min().x + bounds->size.x * 0.2f);
    object.SetPosition(object.Position() + shift);
    row->Encapsulate(Bounds{bounds->center + shift, bounds->size});
}

void CreateCamera(const Bounds& subject) {
    auto* camera = World::Create("PreviewCamera")->AddComponent<Engine::Camera>();
    camera->fieldOfView = 35;
    camera->background = Engine::Camera::Background::Color;
    camera->backgroundColor = {0.33f, 0.40f, 0.42f};
    // Width is divided by the aspect to compare with height: 4 wide at an aspect of 2 counts as 2.
    // The floor of 0.5 keeps the camera at a distance from a tiny or empty subject.
    const float extent = std::max({subject.size.x / camera->Aspect(), subject.size.y, subject.size.z * 0.6f, 0.5f});
    // The turn comes first, as the position is found by backing away along Forward.
    camera->Owner().SetEulerAngles({20, 200, 0});
    camera->Owner().SetPosition(subject.center - camera->Owner().Forward() * (extent * 2.1f + subject.Extents().z));
}

} // namespace

void ShowTemplates(std::span<const std::string> names) {
    std::optional<Bounds> row;
    for (const std::string& name : names) {
        const SceneObject& original = *Assets::Load<SceneObject>(name);
        const bool needsCanvas = original.GetComponent<Engine::Widget>() || original.GetComponent<Engine::UiRect>();
        // A layout that brings its own canvas is not put under a second one.
        SceneObject* copy =
            Instantiate(original, needsCanvas && !original.GetComponent<Engine::Canvas>() ? CreateCanvas() : nullptr);
        copy->SetActive(true);
        LineUp(*copy, row);
    }

    if (!World::Find<Engine::EventSystem>()) {
        SceneObject* events = World::Create("PreviewEvents");
        events->AddComponent<Engine::EventSystem>();
        events->AddComponent<Engine::InputModule>();
    }
    if (!Engine::Camera::Main())
        CreateCamera(row.value_or(Bounds()));
    if (Engine::Light::All().empty())
        World::Create("PreviewSun")->AddComponent<Engine::Light>()->Owner().SetEulerAngles({45, 150, 0});
}

} // namespace Orvane
