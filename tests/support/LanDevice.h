#pragma once

#include "gamedata/settings/NetworkSetting.h"
#include "host/saves/BaseGameSaveSystem.h"
#include "support/GameTest.h"

namespace Orvane::Testing {

/// One player's device in a LAN game on this machine. Put it in a Peer for every player but the test's own.
class LanDevice : public GameTest {
public:
    using StartType = LanRpgNetworkManager::GameStartType;

    /// Hosts on the port (0 takes any) or joins the host there, as the character that this device has saved, or else
    /// as a new one.
    void Start(StartType type, const std::string& name, int port) {
        const std::vector<PlayerCharacterDataPtr> saved = LanRpgNetworkManager::SaveSystem().LoadCharacters();
        manager->selectedCharacter = saved.empty() ? NewCharacter(name) : saved.front();
        manager->startType = type;
        manager->networkAddress = "127.0.0.1";
        game->GetNetworkSetting()->networkPort = port;
        ASSERT_TRUE(manager->StartGame());
    }

    /// This device's own character, or null while it plays none.
    static BasePlayerCharacterEntity* Own() { return GameInstance::PlayingCharacterEntity(); }
};

} // namespace Orvane::Testing
