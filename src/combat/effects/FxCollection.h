#pragma once

#include "core/Vocabulary.h"

namespace Orvane::Engine {

class AudioSource;
class LineView;
class ParticleEmitter;

} // namespace Orvane::Engine

namespace Orvane {

class AudioSourceSetter;

/// The particles, lines and sounds of an object's tree, which start and stop together. Without graphics they do
/// neither.
class FxCollection {
public:
    explicit FxCollection(SceneObject& root);

    /// On a template: keeps its copies from playing before they are told to.
    void InitPrefab();
    void Play();
    void Stop();
    void SetLoop(bool loop);
    /// Each part loops, or not, as it first did.
    void RevertLoop();

private:
    template <class T>
    struct Part {
        Ref<T> component;
        bool defaultLoop;
    };

    template <class T>
    static std::vector<Part<T>> Collect(SceneObject& root);
    void ForEachPart(auto action);

    std::vector<Part<Engine::ParticleEmitter>> _particles;
    std::vector<Part<Engine::LineView>> _lines;
    std::vector<Part<Engine::AudioSource>> _audioSources;
    std::vector<Ref<AudioSourceSetter>> _audioSourceSetters;
};

} // namespace Orvane
