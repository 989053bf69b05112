#pragma once

#include "core/presentation/IClientStartup.h"
#include "ui/shell/PersistentSingleton.h"

namespace Orvane {

/// Lends the game instance what only a client has: an event system, and a loading screen for its home scene.
class ClientStartup : public PersistentSingleton<ClientStartup>, public IClientStartup {
public:
    static void Describe(TypeBuilder<ClientStartup>& type);

    void OnGameInstanceCreated(GameInstance& gameInstance) override;
    Task<> LoadScene(std::string sceneName) override;

protected:
    void OnCreate() override;
};

} // namespace Orvane
