#include "ui/UITypes.h"

#include "control/ControlTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/widgets/WidgetTypes.h"
#include "ui/character/RosterAndItemTypes.h"
#include "ui/helpers/UiHelperTypes.h"
#include "ui/shell/ShellTypes.h"
#include "ui/social/SocialTypes.h"

namespace Orvane {

void RegisterUITypes() {
    Engine::RegisterInputTypes();
    Engine::RegisterWidgetTypes();
    RegisterUiHelperTypes();
    RegisterShellTypes();
    RegisterControlTypes();
    RegisterRosterAndItemTypes();
    RegisterSocialTypes();
}

void ResetUI() {
    ResetShell();
    ResetSocial();
    ResetControl();
}

} // namespace Orvane
