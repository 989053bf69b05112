#pragma once

#include "gamedata/GameSession.h"
#include "gamedata/ItemUIVisibility.h"
#include "ui/shell/activators/BaseActivator.h"

namespace Orvane {

/// Shows its objects while one of the HUD's item dialogs is open.
template <bool (IItemUIVisibilityManager::*IS_VISIBLE)() const>
class DialogActivator : public BaseActivator {
protected:
    std::optional<bool> Condition() const override {
        const IItemUIVisibilityManager* manager = GameSession::ItemUIVisibilityManager;
        return manager ? std::optional((manager->*IS_VISIBLE)()) : std::nullopt;
    }
};

/// For the dismantle dialogs.
class DismantleItemUIActivator : public DialogActivator<&IItemUIVisibilityManager::IsDismantleItemDialogVisible> {};
/// For the socket dialog.
class EnhanceSocketItemUIActivator
    : public DialogActivator<&IItemUIVisibilityManager::IsEnhanceSocketItemDialogVisible> {};
/// For the refine dialog.
class RefineItemUIActivator : public DialogActivator<&IItemUIVisibilityManager::IsRefineItemDialogVisible> {};
/// For the repair dialog.
class RepairItemUIActivator : public DialogActivator<&IItemUIVisibilityManager::IsRepairItemDialogVisible> {};
/// For an NPC's shop.
class ShopUIActivator : public DialogActivator<&IItemUIVisibilityManager::IsShopDialogVisible> {};
/// For the storage windows.
class StorageUIActivator : public DialogActivator<&IItemUIVisibilityManager::IsStorageDialogVisible> {};

} // namespace Orvane
