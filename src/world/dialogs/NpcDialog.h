#pragma once

#include "gamedata/Storage.h"
#include "gamedata/maps/WarpPortalType.h"
#include "gamedata/upgrades/ItemCraft.h"
#include "world/dialogs/BaseNpcDialog.h"
#include "world/dialogs/NpcDialogConfirmRequirement.h"
#include "world/dialogs/NpcDialogMenu.h"
#include "world/dialogs/NpcSellItem.h"

namespace Orvane {

enum class NpcDialogType : uint8_t {
    Normal,
    Quest,
    Shop,
    CraftItem,
    SaveRespawnPoint,
    Warp,
    RefineItem,
    PlayerStorage,
    GuildStorage,
    DismantleItem,
    RepairItem,
};

/// A dialog that offers menus or does one thing, by its type. Only the fields of that type are read.
/// A follow-up that is not set ends the conversation.
class NpcDialog : public BaseNpcDialog {
public:
    static constexpr uint8_t QUEST_ACCEPT_MENU_INDEX = 0;
    static constexpr uint8_t QUEST_DECLINE_MENU_INDEX = 1;
    static constexpr uint8_t QUEST_ABANDON_MENU_INDEX = 2;
    static constexpr uint8_t QUEST_COMPLETE_MENU_INDEX = 3;
    static constexpr uint8_t CONFIRM_MENU_INDEX = 0;
    static constexpr uint8_t CANCEL_MENU_INDEX = 1;

    NpcDialogType type = NpcDialogType::Normal;
    std::vector<NpcDialogMenu> menus;
    /// For SaveRespawnPoint and Warp.
    NpcDialogConfirmRequirement confirmRequirement;

    Quest* quest = nullptr;
    BaseNpcDialog* questAcceptedDialog = nullptr;
    BaseNpcDialog* questDeclinedDialog = nullptr;
    BaseNpcDialog* questAbandonedDialog = nullptr;
    BaseNpcDialog* questCompletedDialog = nullptr;

    std::vector<NpcSellItem> sellItems;

    ItemCraft itemCraft;
    BaseNpcDialog* craftDoneDialog = nullptr;
    BaseNpcDialog* craftItemWillOverwhelmingDialog = nullptr;
    BaseNpcDialog* craftNotMeetRequirementsDialog = nullptr;
    BaseNpcDialog* craftCancelDialog = nullptr;

    BaseMapInfo* saveRespawnMap = nullptr;
    Vector3 saveRespawnPosition;
    BaseNpcDialog* saveRespawnConfirmDialog = nullptr;
    BaseNpcDialog* saveRespawnCancelDialog = nullptr;

    WarpPortalType warpPortalType = WarpPortalType::Default;
    BaseMapInfo* warpMap = nullptr;
    Vector3 warpPosition;
    bool warpOverrideRotation = false;
    Vector3 warpRotation;
    BaseNpcDialog* warpCancelDialog = nullptr;

    BaseNpcDialog* refineItemCancelDialog = nullptr;
    BaseNpcDialog* dismantleItemCancelDialog = nullptr;
    BaseNpcDialog* storageCancelDialog = nullptr;
    BaseNpcDialog* repairItemCancelDialog = nullptr;

    static void Describe(TypeBuilder<NpcDialog>& builder);

    void PrepareRelatesData() override;
    Task<bool> IsPassMenuCondition(Ref<IPlayerCharacterData> character) override;
    Task<> RenderUI(Ref<INpcDialogView> uiNpcDialog) override;
    void UnrenderUI(INpcDialogView& uiNpcDialog) override;
    /// False, with a warning, when the field that its type depends on is not set.
    bool ValidateDialog(BasePlayerCharacterEntity& characterEntity) override;
    Task<> GoToNextDialog(Ref<BasePlayerCharacterEntity> characterEntity, uint8_t menuIndex) override;
    void SetDialogByPort(std::string_view port, BaseNpcDialog* target) override;
    bool IsShop() const override { return type == NpcDialogType::Shop; }

    /// Takes the confirm requirement whole, or takes nothing and says what is lacking.
    bool PassConfirmConditions(IPlayerCharacterData& character, UITextKeys& gameMessage) const;
    /// Where CANCEL_MENU_INDEX leads, for the types that ask for a confirmation.
    BaseNpcDialog* CancelDialog() const;

private:
    // These fill their part of the screen, and return the indexes of the buttons to show.
    std::vector<uint8_t> RenderFixedParts(INpcDialogView& view) const;
    std::vector<uint8_t> RenderQuest(INpcDialogView& view) const;

    // These return the next dialog.
    Task<BaseNpcDialog*> ChooseMenu(Ref<BasePlayerCharacterEntity> character, uint8_t menuIndex);
    BaseNpcDialog* ChooseQuestMenu(BasePlayerCharacterEntity& character, uint8_t menuIndex) const;
    BaseNpcDialog* Confirm(BasePlayerCharacterEntity& character) const;
    BaseNpcDialog* Craft(BasePlayerCharacterEntity& character) const;

    bool Charge(BasePlayerCharacterEntity& character) const;
    static void OpenStorage(BasePlayerCharacterEntity& character, StorageType storageType);
};

} // namespace Orvane
