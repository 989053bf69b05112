#pragma once

#include "core/Vocabulary.h"
#include "engine/animation/Animator.h"

namespace Orvane {

/// Gives a state-machine model a set of clips of its own. A model that names no animator gets the first at or below
/// it, and one that names no machine runs the animator's.
inline std::shared_ptr<Engine::ClipOverrides> MakeController(const Component& model, Ref<Engine::Animator>& animator,
                                                             const Engine::StateMachine* machine) {
    if (!animator)
        animator = model.FindInChildren<Engine::Animator>(Inactive::Include);
    return std::make_shared<Engine::ClipOverrides>(!machine && animator ? animator->stateMachine : machine);
}

} // namespace Orvane
