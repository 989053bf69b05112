/*
 * Registers the NPC records field by field under string names that match the members. The records
 * nest: the database lists maps, and each map entry pairs a map with its own NPCs, which point to
 * their prefab and dialogue.
 */
#include "gamedata/maps/NpcDatabase.h"

#include "gamedata/maps/BaseMapInfo.h"
#include "world/dialogs/BaseNpcDialog.h"
#include "world/dialogs/NpcDialogGraph.h"
#include "world/npc/NpcEntity.h"

namespace Orvane {

void Npc::Describe(TypeBuilder<Npc>& type) {
    type.Field("entityPrefab", &Npc::entityPrefab);
    type.Field("position", &Npc::position);
    type.Field("rotation", &Npc::rotation);
    type.Field("title", &Npc::title);
    type.Field("startDialog", &Npc::startDialog);
    type.Field("graph", &Npc::graph);
}

void Npcs::Describe(TypeBuilder<Npcs>& type) {
    type.Field("mapInfo", &Npcs::mapInfo);
    type.Field("npcs", &Npcs::npcs);
}

void NpcDatabase::Describe(TypeBuilder<NpcDatabase>& type) {
    type.Field("maps", &NpcDatabase::maps);
}

} // namespace Orvane
