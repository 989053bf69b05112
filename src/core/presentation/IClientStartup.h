#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class GameInstance;

/// A client's share in the start of the game.
class IClientStartup {
public:
    /// Null in a program without a client. It must be set before the game instance is created.
    static inline Ref<IClientStartup> Current;

    virtual ~IClientStartup() = default;

    /// The moment to put the keeper of the UI's event system on its object, and to tell the input layer which device
    /// an editor pretends to be.
    virtual void OnGameInstanceCreated(GameInstance& gameInstance) = 0;
    /// Behind the loading screen, if there is one.
    virtual Task<> LoadScene(std::string sceneName) = 0;
};

} // namespace Orvane
