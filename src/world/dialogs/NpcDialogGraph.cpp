/*
 * Gives each dialog in a graph an id from the graph's name and its position.
 */
#include "world/dialogs/NpcDialogGraph.h"

#include "world/dialogs/BaseNpcDialog.h"

namespace Orvane {

void NpcDialogGraph::Describe(TypeBuilder<NpcDialogGraph>& type) {
    type.Field("nodes", &NpcDialogGraph::nodes);
}

std::vector<BaseNpcDialog*> NpcDialogGraph::GetDialogs() {
    std::vector<BaseNpcDialog*> dialogs;
    for (Asset* node : nodes) {
        BaseNpcDialog* dialog = Cast<BaseNpcDialog>(node);
        if (dialog)
            dialog->_nodeName = fmt::format("{} {}", Name(), dialogs.size());
        // A null is added too and uses up a position: after a non-dialog at 0, the next dialog is
        // "smith 1".
        dialogs.push_back(dialog);
    }
    return dialogs;
}

} // namespace Orvane
