/*
 * Finds the quests that an NPC's dialogs offer by walking the dialog graph depth first.
 * FindOfferedQuests starts the walk, and FindQuestFromDialog recurses through menus and follow-up
 * dialogs, carrying the menus taken so far. Their conditions are checked when a quest dialog is
 * reached. One QuestWalk is shared by the whole recursion and collects visited dialogs and quest
 * ids.
 */
#include "world/npc/QuestSearch.h"

#include "world/dialogs/NpcDialog.h"
#include "world/quests/Quest.h"

namespace Orvane {
namespace {

using MenuPath = std::vector<const NpcDialogMenu*>;

struct QuestWalk {
    Ref<IPlayerCharacterData> character;
    OrderedSet<const NpcDialog*> foundDialogs;
    OrderedSet<int32_t> questIds;
};

// Unset follow-ups may be returned as null, since FindQuestFromDialog ignores them. Normal dialogs
// use the default case, in addition to their menus.
std::vector<BaseNpcDialog*> FollowUpsToSearch(const NpcDialog& dialog) {
    switch (dialog.type) {
    case NpcDialogType::Quest:
        return {dialog.questAcceptedDialog, dialog.questDeclinedDialog, dialog.questAbandonedDialog,
                dialog.questCompletedDialog};
    case NpcDialogType::CraftItem:
        return {dialog.craftNotMeetRequirementsDialog, dialog.craftDoneDialog, dialog.craftCancelDialog};
    case NpcDialogType::SaveRespawnPoint:
        return {dialog.saveRespawnConfirmDialog, dialog.saveRespawnCancelDialog};
    default:
        return {dialog.CancelDialog()};
    }
}

Task<bool> IsPathOpen(Ref<IPlayerCharacterData> character, const MenuPath& path) {
    std::vector<Task<bool>> checks;
    for (const NpcDialogMenu* menu : path)
        checks.push_back(menu->IsPassConditions(character));
    return AllPass(std::move(checks));
}

/// The walk belongs to the routine that awaits this one.
Task<> FindQuestFromDialog(QuestWalk& walk, BaseNpcDialog* baseDialog, MenuPath path) {
    const NpcDialog* dialog = Cast<NpcDialog>(baseDialog);
    // Marking the dialog before going deeper ends cycles: in A to B to A, the second A returns at
    // once.
    if (!dialog || !walk.foundDialogs.insert(dialog).second)
        co_return;
    if (dialog->type == NpcDialogType::Normal) {
        for (const NpcDialogMenu& menu : dialog->menus) {
            // The menu is on the path only while its own branch is searched. The callee takes the
            // path by value, so its changes do not reach this copy.
            path.push_back(&menu);
            if (!menu.isCloseMenu)
                co_await FindQuestFromDialog(walk, menu.dialog, path);
            path.pop_back();
        }
    } else if (dialog->type == NpcDialogType::Quest) {
        // A closed path also ends the search below this quest dialog, so its accepted, declined,
        // abandoned and completed dialogs are not followed.
        if (!co_await IsPathOpen(walk.character, path))
            co_return;
        if (dialog->quest)
            walk.questIds.insert(dialog->quest->DataId());
    }
    // The path is back to what it was on entry, so follow-ups are judged by the menus that led to
    // this dialog.
    for (BaseNpcDialog* followUp : FollowUpsToSearch(*dialog))
        co_await FindQuestFromDialog(walk, followUp, path);
}

} // namespace

Task<OrderedSet<int32_t>> FindOfferedQuests(Ref<IPlayerCharacterData> playerCharacter, BaseNpcDialog* startDialog) {
    QuestWalk walk{playerCharacter};
    if (playerCharacter)
        co_await FindQuestFromDialog(walk, startDialog, {});
    co_return walk.questIds;
}

} // namespace Orvane
