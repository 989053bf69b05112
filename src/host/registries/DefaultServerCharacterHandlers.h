#pragma once

#include "host/ServerComponent.h"
#include "network/handlers/IServerCharacterHandlers.h"

namespace Orvane {

/// Remembers when each character was last online, and brings the dead back.
class DefaultServerCharacterHandlers : public ServerComponent, public IServerCharacterHandlers {
public:
    void HandleRequestOnlineCharacter(MessageContext& messageHandler) override;
    void MarkOnlineCharacter(const std::string& characterId) override;
    void ClearOnlineCharacters() override;
    void Respawn(int option, IPlayerCharacterData& playerCharacter) override;

private:
    /// In unscaled time. A mark stays when its player leaves, and ages.
    std::unordered_map<std::string, double> _onlineMarks;
};

} // namespace Orvane
