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
    return ServeStored(
        requestHandler, result,
        [request](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseOpenGachaMessage>> {
            if (!co_await TradeSettled(character)) {
                co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
            }
            GachaOpening opening;
            if (const UITextKeys refusal = CheckGachaOpening(*character, request, opening);
                refusal != UITextKeys::NONE) {
                co_return refusal;
            }
            const std::string userId = character->UserId();
            // The prizes are drawn again at the write's turn, on the character as it then is, so that they fit the
            // bag that they go to: the stored character and the live one get the same.
            auto response = std::make_shared<std::optional<ResponseOpenGachaMessage>>();
            const UITextKeys refusal = co_await PayWithCash(
                SessionOf(*character), fmt::format("open gacha {} for user \"{}\"", request.dataId, userId), userId,
                [request, response](IPlayerCharacterData& receiver) -> std::variant<int32_t, UITextKeys> {
                    GachaOpening again;
                    if (const UITextKeys refusal = CheckGachaOpening(receiver, request, again);
                        refusal != UITextKeys::NONE) {
                        return refusal;
                    }
                    *response = GrantGachaPrizes(receiver, request.dataId, again);
                    return again.price;
                });
            if (refusal != UITextKeys::NONE) {
                co_return refusal;
            }
            if (!*response) {
                co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
            }
            co_return **response;
        });
}

} // namespace Orvane::MMO
