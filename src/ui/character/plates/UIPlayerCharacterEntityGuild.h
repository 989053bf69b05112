#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

class BaseCharacterEntity;
class UICharacterEntity;
class UIGuildIcon;
struct GuildListEntry;

/// Adds the name and the icon of a player's guild to a plate.
class UIPlayerCharacterEntityGuild : public Component {
public:
    UILocaleKeySetting formatKeyTitle = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<UICharacterEntity> uiCharacterEntity;
    Ref<TextWrapper> textGuildName;
    Ref<UIGuildIcon> uiGuildIcon;

    static void Describe(TypeBuilder<UIPlayerCharacterEntityGuild>& type);

    void UpdateData();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdateData(BaseCharacterEntity* entity);
    void OnSetGuildInfo(const GuildListEntry& guild);
    void ShowIcon(int32_t dataId);

    /// 0 while it shows none.
    int32_t _guildId = 0;
    Task<> _refresh;
};

} // namespace Orvane
