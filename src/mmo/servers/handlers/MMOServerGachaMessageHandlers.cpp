#include "mmo/servers/handlers/MMOServerGachaMessageHandlers.h"

#include "gamedata/GameInstance.h"
#include "host/requests/LanRpgServerGachaMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerCashShopMessageHandlers.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane::MMO {

Task<> MMOServerGachaMessageHandlers::HandleRequestGachaInfo(RequestContext requestHandler, EmptyMessage request,
                                                             RequestResult<ResponseGachaInfoMessage> result) {
    return ServeStored(
        requestHandler, result, [](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseGachaInfoMessage>> {
            const auto cash = co_await Database().GetCashAsync({.UserId = character->UserId()});
            if (!cash.IsDone()) {
                co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
            }
            if (character) {
                character->SetUserCash(cash.Response.Cash);
            }
            co_return ResponseGachaInfoMessage{.cash = cash.Response.Cash, .gachaIds = DataIdsOf(GameInstance::Gachas)};
        });
}

Task<> MMOServerGachaMessageHandlers::HandleRequestOpenGacha(RequestContext requestHandler,
                                                             RequestOpenGachaMessage request,
                                                             RequestResult<ResponseOpenGachaMessage> result) {
    return ServeStored(requestHandler, result,
                       [request](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseOpenGachaMessage>> {
                           GachaOpening opening;
                           if (const UITextKeys refusal = CheckGachaOpening(*character, request, opening);
                               refusal != UITextKeys::NONE) {
                               co_return refusal;
                           }
                           const std::string userId = character->UserId();
                           const CashTaken taken = co_await TakeUserCash(userId, character->UserCash(), opening.price);
                           if (!taken.cash) {
                               co_return taken.refusal;
                           }
                           const std::optional<int32_t> cash = taken.cash;
                           if (!character) {
                               (void)co_await Database().ChangeCashAsync(
                                   {.UserId = userId, .ChangeAmount = opening.price, .OpId = OperationId::Make()});
                               co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
                           }
                           character->SetUserCash(*cash);
                           const ResponseOpenGachaMessage response =
                               GrantGachaPrizes(*character, request.dataId, opening);
                           (void)co_await SaveCharacter(*character);
                           co_return response;
                       });
}

} // namespace Orvane::MMO
