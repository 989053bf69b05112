/*
 * Registers the five fields of a guild role under text names, each typed out apart from its
 * member, so renaming a member leaves its registered name as it was.
 */
#include "gamedata/settings/GuildRoleData.h"

namespace Orvane {

void GuildRoleData::Describe(TypeBuilder<GuildRoleData>& type) {
    type.Field("roleName", &GuildRoleData::roleName);
    type.Field("canInvite", &GuildRoleData::canInvite);
    type.Field("canKick", &GuildRoleData::canKick);
    type.Field("canUseStorage", &GuildRoleData::canUseStorage);
    type.Field("shareExpPercentage", &GuildRoleData::shareExpPercentage);
}

} // namespace Orvane
