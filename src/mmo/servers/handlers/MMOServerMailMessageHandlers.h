#pragma once

#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "network/handlers/IServerMailHandlers.h"
#include "network/handlers/IServerMailMessageHandlers.h"

#include <optional>

namespace Orvane::MMO {

/// The players' mail boxes, kept by the database service. What a mail holds is given only after the service has
/// marked it claimed, so a mail claimed twice pays once.
class MMOServerMailMessageHandlers : public MMOServerRequestHandlers, public IServerMailMessageHandlers {
public:
    ORVANE_MAIL_REQUESTS(ORVANE_OVERRIDE_HANDLER)

private:
    Task<UITextKeys> ClaimMailItems(std::string mailId, Ref<IPlayerCharacterData> playerCharacter);
    /// The same, telling through `holdsNothing` a mail that has nothing to claim, which a claim of them all passes by.
    Task<UITextKeys> ClaimMailItems(std::string mailId, Ref<IPlayerCharacterData> playerCharacter, bool* holdsNothing);
    Task<UITextKeys> DeleteMail(std::string mailId, std::string userId);
};

/// Sends the server's own mails, such as the rewards of events.
class MMOServerMailHandlers : public Component, public IServerMailHandlers {
public:
    Task<bool> SendMail(Mail mail) override;
};

} // namespace Orvane::MMO
