#pragma once

#include "core/Vocabulary.h"
#include "gamedata/GameSession.h"

namespace Orvane {

/// A screen's subscription to some events of the playing character. It ends with the screen, or when it is stopped.
class FollowedCharacter {
public:
    /// Replaces the subscription before. Each of `events` names a member: `&BaseCharacterEntity::onSkillsOperation`.
    template <class Screen>
    void Follow(Screen* screen, void (Screen::*onChange)(), auto... events) {
        _subscriber.emplace();
        if (BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity())
            ((entity->*events).Add(&*_subscriber, [screen, onChange] { (screen->*onChange)(); }), ...);
    }

    void Stop() { _subscriber.reset(); }

private:
    std::optional<Engine::Referable> _subscriber;
};

} // namespace Orvane
