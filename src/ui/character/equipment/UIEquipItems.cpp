/*
 * Maps what a character wears and holds onto a fixed layout of slot views. CacheEquipItemSlots
 * builds the map once from the two slot lists, with keys made of a position and an index.
 * UpdateData then blanks the slots, fills in armour and weapons by looking up the same keys, and
 * restores the selection by item id. For the playing character, OnEnable and the followed
 * equipment changes lead there through UpdateOwningCharacterData.
 */
#include "ui/character/equipment/UIEquipItems.h"

#include "gamedata/equipment/ArmorType.h"
#include "gamedata/equipment/IEquipmentItem.h"
#include "ui/character/drag/UICharacterItemDragHandler.h"

#include <charconv>

namespace Orvane {
namespace {

// The hands share one key space with the armour positions, so no armour position may use these two
// texts.
constexpr std::string_view RIGHT_HAND = "<RIGHT_HAND>";
constexpr std::string_view LEFT_HAND = "<LEFT_HAND>";

/// What an empty slot shows.
const CharacterItemPtr& EmptyRecord() {
    // One record serves all empty slots, so it must not be written to through any of them.
    static const CharacterItemPtr empty = CharacterItem::CreateEmptySlot();
    return empty;
}

} // namespace

void UIEquipWeaponsPair::Describe(TypeBuilder<UIEquipWeaponsPair>& type) {
    type.Field("equipWeaponSetIndex", &UIEquipWeaponsPair::equipWeaponSetIndex);
    type.Field("rightHandSlot", &UIEquipWeaponsPair::rightHandSlot);
    type.Field("leftHandSlot", &UIEquipWeaponsPair::leftHandSlot);
}

void UIEquipItemPair::Describe(TypeBuilder<UIEquipItemPair>& type) {
    type.Field("armorType", &UIEquipItemPair::armorType);
    type.Field("equipSlotIndex", &UIEquipItemPair::equipSlotIndex);
    type.Field("ui", &UIEquipItemPair::ui);
}

void UIEquipItems::Describe(TypeBuilder<UIEquipItems>& type) {
    type.Base<UIListPanel>();
    type.Field("equipWeaponSlots", &UIEquipItems::equipWeaponSlots);
    type.Field("otherEquipSlots", &UIEquipItems::otherEquipSlots);
    type.Field("notForOwningCharacter", &UIEquipItems::notForOwningCharacter);
}

std::string UIEquipItems::GetEquipPosition(std::string_view equipPosition, uint8_t equipSlotIndex) {
    return fmt::format("{}:{}", equipPosition, equipSlotIndex);
}

uint8_t UIEquipItems::GetEquipSlotIndexFromEquipPosition(std::string_view key) {
    // The last colon counts, so a position may contain colons itself. "<LEFT_HAND>:1" gives 1, a
    // key without a colon is read as a number from its start, and one without leading digits gives
    // 0.
    const size_t colon = key.rfind(':');
    const std::string_view digits = colon == std::string_view::npos ? key : key.substr(colon + 1);
    unsigned value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return static_cast<uint8_t>(value);
}

void UIEquipItems::SetNotForOwningCharacter(bool value) {
    notForOwningCharacter = value;
    // Stopped in both cases, so that setting false twice does not start a second subscription on
    // top of the first.
    UnregisterOwningCharacterEvents();
    if (!value)
        RegisterOwningCharacterEvents();
}

void UIEquipItems::RegisterOwningCharacterEvents() {
    _changes.Follow(this, &UIEquipItems::UpdateOwningCharacterData, ItemChanges::Scope::Equipment);
}

void UIEquipItems::UpdateOwningCharacterData() {
    if (notForOwningCharacter)
        return;
    if (IPlayerCharacterData* playing = GameSession::PlayingCharacter())
        UpdateData(playing);
}

void UIEquipItems::AddSlot(UICharacterItem* ui, InventoryType inventoryType, std::string_view position,
                           uint8_t slotIndex) {
    const std::string key = GetEquipPosition(position, slotIndex);
    // The first view to claim a key keeps it; a later one with the same position and index is
    // neither set up nor selectable.
    if (!ui || _slots->contains(key))
        return;
    ui->Setup(UICharacterItemData(EmptyRecord(), 1, inventoryType), Character(), -1);
    ui->SetupAsEquipSlot(std::string(position), slotIndex);
    // Records the equipment as the source, which the drop areas and the release action go by.
    if (auto* dragging = ui->GetComponent<UICharacterItemDragHandler>())
        dragging->SetupForEquipItems(ui);
    _slots->insert_or_assign(key, ui);
    CacheSelectionManager().Add(ui);
}

const OrderedMap<std::string, Ref<UICharacterItem>>& UIEquipItems::CacheEquipItemSlots() {
    if (_slots)
        return *_slots;
    // Has to exist before the loops, because AddSlot writes into it. From then on the map is
    // returned as it is, so later changes to the two slot lists have no effect.
    _slots.emplace();
    CacheSelectionManager().Clear();
    for (const UIEquipWeaponsPair& pair : equipWeaponSlots) {
        AddSlot(pair.rightHandSlot, InventoryType::EquipWeaponRight, RIGHT_HAND, pair.equipWeaponSetIndex);
        AddSlot(pair.leftHandSlot, InventoryType::EquipWeaponLeft, LEFT_HAND, pair.equipWeaponSetIndex);
    }
    for (const UIEquipItemPair& pair : otherEquipSlots) {
        if (pair.armorType)
            AddSlot(pair.ui, InventoryType::EquipItems, pair.armorType->EquipPosition(), pair.equipSlotIndex);
    }
    return *_slots;
}

void UIEquipItems::UpdateData(ICharacterData* character) {
    // Stored first, since AddSlot and the weapon part below read it back through Character().
    _character = character;
    const UICharacterItem* selected = CacheSelectionManager().SelectedUI();
    // The id is copied before the slots are blanked, because the selected view is about to lose
    // its item.
    const std::string selectedId = selected ? selected->ItemId() : "";
    const auto& slots = CacheEquipItemSlots();
    for (const auto& [key, ui] : slots) {
        if (ui)
            ui->Setup(UICharacterItemData(EmptyRecord(), 1, ui->GetInventoryType()), character, -1);
    }
    if (!character)
        return;

    UICharacterItem* again = nullptr;
    const auto& worn = character->EquipItems();
    for (int index = 0; index < worn.Count(); ++index) {
        const CharacterItemPtr& item = worn[index];
        const IArmorItem* armor = item ? item->GetArmorItem() : nullptr;
        if (!armor)
            continue;
        const ArmorType* armorType = armor->GetArmorType();
        // Armour at the position "Head" with slot index 0 looks for "Head:0". If the layout has no
        // such slot, the item is skipped.
        UICharacterItem* ui =
            ValueOr(slots, GetEquipPosition(armorType ? armorType->EquipPosition() : "", item->equipSlotIndex));
        if (!ui)
            continue;
        ui->Setup(UICharacterItemData(item, InventoryType::EquipItems), character, index);
        if (!selectedId.empty() && selectedId == item->id)
            again = ui;
    }
    // Runs once all armour is in place. A selected weapon also ends up deselected here, and the
    // loop over the sets selects it again.
    if (!again) {
        CacheSelectionManager().DeselectSelectedUI();
    } else {
        // Selecting again counts as a click, so comparing is turned off in the dialog for that
        // moment and then put back to what it was.
        const bool didNotCompare = uiDialog && uiDialog->dontShowComparingEquipments;
        if (uiDialog)
            uiDialog->dontShowComparingEquipments = true;
        again->OnClickSelect();
        if (uiDialog)
            uiDialog->dontShowComparingEquipments = didNotCompare;
    }

    const auto& sets = character->SelectableWeaponSets();
    for (int set = 0; set < sets.Count(); ++set) {
        // The set number takes the part of the slot index: the left hand of set 1 goes to
        // "<LEFT_HAND>:1".
        for (const auto& [position, isLeft] : {std::pair{RIGHT_HAND, false}, std::pair{LEFT_HAND, true}}) {
            UICharacterItem* ui = ValueOr(slots, GetEquipPosition(position, static_cast<uint8_t>(set)));
            const CharacterItemPtr& hand = sets[set] ? sets[set]->Hand(isLeft) : nullptr;
            if (!ui || !hand || !hand->GetEquipmentItem())
                continue;
            // Written into the character's own record, not a copy, so the index agrees with the
            // slot that shows it.
            hand->equipSlotIndex = static_cast<uint8_t>(set);
            // A held weapon is identified by its inventory type and set, so the index is simply 0.
            // It must not be negative, or the view could not be dragged.
            ui->Setup(
                UICharacterItemData(hand, isLeft ? InventoryType::EquipWeaponLeft : InventoryType::EquipWeaponRight),
                Character(), 0);
            if (!selectedId.empty() && selectedId == hand->id)
                ui->OnClickSelect();
        }
    }
}

void UIEquipItems::OnEnable() {
    UIListPanel::OnEnable();
    // Catches up with changes made while the panel was disabled, before following new ones.
    UpdateOwningCharacterData();
    if (!notForOwningCharacter)
        RegisterOwningCharacterEvents();
}

void UIEquipItems::OnDisable() {
    UIListPanel::OnDisable();
    UnregisterOwningCharacterEvents();
}

void UIEquipItems::OnSelect(UICharacterItem* ui) {
    // Empty slots are views like the others and can be clicked, so choosing one clears the
    // selection.
    if (!ui || IsEmptySlot(ui->GetCharacterItem())) {
        CacheSelectionManager().DeselectSelectedUI();
        return;
    }
    UIListPanel::OnSelect(ui);
}

} // namespace Orvane
