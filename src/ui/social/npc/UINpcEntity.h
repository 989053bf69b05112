#pragma once

#include "ui/shell/plates/UIBaseGameEntity.h"
#include "world/npc/NpcEntity.h"

namespace Orvane {

/// The name plate over an NPC.
class UINpcEntity : public UIBaseGameEntityOf<NpcEntity> {};

} // namespace Orvane
