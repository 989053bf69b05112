#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

/// The dialogs of one NPC. The first node starts the conversation.
///
/// A dialog's id is the graph's name and its own position, "smith 3", so server and client need the same order.
class NpcDialogGraph : public Asset {
public:
    std::vector<Asset*> nodes;

    static void Describe(TypeBuilder<NpcDialogGraph>& type);

    /// Names the dialogs and returns them in order, with null for a node that is none.
    std::vector<BaseNpcDialog*> GetDialogs();

protected:
    /// A quest may register one of the dialogs before any NPC does, so they need their names from the start.
    void OnLoaded() override { GetDialogs(); }
};

} // namespace Orvane
