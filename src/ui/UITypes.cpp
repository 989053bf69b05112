/*
 * Registers the UI types by calling the registration function of each group, the engine's input
 * and widget types first, and resets the shell, social and control parts. The other registered
 * groups have no reset call here.
 */
#include "ui/UITypes.h"

#include "control/ControlTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/widgets/WidgetTypes.h"
#include "ui/character/RosterAndItemTypes.h"
#include "ui/character/sheet/CharacterScreenTypes.h"
#include "ui/helpers/UiHelperTypes.h"
#include "ui/shell/ShellTypes.h"
#include "ui/social/SocialTypes.h"
#include "ui/social/npc/NpcScreenTypes.h"

namespace Orvane {

void RegisterUITypes() {
    Engine::RegisterInputTypes();
    Engine::RegisterWidgetTypes();
    RegisterUiHelperTypes();
    RegisterShellTypes();
    RegisterCharacterScreenTypes();
    RegisterControlTypes();
    RegisterRosterAndItemTypes();
    RegisterNpcScreenTypes();
    RegisterSocialTypes();
}

void ResetUI() {
    ResetShell();
    ResetSocial();
    ResetControl();
}

} // namespace Orvane
