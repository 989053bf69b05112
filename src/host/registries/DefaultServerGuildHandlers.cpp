/*
 * Adds experience to the guild of a character and tells the members its new level, experience and
 * skill points.
 */
#include "host/registries/DefaultServerGuildHandlers.h"

#include "gamedata/settings/SocialSystemSetting.h"
#include "host/ServerComponent.h"
#include "host/social/ServerGuildHandlersExtensions.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"

namespace Orvane {

Task<> DefaultServerGuildHandlers::IncreaseGuildExp(Ref<IPlayerCharacterData> playerCharacter, int32_t exp) {
    co_await NextFrame();
    // Looked at only after the wait, since the character may have gone during that frame.
    if (!playerCharacter) {
        co_return;
    }
    if (const auto check = CanIncreaseGuildExp(*this, *playerCharacter, exp); check.isSuccess) {
        check.guild->IncreaseGuildExp(GuildData::SystemSetting().GuildExpTree(), exp);
        SendSetGuildLevelExpSkillPointToMembers(ServerComponent::Notices(), *check.guild);
    }
}

} // namespace Orvane
