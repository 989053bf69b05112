#include "ui/shell/HudTypes.h"

#include "ui/shell/hud/UICombatText.h"
#include "ui/shell/hud/UIGameMessageHandler.h"
#include "ui/shell/hud/UIMotion.h"
#include "ui/shell/hud/UINetworkTime.h"
#include "ui/shell/minimap/MinimapCreator.h"
#include "ui/shell/minimap/UIMinimapRenderer.h"
#include "ui/shell/plates/UIDamageableEntity.h"

namespace Orvane {

void RegisterHudTypes() {
    namespace Types = Engine::Types;
    Types::Register<UICombatText, UIMotion, UIGameMessageHandler, UINetworkTime>();
    Types::Register<UIBaseGameEntity, UIDamageableEntity, UIMinimapRenderer, MinimapCreator>();
}

} // namespace Orvane
