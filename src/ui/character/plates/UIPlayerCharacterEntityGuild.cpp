/*
 * Shows the guild name and icon beside a character's plate. The plate's updates and a repeating
 * refresh both lead to OnUpdateData, which requests the guild's info; the answer arrives in
 * OnSetGuildInfo, directly or through the cache's event. The two share _guildId, which decides
 * whether an answer still applies.
 */
#include "ui/character/plates/UIPlayerCharacterEntityGuild.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "network/social/GuildListEntry.h"
#include "network/social/GuildOptions.h"
#include "records/caches/GuildInfoCacheManager.h"
#include "ui/character/plates/UICharacterEntity.h"
#include "ui/social/guild/UIGuildIcon.h"

namespace Orvane {

void UIPlayerCharacterEntityGuild::Describe(TypeBuilder<UIPlayerCharacterEntityGuild>& type) {
    type.Field("formatKeyTitle", &UIPlayerCharacterEntityGuild::formatKeyTitle);
    type.Field("uiCharacterEntity", &UIPlayerCharacterEntityGuild::uiCharacterEntity);
    type.Field("textGuildName", &UIPlayerCharacterEntityGuild::textGuildName);
    type.Field("uiGuildIcon", &UIPlayerCharacterEntityGuild::uiGuildIcon);
    type.Operation("UpdateData", &UIPlayerCharacterEntityGuild::UpdateData);
}

void UIPlayerCharacterEntityGuild::OnEnable() {
    // One refresh at a time, however often the plate comes and goes; it ends with the plate.
    if (!_refresh.IsRunning())
        _refresh = Engine::Repeat(*this, 0, 5, [this] { UpdateData(); });
    if (uiCharacterEntity)
        uiCharacterEntity->onUpdateData.Add(this, [this](BaseCharacterEntity* const& entity) { OnUpdateData(entity); });
    GuildInfoCacheManager::onSetGuildInfo.Add(this, &UIPlayerCharacterEntityGuild::OnSetGuildInfo);
}

void UIPlayerCharacterEntityGuild::OnDisable() {
    if (uiCharacterEntity)
        uiCharacterEntity->onUpdateData.RemoveAll(this);
    GuildInfoCacheManager::onSetGuildInfo.RemoveAll(this);
}

// Without a plate this passes null, which clears the name and icon.
void UIPlayerCharacterEntityGuild::UpdateData() {
    OnUpdateData(uiCharacterEntity ? uiCharacterEntity->Data() : nullptr);
}

void UIPlayerCharacterEntityGuild::OnUpdateData(BaseCharacterEntity* entity) {
    // Null for a monster as well as for no entity, so both end in the clearing below.
    const auto* player = Cast<BasePlayerCharacterEntity>(entity);
    if (player && player->GuildId() > 0) {
        // Set before the request, because OnSetGuildInfo compares against it and would drop the
        // answer otherwise.
        _guildId = player->GuildId();
        GuildInfoCacheManager::LoadOrGetGuildInfoFromCache(_guildId, [self = Ref(this)](const GuildListEntry& guild) {
            if (self)
                self->OnSetGuildInfo(guild);
        });
        return;
    }
    // Zero also turns away answers that are still on their way, which would bring the old name
    // back.
    _guildId = 0;
    ShowText(textGuildName, false, "");
    ShowIcon(0);
}

void UIPlayerCharacterEntityGuild::OnSetGuildInfo(const GuildListEntry& guild) {
    // The event reports any guild, and answers can be late: if the plate has gone from guild 7 to
    // 9, the info for 7 is ignored.
    if (_guildId == 0 || _guildId != guild.id)
        return;
    // Empty options mean the defaults and are not parsed as JSON.
    const GuildOptions options = guild.options.empty() ? GuildOptions{} : GuildOptions::FromJson(guild.options);
    // Escaped so that markup within a guild's name is shown as text and doesn't style the label.
    ShowText(textGuildName, true, formatKeyTitle.Format(Engine::EscapeMarkup(guild.guildName)));
    ShowIcon(options.iconDataId);
}

void UIPlayerCharacterEntityGuild::ShowIcon(int32_t dataId) {
    if (uiGuildIcon)
        uiGuildIcon->SetDataByDataId(dataId);
}

} // namespace Orvane
