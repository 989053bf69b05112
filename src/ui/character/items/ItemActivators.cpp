/*
 * Switches buttons and placeholder objects by listening to the events of the UICharacterItem on
 * the same object. Source events, which tell where the item lies, replace the whole button
 * selection through ShowOnly. Dialog events then turn single buttons on or off on top of it, so
 * they have to come after the source event of the same update, and UICharacterItem::UpdateData
 * raises them in that order. Game settings decide whether refining, dismantling and repairing
 * belong to the first group or to the second.
 */
#include "ui/character/items/ItemActivators.h"

#include "gamedata/GameInstance.h"

namespace Orvane {
namespace {

// The rule is a pointer to a bool member, so one helper can read whichever setting the caller
// names. Without a GameInstance the answer is false, which leaves the button to the dialog events.
bool Allows(bool GameSettings::* rule) {
    const GameInstance* game = GameInstance::Singleton();
    return game && game->*rule;
}

void Switch(Button* button, bool isOn) {
    if (button)
        button->Owner().SetActive(isOn);
}

} // namespace

void ButtonsActivatorForUICharacterItem::Describe(TypeBuilder<ButtonsActivatorForUICharacterItem>& type) {
    type.Field("buttonEquip", &ButtonsActivatorForUICharacterItem::buttonEquip);
    type.Field("buttonUnEquip", &ButtonsActivatorForUICharacterItem::buttonUnEquip);
    type.Field("buttonUse", &ButtonsActivatorForUICharacterItem::buttonUse);
    type.Field("buttonRefine", &ButtonsActivatorForUICharacterItem::buttonRefine);
    type.Field("buttonDismantle", &ButtonsActivatorForUICharacterItem::buttonDismantle);
    type.Field("buttonRepair", &ButtonsActivatorForUICharacterItem::buttonRepair);
    type.Field("buttonSocketEnhance", &ButtonsActivatorForUICharacterItem::buttonSocketEnhance);
    type.Field("buttonSell", &ButtonsActivatorForUICharacterItem::buttonSell);
    type.Field("buttonOffer", &ButtonsActivatorForUICharacterItem::buttonOffer);
    type.Field("buttonMoveToStorage", &ButtonsActivatorForUICharacterItem::buttonMoveToStorage);
    type.Field("buttonMoveFromStorage", &ButtonsActivatorForUICharacterItem::buttonMoveFromStorage);
    type.Field("buttonPickUpFromContainer", &ButtonsActivatorForUICharacterItem::buttonPickUpFromContainer);
    type.Field("buttonDrop", &ButtonsActivatorForUICharacterItem::buttonDrop);
}

void ButtonsActivatorForUICharacterItem::OnStart() {
    _ui = GetComponent<UICharacterItem>();
    if (!_ui)
        return;
    // The listeners go in before ForceUpdate, so that the events of that refresh reach them and
    // the buttons fit an item that was set earlier.
    ListenToSources();
    ListenToDialogs();
    _ui->ForceUpdate();
}

bool ButtonsActivatorForUICharacterItem::PassesDismantleFilter() const {
    const GameInstance* game = GameInstance::Singleton();
    return game && _ui && game->dismantleFilter.Filter(_ui->GetCharacterItem());
}

// Turns everything off first and then the given buttons on, so nothing is left over from the item
// before. Null entries are skipped by Switch, which lets callers pass null for a button that a
// rule forbids.
void ButtonsActivatorForUICharacterItem::ShowOnly(std::initializer_list<Button*> buttons) {
    for (Button* button :
         {buttonEquip.Get(), buttonUnEquip.Get(), buttonUse.Get(), buttonRefine.Get(), buttonDismantle.Get(),
          buttonRepair.Get(), buttonSocketEnhance.Get(), buttonSell.Get(), buttonOffer.Get(), buttonMoveToStorage.Get(),
          buttonMoveFromStorage.Get(), buttonPickUpFromContainer.Get(), buttonDrop.Get()})
        Switch(button, false);
    for (Button* button : buttons)
        Switch(button, true);
}

void ButtonsActivatorForUICharacterItem::ListenToSources() {
    const auto byRule = [](Button* button, bool GameSettings::* rule) { return Allows(rule) ? button : nullptr; };
    // Runs when an event is raised, not when the listener is added, because the filter has to
    // judge the item that the view holds at that moment.
    const auto dismantle = [this] {
        return Allows(&GameSettings::canDismantleItemByPlayer) && PassesDismantleFilter() ? buttonDismantle.Get()
                                                                                          : nullptr;
    };
    // The helpers are captured by value, since they are locals of this method and the listeners
    // outlive it. Their rules are read again at each event.
    _ui->onSetEquippedData.Add(this, [=, this] {
        ShowOnly({buttonUnEquip, byRule(buttonRefine, &GameSettings::canRefineItemByPlayer),
                  byRule(buttonRepair, &GameSettings::canRepairItemByPlayer), buttonSocketEnhance});
    });
    _ui->onSetUnEquippedData.Add(this, [=, this] {
        ShowOnly({buttonEquip, byRule(buttonRefine, &GameSettings::canRefineItemByPlayer), dismantle(),
                  byRule(buttonRepair, &GameSettings::canRepairItemByPlayer), buttonSocketEnhance, buttonDrop});
    });
    _ui->onSetUnEquippableData.Add(this, [=, this] { ShowOnly({dismantle(), buttonDrop}); });
    // For a usable item the view raises onSetUnEquippableData first and this event second. The
    // selection here replaces the earlier one, so it has to name the dismantle and drop buttons
    // again.
    _ui->onSetUsableData.Add(this, [=, this] { ShowOnly({buttonUse, dismantle(), buttonDrop}); });
    _ui->onSetStorageItemData.Add(this, [this] { ShowOnly({buttonMoveFromStorage}); });
    _ui->onSetItemsContainerItemData.Add(this, [this] { ShowOnly({buttonPickUpFromContainer}); });
    _ui->onSetUnknowSourceData.Add(this, [this] { ShowOnly({}); });
}

void ButtonsActivatorForUICharacterItem::ListenToDialogs() {
    // Where players may not do it themselves, the button belongs to the blacksmith's dialog.
    const auto unlessAllowed = [](Button* button, bool GameSettings::* rule, auto isOn) {
        // The returned listener does nothing where players may do the work themselves, because
        // ListenToSources has already decided about the button there. isOn is called at the event,
        // so it can depend on the current item.
        return [button, rule, isOn] {
            if (!Allows(rule))
                Switch(button, isOn());
        };
    };
    _ui->onRefineItemDialogAppear.Add(
        this, unlessAllowed(buttonRefine, &GameSettings::canRefineItemByPlayer, [] { return true; }));
    _ui->onRefineItemDialogDisappear.Add(
        this, unlessAllowed(buttonRefine, &GameSettings::canRefineItemByPlayer, [] { return false; }));
    // The dialog alone is not enough here: an item that fails the filter gets its button switched
    // off even while the dialog is open.
    _ui->onDismantleItemDialogAppear.Add(this, unlessAllowed(buttonDismantle, &GameSettings::canDismantleItemByPlayer,
                                                             [this] { return PassesDismantleFilter(); }));
    _ui->onDismantleItemDialogDisappear.Add(
        this, unlessAllowed(buttonDismantle, &GameSettings::canDismantleItemByPlayer, [] { return false; }));
    _ui->onRepairItemDialogAppear.Add(
        this, unlessAllowed(buttonRepair, &GameSettings::canRepairItemByPlayer, [] { return true; }));
    _ui->onRepairItemDialogDisappear.Add(
        this, unlessAllowed(buttonRepair, &GameSettings::canRepairItemByPlayer, [] { return false; }));
    // Selling, storing and dealing depend on no setting. ShowOnly turns these buttons off with
    // every new source event, and the dialog events that follow bring them back if the dialog is
    // still open.
    _ui->onNpcSellItemDialogAppear.Add(this, [this] { Switch(buttonSell, true); });
    _ui->onNpcSellItemDialogDisappear.Add(this, [this] { Switch(buttonSell, false); });
    _ui->onStorageDialogAppear.Add(this, [this] { Switch(buttonMoveToStorage, true); });
    _ui->onStorageDialogDisappear.Add(this, [this] { Switch(buttonMoveToStorage, false); });
    _ui->onEnterDealingState.Add(this, [this] { Switch(buttonOffer, true); });
    _ui->onExitDealingState.Add(this, [this] { Switch(buttonOffer, false); });
}

void EquipPlaceHolderActivatorForUICharacterItem::Describe(
    TypeBuilder<EquipPlaceHolderActivatorForUICharacterItem>& type) {
    type.Field("activateWhileEquippedObjects",
               &EquipPlaceHolderActivatorForUICharacterItem::activateWhileEquippedObjects);
    type.Field("activateWhileUnEquippedObjects",
               &EquipPlaceHolderActivatorForUICharacterItem::activateWhileUnEquippedObjects);
}

// Usable items need no listener of their own, because the view raises onSetUnEquippableData for
// them as well. ForceUpdate comes last for the same reason as in the button activator.
void EquipPlaceHolderActivatorForUICharacterItem::OnStart() {
    UICharacterItem* ui = GetComponent<UICharacterItem>();
    if (!ui)
        return;
    ui->onSetEquippedData.Add(this, [this] { Apply(true); });
    ui->onSetUnEquippedData.Add(this, [this] { Apply(false); });
    ui->onSetUnEquippableData.Add(this, [this] { Apply(false); });
    ui->ForceUpdate();
}

// The two groups get opposite states from one flag, so they cannot both be shown by this method.
void EquipPlaceHolderActivatorForUICharacterItem::Apply(bool isEquipped) const {
    SetActive(activateWhileEquippedObjects, isEquipped);
    SetActive(activateWhileUnEquippedObjects, !isEquipped);
}

} // namespace Orvane
