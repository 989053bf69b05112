/*
 * Gathers the particles, lines and sounds under an object once, on construction, and then drives
 * them as one group. Each part is stored with the loop setting it had at that moment, so SetLoop
 * can be undone by RevertLoop. Parts added to the tree later are not included.
 */
#include "combat/effects/FxCollection.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioSourceSetter.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/LineView.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/scene/Application.h"

namespace Orvane {

template <class T>
std::vector<FxCollection::Part<T>> FxCollection::Collect(SceneObject& root) {
    std::vector<Part<T>> parts;
    for (T* component : root.FindAllInChildren<T>(Inactive::Include))
        parts.push_back({component, component->loop});
    return parts;
}

// Runs the action on the three kinds of part in turn, skipping those that no longer exist. The
// action is compiled for each kind, so callers use `requires` to leave out what a kind does not
// have.
void FxCollection::ForEachPart(auto action) {
    const auto visit = [&](const auto& parts) {
        for (const auto& [component, defaultLoop] : parts) {
            if (component)
                action(*component, defaultLoop);
        }
    };
    visit(_particles);
    visit(_lines);
    visit(_audioSources);
}

FxCollection::FxCollection(SceneObject& root)
    : _particles(Collect<Engine::ParticleEmitter>(root)), _lines(Collect<Engine::LineView>(root)),
      _audioSources(Collect<Engine::AudioSource>(root)) {
    // Setters are kept apart because they have no loop setting to remember.
    for (AudioSourceSetter* setter : root.FindAllInChildren<AudioSourceSetter>(Inactive::Include))
        _audioSourceSetters.emplace_back(setter);
}

void FxCollection::InitPrefab() {
    ForEachPart([](auto& part, bool) {
        if constexpr (requires { part.playOnAwake; })
            part.playOnAwake = false;
    });
    for (AudioSourceSetter* setter : _audioSourceSetters)
        setter->playOnAwake = setter->playOnEnable = false;
}

void FxCollection::Play() {
    if (!Engine::Application::HasGraphics())
        return;
    // An earlier SetLoop(false), as when a GameEffect fades out, would otherwise still hold when
    // the pooled object plays again.
    RevertLoop();
    const AudioManager* audio = AudioManager::Singleton();
    // Without an audio manager the parts play at full volume.
    const float volume = audio ? audio->GetVolumeLevel(audio->SettingId(AudioComponentSettingType::Sfx, {})) : 1;
    ForEachPart([&](auto& part, bool) {
        if constexpr (requires { part.volume; })
            part.volume = volume;
        if constexpr (requires { part.Play(); })
            part.Play();
    });
    for (AudioSourceSetter* setter : _audioSourceSetters) {
        if (setter)
            setter->Play();
    }
}

void FxCollection::Stop() {
    if (!Engine::Application::HasGraphics())
        return;
    ForEachPart([](auto& part, bool) {
        if constexpr (requires { part.Stop(); })
            part.Stop();
    });
    for (AudioSourceSetter* setter : _audioSourceSetters) {
        if (setter)
            setter->Stop();
    }
}

void FxCollection::SetLoop(bool loop) {
    ForEachPart([&](auto& part, bool) { part.loop = loop; });
}

void FxCollection::RevertLoop() {
    ForEachPart([](auto& part, bool defaultLoop) { part.loop = defaultLoop; });
}

} // namespace Orvane
