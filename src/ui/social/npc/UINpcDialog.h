/*
 * Declares the NPC dialog window as both a selection entry, whose data is the dialog to draw, and
 * the INpcDialogView through which that dialog draws itself. The public fields are the parts and
 * texts a layout supplies, and the code checks the optional parts before using them. The Message
 * methods turn the button texts into the current language for FixedMenuAction. The private state
 * holds what must last between draws: the previous dialog, its running render, the followed
 * character and the lists made on demand.
 */
#pragma once

#include "core/localization/Language.h"
#include "core/localization/UILocaleKeySetting.h"
#include "core/presentation/INpcDialogView.h"
#include "ui/character/FollowedCharacter.h"
#include "ui/shell/lists/UISelectionManager.h"
#include "ui/shell/wrappers/TextWrapper.h"
#include "ui/social/npc/UINpcSellItem.h"

namespace Orvane::Engine {
class AudioSource;
}

namespace Orvane {

class BaseNpcDialog;
class UICharacterQuest;
class UIItemCraft;
class UINpcDialogConfirmRequirement;
class UINpcDialogMenu;

/// The window in which the player talks to an NPC. The gameplay screen gives it the dialog that the server names, and
/// the dialog fills it: menus, a shop, a quest or a confirmation. It sends nothing itself; its buttons do.
class UINpcDialog : public UISelectionEntry<BaseNpcDialog*>, public INpcDialogView {
public:
    // Formats the title as its single argument; formatKeyDescription does the same for the
    // description.
    UILocaleKeySetting formatKeyTitle = UIFormatKeys::UI_FORMAT_SIMPLE;
    UILocaleKeySetting formatKeyDescription = UIFormatKeys::UI_FORMAT_SIMPLE;
    Ref<TextWrapper> uiTextTitle;
    Ref<TextWrapper> uiTextDescription;
    Ref<Picture> imageIcon;
    // Plays the voice clip of the dialog. Its clip is replaced on each draw and cleared on
    // disabling, so a clip assigned in the layout does not last.
    Ref<Engine::AudioSource> voiceSource;

    // The prefab is copied for each button, the container receives the copies, and the root is the
    // area switched on or off as a whole. The root is hidden when a dialog offers no menus.
    Ref<UINpcDialogMenu> uiMenuPrefab;
    Ref<SceneObject> uiMenuContainer;
    Ref<SceneObject> uiMenuRoot;

    // The single detail window for the selected offer. It has the same type as uiSellItemPrefab
    // below, which is the pattern for the entries of the list.
    Ref<UINpcSellItem> uiSellItemDialog;
    Ref<UINpcSellItem> uiSellItemPrefab;
    Ref<SceneObject> uiSellItemContainer;
    Ref<SceneObject> uiSellItemRoot;

    // When this or uiCraftItem is not set, ShowQuest or ShowCraftItem returns false.
    Ref<UICharacterQuest> uiCharacterQuest;
    Ref<UIItemCraft> uiCraftItem;
    Ref<UINpcDialogConfirmRequirement> uiConfirmRequirement;

    // The buttons that every dialog of a kind has: a text, its translations and an icon.
    std::string messageQuestAccept = "Accept";
    std::vector<LanguageData> messageQuestAcceptTitles;
    // The icons are plain pointers that default to null, and the window does not delete them. A
    // null icon is passed on unchanged in the menu action.
    Sprite* questAcceptIcon = nullptr;
    std::string messageQuestDecline = "Decline";
    std::vector<LanguageData> messageQuestDeclineTitles;
    Sprite* questDeclineIcon = nullptr;
    std::string messageQuestAbandon = "Abandon";
    std::vector<LanguageData> messageQuestAbandonTitles;
    Sprite* questAbandonIcon = nullptr;
    // Also the text for any quest menu index that FixedMenuAction does not recognise.
    std::string messageQuestComplete = "Complete";
    std::vector<LanguageData> messageQuestCompleteTitles;
    Sprite* questCompleteIcon = nullptr;
    std::string messageCraftItemConfirm = "Craft";
    std::vector<LanguageData> messageCraftItemConfirmTitles;
    Sprite* craftConfirmIcon = nullptr;
    std::string messageCraftItemCancel = "Cancel";
    std::vector<LanguageData> messageCraftItemCancelTitles;
    Sprite* craftCancelIcon = nullptr;
    std::string messageSaveRespawnPointConfirm = "Confirm";
    std::vector<LanguageData> messageSaveRespawnPointConfirmTitles;
    Sprite* saveRespawnPointConfirmIcon = nullptr;
    std::string messageSaveRespawnPointCancel = "Cancel";
    std::vector<LanguageData> messageSaveRespawnPointCancelTitles;
    Sprite* saveRespawnPointCancelIcon = nullptr;
    std::string messageWarpConfirm = "Confirm";
    std::vector<LanguageData> messageWarpConfirmTitles;
    Sprite* warpConfirmIcon = nullptr;
    std::string messageWarpCancel = "Cancel";
    std::vector<LanguageData> messageWarpCancelTitles;
    Sprite* warpCancelIcon = nullptr;
    std::string messageRefineItemConfirm = "Refine Item";
    std::vector<LanguageData> messageRefineItemConfirmTitles;
    Sprite* refineItemConfirmIcon = nullptr;
    std::string messageRefineItemCancel = "Cancel";
    std::vector<LanguageData> messageRefineItemCancelTitles;
    Sprite* refineItemCancelIcon = nullptr;
    std::string messageDismantleItemConfirm = "Dismantle Item";
    std::vector<LanguageData> messageDismantleItemConfirmTitles;
    Sprite* dismantleItemConfirmIcon = nullptr;
    std::string messageDismantleItemCancel = "Cancel";
    std::vector<LanguageData> messageDismantleItemCancelTitles;
    Sprite* dismantleItemCancelIcon = nullptr;
    std::string messagePlayerStorageConfirm = "Open Storage";
    std::vector<LanguageData> messagePlayerStorageConfirmTitles;
    Sprite* playerStorageConfirmIcon = nullptr;
    std::string messagePlayerStorageCancel = "Cancel";
    std::vector<LanguageData> messagePlayerStorageCancelTitles;
    Sprite* playerStorageCancelIcon = nullptr;
    std::string messageGuildStorageConfirm = "Open Storage";
    std::vector<LanguageData> messageGuildStorageConfirmTitles;
    Sprite* guildStorageConfirmIcon = nullptr;
    std::string messageGuildStorageCancel = "Cancel";
    std::vector<LanguageData> messageGuildStorageCancelTitles;
    Sprite* guildStorageCancelIcon = nullptr;
    std::string messageRepairItemConfirm = "Repair Item";
    std::vector<LanguageData> messageRepairItemConfirmTitles;
    Sprite* repairItemConfirmIcon = nullptr;
    std::string messageRepairItemCancel = "Cancel";
    std::vector<LanguageData> messageRepairItemCancelTitles;
    Sprite* repairItemCancelIcon = nullptr;

    // One for each kind of dialog, raised as it is drawn, for the layout to switch its decorations.
    Event<> onSwitchToNormalDialog;
    Event<> onSwitchToQuestDialog;
    // Raised for NpcDialogType::Shop.
    Event<> onSwitchToSellItemDialog;
    Event<> onSwitchToCraftItemDialog;
    Event<> onSwitchToSaveRespawnPointDialog;
    Event<> onSwitchToWarpDialog;
    Event<> onSwitchToRefineItemDialog;
    Event<> onSwitchToDismantleItemDialog;
    Event<> onSwitchToPlayerStorageDialog;
    Event<> onSwitchToGuildStorageDialog;
    Event<> onSwitchToRepairItemDialog;

    static void Describe(TypeBuilder<UINpcDialog>& type);

    // In the current language.
    std::string MessageQuestAccept() const { return Language::GetText(messageQuestAcceptTitles, messageQuestAccept); }
    // Looked up on every call and returned as a new string, so a redraw after a language change
    // picks up the new text.
    std::string MessageQuestDecline() const {
        return Language::GetText(messageQuestDeclineTitles, messageQuestDecline);
    }
    std::string MessageQuestAbandon() const {
        return Language::GetText(messageQuestAbandonTitles, messageQuestAbandon);
    }
    std::string MessageQuestComplete() const {
        return Language::GetText(messageQuestCompleteTitles, messageQuestComplete);
    }
    std::string MessageCraftItemConfirm() const {
        return Language::GetText(messageCraftItemConfirmTitles, messageCraftItemConfirm);
    }
    std::string MessageCraftItemCancel() const {
        return Language::GetText(messageCraftItemCancelTitles, messageCraftItemCancel);
    }
    std::string MessageSaveRespawnPointConfirm() const {
        return Language::GetText(messageSaveRespawnPointConfirmTitles, messageSaveRespawnPointConfirm);
    }
    std::string MessageSaveRespawnPointCancel() const {
        return Language::GetText(messageSaveRespawnPointCancelTitles, messageSaveRespawnPointCancel);
    }
    std::string MessageWarpConfirm() const { return Language::GetText(messageWarpConfirmTitles, messageWarpConfirm); }
    std::string MessageWarpCancel() const { return Language::GetText(messageWarpCancelTitles, messageWarpCancel); }
    std::string MessageRefineItemConfirm() const {
        return Language::GetText(messageRefineItemConfirmTitles, messageRefineItemConfirm);
    }
    std::string MessageRefineItemCancel() const {
        return Language::GetText(messageRefineItemCancelTitles, messageRefineItemCancel);
    }
    std::string MessageDismantleItemConfirm() const {
        return Language::GetText(messageDismantleItemConfirmTitles, messageDismantleItemConfirm);
    }
    std::string MessageDismantleItemCancel() const {
        return Language::GetText(messageDismantleItemCancelTitles, messageDismantleItemCancel);
    }
    std::string MessagePlayerStorageConfirm() const {
        return Language::GetText(messagePlayerStorageConfirmTitles, messagePlayerStorageConfirm);
    }
    std::string MessagePlayerStorageCancel() const {
        return Language::GetText(messagePlayerStorageCancelTitles, messagePlayerStorageCancel);
    }
    std::string MessageGuildStorageConfirm() const {
        return Language::GetText(messageGuildStorageConfirmTitles, messageGuildStorageConfirm);
    }
    std::string MessageGuildStorageCancel() const {
        return Language::GetText(messageGuildStorageCancelTitles, messageGuildStorageCancel);
    }
    std::string MessageRepairItemConfirm() const {
        return Language::GetText(messageRepairItemConfirmTitles, messageRepairItemConfirm);
    }
    std::string MessageRepairItemCancel() const {
        return Language::GetText(messageRepairItemCancelTitles, messageRepairItemCancel);
    }

    /// Made on first use, on the window's own object.
    UIList& CacheMenuList();
    // A component of its own beside the menu list, so that hiding the shop leaves the menus in
    // place.
    UIList& CacheSellItemList();
    /// Always in single selection.
    UINpcSellItemSelectionManager& CacheSellItemSelectionManager();

    // What a dialog draws with.
    void HideDialogParts() override;
    // Hides the shop, quest and crafting parts before raising its event, so it has to come before
    // the Show methods that fill them.
    void SwitchToDialog(NpcDialogType type) override;
    // Returns false when the layout has no window for it, as does ShowCraftItem.
    bool ShowQuest(const std::shared_ptr<CharacterQuest>& entry, int index) override;
    bool ShowCraftItem(const ItemCraft& itemCraft) override;
    void ShowSellItems(std::span<const NpcSellItem> sellItems) override;
    void ShowConfirmRequirement(const NpcDialogConfirmRequirement& requirement) override;
    // Changes nothing on screen; the actions it returns are meant to be passed on to ShowMenus.
    UINpcDialogMenuAction FixedMenuAction(NpcDialogType type, int32_t menuIndex) const override;
    // Replaces the buttons on show with one for each action. An empty span hides the menu area.
    void ShowMenus(std::span<const UINpcDialogMenuAction> actions) override;

    // Showing and hiding attach and detach the shop handlers, while enabling and disabling handle
    // the voice and the followed character.
    void OnShow() override;
    void OnHide() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateData() override;

private:
    // Runs when the playing character is set, and from OnEnable if there is one already.
    void OnSetPlayingCharacter();
    // Callback for _followed. The dialog pointer has not changed when a level or quest has, so the
    // update is forced.
    void Redraw() { ForceUpdate(); }
    void OnSelectSellItem(UINpcSellItem* ui);
    void OnDeselectSellItem(UINpcSellItem* ui);
    // Handles a detail window closed on its own; OnDeselectSellItem detaches it while it hides
    // that window itself.
    void OnSellItemDialogHide();
    void HideShop();

    // The dialog that drew last, not owned. UpdateData calls UnrenderUI on it, so it has to stay
    // alive until the next draw.
    BaseNpcDialog* _lastData = nullptr;
    // Ties the redraws to the events of the current playing character. It is started in
    // OnSetPlayingCharacter and stopped in OnDisable.
    FollowedCharacter _followed;
    /// The render of the dialog on show. A dialog that follows stops it, so that its menus never land under the next.
    Task<> _render;
    // This and the two fields below stay null until their Cache method first runs. The hiding code
    // tests them directly, so that hiding creates nothing.
    Ref<UIList> _menuList;
    Ref<UIList> _sellItemList;
    Ref<UINpcSellItemSelectionManager> _sellItemSelectionManager;
};

} // namespace Orvane
