/*
 * Writes the bonus texts of an equipment set and of an item's sockets, each as one block of lines
 * in uiTextAllBonus. Both UpdateData methods loop over their data, add lines through AppendLine
 * and hide the text when no line came out. The sockets also go as records to an optional item
 * list.
 */
#include "ui/character/items/UIEquipmentSetAndSockets.h"

#include "gamedata/database/GameRegistries.h"
#include "gamedata/equipment/EquipmentSet.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemExtensions.h"
#include "gamedata/items/ItemRoles.h"
#include "ui/character/items/UICharacterItems.h"

namespace Orvane {
namespace {

// The break goes before a line and not after it, so the block has no empty line at its end.
void AppendLine(std::string& text, const std::string& line) {
    if (!text.empty())
        text += '\n';
    text += line;
}

} // namespace

void UIEquipmentSet::Describe(TypeBuilder<UIEquipmentSet>& type) {
    type.Base<UIBaseEquipmentBonus<UIEquipmentSetData>>();
    type.Field("formatKeySet", &UIEquipmentSet::formatKeySet);
    type.Field("formatKeyAppliedEffect", &UIEquipmentSet::formatKeyAppliedEffect);
    type.Field("formatKeyUnappliedEffect", &UIEquipmentSet::formatKeyUnappliedEffect);
}

void UIEquipmentSet::UpdateData() {
    const EquipmentSet* set = Data().equipmentSet;
    std::string text;
    if (set) {
        const auto& effects = set->Effects();
        for (int index = 0; index < Count(effects); ++index) {
            const std::string effect = GetEquipmentBonusText(effects[index]);
            // An effect without text adds no line, yet the number on later lines still comes from
            // the index: the effect at index 1 is labelled 3 even if index 0 printed nothing.
            if (effect.empty())
                continue;
            // The first effect needs two pieces.
            const UILocaleKeySetting& format =
                Data().equippedCount >= index + 1 ? formatKeyAppliedEffect : formatKeyUnappliedEffect;
            AppendLine(text, format.Format(Text::Number(index + 2, "N0"), effect));
        }
    }
    // The title can be read here because text is filled only when there is a set.
    ShowText(uiTextAllBonus, !text.empty(), text.empty() ? "" : formatKeySet.Format(set->Title(), text));
}

void UIEquipmentSockets::Describe(TypeBuilder<UIEquipmentSockets>& type) {
    type.Base<UIBaseEquipmentBonus<UIEquipmentSocketsData>>();
    type.Field("formatKeySocketFilled", &UIEquipmentSockets::formatKeySocketFilled);
    type.Field("formatKeySocketEmpty", &UIEquipmentSockets::formatKeySocketEmpty);
    type.Field("uiAppliedSocketEnhancerItems", &UIEquipmentSockets::uiAppliedSocketEnhancerItems);
}

void UIEquipmentSockets::UpdateData() {
    std::string text;
    std::vector<CharacterItemPtr> enhancers;
    // Runs to maxSocket, not to the number of stored ids. With maxSocket 3 and one valid enhancer
    // stored first, socket 1 is filled and 2 and 3 are empty; ids beyond maxSocket are ignored.
    for (int socket = 0; socket < Data().maxSocket; ++socket) {
        BaseItem* item =
            socket < Count(Data().sockets) ? ValueOr(GameRegistries::Items, Data().sockets[socket]) : nullptr;
        const auto* enhancer = IsSocketEnhancer(item) ? dynamic_cast<const ISocketEnhancerItem*>(item) : nullptr;
        // An unknown id or an item that is no enhancer counts as an empty socket. The item is read
        // only in this branch, where the cast has shown that it is not null.
        if (enhancer) {
            enhancers.push_back(CharacterItem::Create(*item, 1, 1, 0));
            AppendLine(text, formatKeySocketFilled.Format(Text::Number(socket + 1, "N0"), item->Title(),
                                                          GetEquipmentBonusText(enhancer->SocketEnhanceEffect())));
        } else {
            // An empty socket still gets a record, so that a record's index in the list stays
            // equal to its socket.
            enhancers.push_back(CharacterItem::CreateEmptySlot());
            AppendLine(text, formatKeySocketEmpty.Format(Text::Number(socket + 1, "N0")));
        }
    }
    ShowText(uiTextAllBonus, !text.empty(), text);
    if (UICharacterItems* list = uiAppliedSocketEnhancerItems) {
        // Set before UpdateData, because the list passes the type on to its entries while it
        // builds them.
        list->inventoryType = InventoryType::Unknow;
        list->CacheSelectionManager().selectionMode = UISelectionMode::SelectSingle;
        list->UpdateData(GameSession::PlayingCharacter(), enhancers);
    }
}

} // namespace Orvane
