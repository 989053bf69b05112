/*
 * Keeps a shared list of enabled listeners, appended to on enabling and erased from on disabling,
 * whose last entry Ears reads.
 */
#include "engine/audio/AudioListener.h"

#include "engine/graphics/Camera.h"

namespace Orvane::Engine {

namespace {

std::vector<AudioListener*> enabledListeners;

} // namespace

SceneObject* AudioListener::Ears() {
    if (!enabledListeners.empty())
        return &enabledListeners.back()->Owner();
    const Camera* camera = Camera::Main();
    return camera ? &camera->Owner() : nullptr;
}

void AudioListener::OnEnable() {
    enabledListeners.push_back(this);
}

// Erases from any position, so disabling the newest makes the one enabled before it current again.
void AudioListener::OnDisable() {
    std::erase(enabledListeners, this);
}

} // namespace Orvane::Engine
