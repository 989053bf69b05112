/*
 * Watches for the key on each update and saves what the screen shows as a numbered PNG;
 * StartScreenshotKey sets the component up with its folder.
 */
#include "apps/orvane/ScreenshotKey.h"

#include <fmt/format.h>

#include "core/Vocabulary.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "platform/ImageFiles.h"

namespace Orvane {

void ScreenshotKey::Describe(TypeBuilder<ScreenshotKey>&) {}

void ScreenshotKey::Update() {
    if (!Engine::Input::WasPressed(Engine::KeyCode::F12))
        return;
    const std::optional<Engine::Image> picture = Engine::Screen::Capture();
    if (!picture)
        return Log::Warning("ScreenshotKey", "This screen cannot be captured");
    // Made at the press, so no folder appears unless a picture was captured; one that exists
    // already is fine.
    std::filesystem::create_directories(folder);
    // The count lives in the component, so each run starts again at orvane-1.png.
    const std::filesystem::path file = folder / fmt::format("orvane-{}.png", ++_taken);
    Engine::Platform::SavePng(*picture, file);
    Log::Info("ScreenshotKey", "Saved {}", file.string());
}

void StartScreenshotKey(const std::filesystem::path& folder) {
    Engine::Types::Register<ScreenshotKey>();
    SceneObject* holder = World::Create("ScreenshotKey");
    World::KeepAcrossScenes(*holder);
    holder->AddComponent<ScreenshotKey>()->folder = folder;
}

} // namespace Orvane
