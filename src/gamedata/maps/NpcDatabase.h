#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

/// An NPC that the server puts on a map, and what it says.
struct Npc {
    NpcEntity* entityPrefab = nullptr;
    Vector3 position;
    Vector3 rotation;
    std::string title;
    BaseNpcDialog* startDialog = nullptr;
    NpcDialogGraph* graph = nullptr;

    static void Describe(TypeBuilder<Npc>& type);
};

/// The NPCs of one map.
struct Npcs {
    BaseMapInfo* mapInfo = nullptr;
    std::vector<Npc> npcs;

    static void Describe(TypeBuilder<Npcs>& type);
};

/// The NPCs of every map.
class NpcDatabase : public Asset {
public:
    std::vector<Npcs> maps;

    static void Describe(TypeBuilder<NpcDatabase>& type);
};

} // namespace Orvane
