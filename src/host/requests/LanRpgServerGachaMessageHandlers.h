#pragma once

#include "host/requests/RequestServer.h"
#include "network/handlers/IServerGachaMessageHandlers.h"

namespace Orvane {

/// A gacha opening that the rules allow, with its prizes drawn, not yet paid for.
struct GachaOpening {
    int32_t price = 0;
    std::vector<RewardedItem> prizes;
};

/// Why the character may not open the gacha, or NONE with the opening filled in.
UITextKeys CheckGachaOpening(const IPlayerCharacterData& character, const RequestOpenGachaMessage& request,
                             GachaOpening& opening);
/// Gives the prizes; the price has been taken.
ResponseOpenGachaMessage GrantGachaPrizes(IPlayerCharacterData& character, int32_t dataId, const GachaOpening& opening);

/// Opens gacha boxes for cash.
class LanRpgServerGachaMessageHandlers : public RequestServer, public IServerGachaMessageHandlers {
public:
    ORVANE_GACHA_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane
