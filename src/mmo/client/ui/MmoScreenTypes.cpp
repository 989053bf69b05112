#include "engine/scene/TypeInfo.h"
#include "mmo/client/ui/UIMmoCharacterScreens.h"
#include "mmo/client/ui/UIMmoScreens.h"
#include "mmo/guildwar/GuildWarTypes.h"
#include "mmo/servers/map/MapNetworkManager.h"

namespace Orvane::MMO {

void RegisterMmoScreenTypes() {
    // The connections that the screens' layouts hold.
    Engine::Types::Register<CentralNetworkManager, MapNetworkManager, MMOClientInstance, MmoNetworkSetting>();
    // The online connection keeps the guild war's status, as the LAN one does.
    RegisterGuildWarTypes();
    Engine::Types::Register<UIMmoServerEntry, UIMmoServerEntrySelectionManager, UIMmoServerList, UIMmoSceneHome,
                            UIMmoLogin, UIMmoRegister, UIMmoCentralAckLoading, UIMmoCharacterList,
                            UIMmoCharacterCreate>();
}

} // namespace Orvane::MMO
