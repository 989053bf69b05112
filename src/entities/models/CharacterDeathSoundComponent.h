#pragma once

#include "entities/models/CharacterSoundComponent.h"

namespace Orvane {

using DeathSoundData = RandomSoundData;

/// Plays a sound each time that its character dies.
class CharacterDeathSoundComponent : public CharacterSoundComponent {
public:
    DeathSoundData soundData;

    static void Describe(TypeBuilder<CharacterDeathSoundComponent>& type);

    void EntityStart() override { StartSource("_DeathAudioSource"); }
    void EntityUpdate() override;
    void PlaySound() override { PlayOnce(soundData, 1); }

private:
    bool _dirtyIsDead = false;
};

} // namespace Orvane
