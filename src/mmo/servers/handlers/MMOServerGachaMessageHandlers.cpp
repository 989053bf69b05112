/*
 * Answers the two gacha requests of a player. The info request reads the account's cash from the
 * database and refreshes the live character with it on the way. The open request checks the
 * request and fills in the opening, price and prizes, then hands PayWithCash a callback that
 * grants those prizes to the record it is given and returns the price. The response made in the
 * callback reaches the handler through a shared optional.
 */
#include "mmo/servers/handlers/MMOServerGachaMessageHandlers.h"

#include "gamedata/GameInstance.h"
#include "host/requests/LanRpgServerGachaMessageHandlers.h"
#include "mmo/servers/handlers/MMOServerCashShopMessageHandlers.h"
#include "records/IPlayerCharacterData.h"
#include "records/rules/ItemStacks.h"

namespace Orvane::MMO {

Task<> MMOServerGachaMessageHandlers::HandleRequestGachaInfo(RequestContext requestHandler, EmptyMessage request,
                                                             RequestResult<ResponseGachaInfoMessage> result) {
    return ServeStored(
        requestHandler, result, [](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseGachaInfoMessage>> {
            const auto cash = co_await Database().GetCashAsync({.UserId = character->UserId()});
            if (!cash.IsDone()) {
                co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
            }
            // The character may have left during the read; the answer is built from the stored
            // cash either way.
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
            // The prizes drawn here are the ones given: at the write's turn the bag as it then is must still hold
            // them, or nothing is paid; the stored character and the live one get the same.
            auto response = std::make_shared<std::optional<ResponseOpenGachaMessage>>();
            const UITextKeys refusal = co_await PayWithCash(
                SessionOf(*character), fmt::format("open gacha {} for user \"{}\"", request.dataId, userId), userId,
                [request, opening, response](IPlayerCharacterData& receiver) -> std::variant<int32_t, UITextKeys> {
                    // Tested before the grant, so a receiver whose bag cannot hold the prizes gets
                    // none of them and no price is returned.
                    if (IncreasingItemsWillOverwhelming(receiver, opening.prizes)) {
                        return UITextKeys::UI_ERROR_WILL_OVERWHELMING;
                    }
                    *response = GrantGachaPrizes(receiver, request.dataId, opening);
                    return opening.price;
                });
            if (refusal != UITextKeys::NONE) {
                co_return refusal;
            }
            // A payment without a refusal but with an empty optional means that the callback never
            // reached its grant, so there are no prizes to report.
            if (!*response) {
                co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
            }
            co_return **response;
        });
}

} // namespace Orvane::MMO
