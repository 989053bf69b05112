#pragma once

#include "core/audio/AudioComponent.h"
#include "core/audio/FollowedSource.h"

namespace Orvane {

/// Keeps its object's sound source at the volume of its setting, and otherwise leaves it to play as it will.
class AudioSourceSetterWithoutControls : public AudioComponent {
protected:
    void OnCreate() override { _followed.Attach(Owner()); }
    void Update() override { _followed.Follow(VolumeLevel()); }

private:
    FollowedSource _followed;
};

} // namespace Orvane
