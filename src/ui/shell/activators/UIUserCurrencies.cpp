/*
 * Rewrites three currency labels on every update from the playing character's data, so they follow
 * a change without being told of it.
 */
#include "ui/shell/activators/UIUserCurrencies.h"

#include "gamedata/GameInstance.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane {

void UIUserCurrencies::Describe(TypeBuilder<UIUserCurrencies>& type) {
    type.Base<UIBase>();
    type.Field("formatKeyUserGold", &UIUserCurrencies::formatKeyUserGold);
    type.Field("formatKeyTotalGold", &UIUserCurrencies::formatKeyTotalGold);
    type.Field("formatKeyUserCash", &UIUserCurrencies::formatKeyUserCash);
    type.Field("uiTextUserGold", &UIUserCurrencies::uiTextUserGold);
    type.Field("uiTextTotalGold", &UIUserCurrencies::uiTextTotalGold);
    type.Field("uiTextUserCash", &UIUserCurrencies::uiTextUserCash);
}

void UIUserCurrencies::Update() {
    const auto show = [](TextWrapper* label, const UILocaleKeySetting& format, int64_t amount) {
        // A label left unset is skipped.
        if (label)
            label->SetText(format.Format(Text::Number(amount, "N0")));
    };
    const IPlayerCharacterData* player = GameInstance::PlayingCharacter();
    // Amounts fall back to 0 while there is no playing character. The account's gold also goes
    // into the total: 500 there and 200 on the character show as 500 and 700.
    const int64_t userGold = player ? player->UserGold() : 0;
    show(uiTextUserGold, formatKeyUserGold, userGold);
    show(uiTextTotalGold, formatKeyTotalGold, userGold + (player ? player->Gold() : 0));
    show(uiTextUserCash, formatKeyUserCash, player ? player->UserCash() : 0);
}

} // namespace Orvane
