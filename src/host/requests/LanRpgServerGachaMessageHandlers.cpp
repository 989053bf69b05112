/*
 * Opens gachas for cash in the order check, pay, grant. CheckGachaOpening settles the price and
 * draws the prizes without touching the character, the handler then takes the price, and
 * GrantGachaPrizes hands over exactly what was drawn. The GachaOpening carries both results
 * between the steps, so the draw must not be repeated in between.
 */
#include "host/requests/LanRpgServerGachaMessageHandlers.h"

#include "gamedata/GameInstance.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {

UITextKeys CheckGachaOpening(const IPlayerCharacterData& character, const RequestOpenGachaMessage& request,
                             GachaOpening& opening) {
    const Gacha* gacha = ValueOr(GameInstance::Gachas, request.dataId);
    if (!gacha) {
        return UITextKeys::UI_ERROR_INVALID_DATA;
    }
    // Any mode other than Multiple is treated as a single opening, for both the price and the
    // number of draws.
    const bool isMultiple = request.openMode == GachaOpenMode::Multiple;
    const int32_t price = isMultiple ? gacha->MultipleModeOpenPrice() : gacha->SingleModeOpenPrice();
    // Cash equal to the price is enough: 80 held pays a price of 80 and leaves 0.
    if (character.UserCash() < price) {
        return UITextKeys::UI_ERROR_NOT_ENOUGH_CASH;
    }
    // Drawn before payment because the room check needs the actual prizes, and an empty draw must
    // not cost anything.
    std::vector<RewardedItem> prizes = gacha->GetRandomedItems(isMultiple ? gacha->MultipleModeOpenCount() : 1);
    if (prizes.empty()) {
        return UITextKeys::UI_ERROR_INVALID_DATA;
    }
    if (IncreasingItemsWillOverwhelming(character, prizes)) {
        return UITextKeys::UI_ERROR_WILL_OVERWHELMING;
    }
    // Reached only when nothing was refused; until then the caller's opening stays as it was
    // passed in.
    opening = {.price = price, .prizes = std::move(prizes)};
    return UITextKeys::NONE;
}

ResponseOpenGachaMessage GrantGachaPrizes(IPlayerCharacterData& character, int32_t dataId,
                                          const GachaOpening& opening) {
    IncreaseItems(character, opening.prizes);
    FillEmptySlots(character);
    return ResponseOpenGachaMessage{.dataId = dataId, .rewardItems = opening.prizes};
}

Task<> LanRpgServerGachaMessageHandlers::HandleRequestGachaInfo(RequestContext requestHandler, EmptyMessage request,
                                                                RequestResult<ResponseGachaInfoMessage> result) {
    return Serve(requestHandler, result, [](IPlayerCharacterData& character) {
        return ResponseGachaInfoMessage{.cash = character.UserCash(), .gachaIds = DataIdsOf(GameInstance::Gachas)};
    });
}

Task<> LanRpgServerGachaMessageHandlers::HandleRequestOpenGacha(RequestContext requestHandler,
                                                                RequestOpenGachaMessage request,
                                                                RequestResult<ResponseOpenGachaMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> Answer<ResponseOpenGachaMessage> {
        GachaOpening opening;
        if (const UITextKeys refusal = CheckGachaOpening(character, request, opening); refusal != UITextKeys::NONE) {
            return refusal;
        }
        character.SetUserCash(character.UserCash() - opening.price);
        return GrantGachaPrizes(character, request.dataId, opening);
    });
}

} // namespace Orvane
