#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Containers.h"

namespace Orvane::Engine {

class AnimationClip;
class StateMachine;

/// A shared state machine with one user's own clips, each under a key that the machine's motions name.
class ClipOverrides {
public:
    explicit ClipOverrides(const StateMachine* machine) : _machine(machine) {}

    /// May be null.
    const StateMachine* Machine() const { return _machine; }

    const AnimationClip* Find(const std::string& key) const { return ValueOr(_clips, key); }
    /// Null returns the key to the machine's own clip. A state that is playing changes at once.
    void Set(const std::string& key, const AnimationClip* clip) { _clips[key] = clip; }

private:
    const StateMachine* _machine;
    std::unordered_map<std::string, const AnimationClip*> _clips;
};

} // namespace Orvane::Engine
