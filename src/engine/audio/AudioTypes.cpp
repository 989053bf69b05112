/*
 * Registers the audio components with the type system and ties .wav files to an importer that
 * fills an AudioClip.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Assets.h"

namespace Orvane::Engine {

namespace {

void ImportWave(AssetImport& file) {
    try {
        file.Add<AudioClip>().SetWave(file.Bytes());
    } catch (const std::invalid_argument& fault) {
        // Only a std::invalid_argument becomes an import failure; other exceptions pass through.
        file.Fail(fault.what());
    }
}

} // namespace

void RegisterAudioTypes() {
    Types::Register<AudioSource, AudioListener>();
    Assets::RegisterImporter(".wav", ImportWave);
}

} // namespace Orvane::Engine
