#pragma once

#include "network/client/ClientSender.h"
#include "network/handlers/IClientCharacterHandlers.h"

namespace Orvane {

/// Puts the character requests on the network as they are, and remembers the player characters that this client sees.
class DefaultClientCharacterHandlers : public ClientSender, public IClientCharacterHandlers {
public:
    ORVANE_CHARACTER_REQUESTS(ORVANE_DEFINE_SENDER)
    ORVANE_PROFILE_REQUESTS(ORVANE_DEFINE_SENDER)

    void SubscribePlayerCharacter(IPlayerCharacterData* playerCharacter) override;
    void UnsubscribePlayerCharacter(IPlayerCharacterData* playerCharacter) override;
    IPlayerCharacterData* TryGetSubscribedPlayerCharacterById(const std::string& characterId) const override;
    IPlayerCharacterData* TryGetSubscribedPlayerCharacterByName(const std::string& characterName) const override;
    void ClearSubscribedPlayerCharacters() override;

private:
    using Characters = std::unordered_map<std::string, Ref<IPlayerCharacterData>>;

    Characters _subscribedPlayerCharactersById;
    Characters _subscribedPlayerCharactersByName;
};

} // namespace Orvane
