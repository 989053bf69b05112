/*
 * Registers the guild war's scene types in a single call; a further type that content is to name
 * must be added to this list and have a Describe of its own.
 */
#include "mmo/guildwar/GuildWarTypes.h"

#include "engine/scene/TypeInfo.h"
#include "mmo/guildwar/DefenderGuildNpcDialogCondition.h"
#include "mmo/guildwar/GuildWarMapInfo.h"
#include "mmo/guildwar/GuildWarMonsterCharacterEntity.h"
#include "mmo/guildwar/GuildWarNetworkManagerComponent.h"

namespace Orvane::MMO {

void RegisterGuildWarTypes() {
    Engine::Types::Register<GuildWarMapInfo, GuildWarMonsterCharacterEntity, GuildWarCastleHeart,
                            GuildWarNetworkManagerComponent, GuildWarRestClient, DefenderGuildNpcDialogCondition>();
}

} // namespace Orvane::MMO
