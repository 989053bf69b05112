#include "host/requests/LanRpgServerGachaMessageHandlers.h"

#include "gamedata/GameInstance.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {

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
        const Gacha* gacha = ValueOr(GameInstance::Gachas, request.dataId);
        if (!gacha) {
            return UITextKeys::UI_ERROR_INVALID_DATA;
        }
        const bool isMultiple = request.openMode == GachaOpenMode::Multiple;
        const int32_t price = isMultiple ? gacha->MultipleModeOpenPrice() : gacha->SingleModeOpenPrice();
        if (character.UserCash() < price) {
            return UITextKeys::UI_ERROR_NOT_ENOUGH_CASH;
        }
        const std::vector<RewardedItem> prizes =
            gacha->GetRandomedItems(isMultiple ? gacha->MultipleModeOpenCount() : 1);
        if (prizes.empty()) {
            return UITextKeys::UI_ERROR_INVALID_DATA;
        }
        if (IncreasingItemsWillOverwhelming(character, prizes)) {
            return UITextKeys::UI_ERROR_WILL_OVERWHELMING;
        }
        character.SetUserCash(character.UserCash() - price);
        IncreaseItems(character, prizes);
        FillEmptySlots(character);
        return ResponseOpenGachaMessage{.dataId = request.dataId, .rewardItems = prizes};
    });
}

} // namespace Orvane
