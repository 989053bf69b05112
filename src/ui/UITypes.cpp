#include "ui/UITypes.h"

#include "control/ControlTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/widgets/WidgetTypes.h"
#include "ui/character/RosterAndItemTypes.h"
#include "ui/helpers/UiHelperTypes.h"
#include "ui/shell/ShellTypes.h"

namespace Orvane {

void RegisterUITypes() {
    Engine::RegisterInputTypes();
    Engine::RegisterWidgetTypes();
    RegisterUiHelperTypes();
    RegisterShellTypes();
    RegisterControlTypes();
    RegisterRosterAndItemTypes();
}

void ResetUI() {
    ResetShell();
    ResetControl();
}

} // namespace Orvane
