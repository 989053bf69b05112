/*
 * Holds the parts of a dialog that do not depend on a screen or on the server's actions: its
 * description for content, the registration of what it refers to, its validation, its links and
 * its price. The follow-up dialogs are handled through one table of names and member pointers,
 * which the description, the registration and the port lookup all walk. PassConfirmConditions
 * tests the whole price before it takes any of it, and CancelDialog picks the follow-up for a
 * cancelled confirmation.
 */
#include "world/dialogs/NpcDialog.h"

#include "core/localization/UITextKeys.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "world/quests/Quest.h"

namespace Orvane {
namespace {

// A new follow-up field needs a row here; without one it is neither described, registered nor
// reachable by SetDialogByPort. The port string is also the field's name in content, so renaming
// it affects both uses.
constexpr struct {
    std::string_view port;
    BaseNpcDialog* NpcDialog::* field;
} FOLLOW_UPS[] = {
    {"questAcceptedDialog", &NpcDialog::questAcceptedDialog},
    {"questDeclinedDialog", &NpcDialog::questDeclinedDialog},
    {"questAbandonedDialog", &NpcDialog::questAbandonedDialog},
    {"questCompletedDialog", &NpcDialog::questCompletedDialog},
    {"craftDoneDialog", &NpcDialog::craftDoneDialog},
    {"craftItemWillOverwhelmingDialog", &NpcDialog::craftItemWillOverwhelmingDialog},
    {"craftNotMeetRequirementsDialog", &NpcDialog::craftNotMeetRequirementsDialog},
    {"craftCancelDialog", &NpcDialog::craftCancelDialog},
    {"saveRespawnConfirmDialog", &NpcDialog::saveRespawnConfirmDialog},
    {"saveRespawnCancelDialog", &NpcDialog::saveRespawnCancelDialog},
    {"warpCancelDialog", &NpcDialog::warpCancelDialog},
    {"refineItemCancelDialog", &NpcDialog::refineItemCancelDialog},
    {"dismantleItemCancelDialog", &NpcDialog::dismantleItemCancelDialog},
    {"storageCancelDialog", &NpcDialog::storageCancelDialog},
    {"repairItemCancelDialog", &NpcDialog::repairItemCancelDialog},
};

/// Null for a dialog that has what its type needs.
const char* WhatIsMissing(const NpcDialog& dialog) {
    // Each of these four types depends on one pointer that other methods use without testing it,
    // such as warpMap in Confirm. The remaining types need nothing and fall through to null.
    if (dialog.type == NpcDialogType::Quest && !dialog.quest)
        return "Quest dialog's quest is empty";
    if (dialog.type == NpcDialogType::CraftItem && !dialog.itemCraft.craftingItem)
        return "Item craft dialog's crafting item is empty";
    if (dialog.type == NpcDialogType::SaveRespawnPoint && !dialog.saveRespawnMap)
        return "Save respawn point dialog's save respawn map is empty";
    if (dialog.type == NpcDialogType::Warp && !dialog.warpMap)
        return "Warp dialog's warp map is empty";
    return nullptr;
}

} // namespace

void NpcSellItem::Describe(TypeBuilder<NpcSellItem>& type) {
    type.Field("item", &NpcSellItem::item);
    type.Field("sellPrice", &NpcSellItem::sellPrice);
    type.Field("sellPrices", &NpcSellItem::sellPrices);
}

void NpcDialogConfirmRequirement::Describe(TypeBuilder<NpcDialogConfirmRequirement>& type) {
    type.Field("gold", &NpcDialogConfirmRequirement::gold);
    type.Field("currencyAmounts", &NpcDialogConfirmRequirement::currencyAmounts);
    type.Field("itemAmounts", &NpcDialogConfirmRequirement::itemAmounts);
}

void NpcDialog::Describe(TypeBuilder<NpcDialog>& builder) {
    builder.Base<BaseNpcDialog>();
    builder.Field("type", &NpcDialog::type);
    builder.Field("menus", &NpcDialog::menus);
    builder.Field("confirmRequirement", &NpcDialog::confirmRequirement);
    builder.Field("quest", &NpcDialog::quest);
    builder.Field("sellItems", &NpcDialog::sellItems);
    builder.Field("itemCraft", &NpcDialog::itemCraft);
    builder.Field("saveRespawnMap", &NpcDialog::saveRespawnMap);
    builder.Field("saveRespawnPosition", &NpcDialog::saveRespawnPosition);
    builder.Field("warpPortalType", &NpcDialog::warpPortalType);
    builder.Field("warpMap", &NpcDialog::warpMap);
    builder.Field("warpPosition", &NpcDialog::warpPosition);
    builder.Field("warpOverrideRotation", &NpcDialog::warpOverrideRotation);
    builder.Field("warpRotation", &NpcDialog::warpRotation);
    // Adds the follow-ups under their port names, so they need no lines of their own above.
    for (const auto& [port, field] : FOLLOW_UPS)
        builder.Field(port, field);
}

// Registers what the dialog points to whatever its type is, so fields that the type does not use
// are passed on as well, null ones included.
void NpcDialog::PrepareRelatesData() {
    for (const NpcDialogMenu& menu : menus)
        GameInstance::AddNpcDialogs(menu.dialog);
    for (const auto& [port, field] : FOLLOW_UPS)
        GameInstance::AddNpcDialogs(this->*field);
    for (const NpcSellItem& sellItem : sellItems) {
        GameInstance::AddItems(sellItem.item);
        GameInstance::AddCurrencies(sellItem.sellPrices);
    }
    itemCraft.PrepareRelatesData();
    GameInstance::AddMapInfos(saveRespawnMap);
    GameInstance::AddMapInfos(warpMap);
    GameInstance::AddQuests(quest);
}

// Asked by a menu that leads to this dialog. Only a Quest dialog can refuse: it does so without a
// quest, without a character, or when the character cannot receive the quest. Every other type
// passes at once.
Task<bool> NpcDialog::IsPassMenuCondition(Ref<IPlayerCharacterData> character) {
    co_return type != NpcDialogType::Quest || (quest && character && quest->CanReceiveQuest(*character));
}

bool NpcDialog::ValidateDialog(BasePlayerCharacterEntity& characterEntity) {
    const char* missing = WhatIsMissing(*this);
    // The log entry is headed by the dialog's id and type, so that the faulty content can be
    // found.
    if (missing)
        Log::Warning(fmt::format("{} ({})", Id(), EnumName(type)), "{}", missing);
    return !missing;
}

void NpcDialog::SetDialogByPort(std::string_view port, BaseNpcDialog* target) {
    constexpr std::string_view MENU_PORT = "menus ";
    if (port.starts_with(MENU_PORT)) {
        // For "menus 2" the text after the prefix is "2", so menus[2] gets the target. Text that
        // is no number becomes -1, which HasIndex rejects, and the port is then ignored.
        const int index = Text::ParseInt(port.substr(MENU_PORT.size())).value_or(-1);
        if (HasIndex(menus, index))
            menus[index].dialog = target;
    }
    // No follow-up name starts with the menu prefix, so a menu port matches nothing here. An
    // unknown port changes nothing.
    for (const auto& followUp : FOLLOW_UPS) {
        if (followUp.port == port)
            this->*followUp.field = target;
    }
}

bool NpcDialog::PassConfirmConditions(IPlayerCharacterData& character, UITextKeys& gameMessage) const {
    const auto& [gold, currencyAmounts, itemAmounts] = confirmRequirement;
    // Owning exactly the price is enough: with a price of 100, a character with 100 gold passes
    // and is left with 0, while one with 99 is refused.
    if (character.Gold() < gold) {
        gameMessage = UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD;
        return false;
    }
    CurrencyAmounts currencies, ownedCurrencies;
    // Entries are combined before the test, so that a currency listed twice, as 3 and 2, is asked
    // for as 5. Tested one by one, both entries would pass for a character who owns only 3.
    GameDataHelpers::CombineCurrencies(currencyAmounts, currencies);
    ItemAmounts items, ownedItems;
    GameDataHelpers::CombineItems(itemAmounts, items);
    // The currencies are tested first, and a failure there skips the items, so the message names
    // the first thing lacking.
    if (!HasEnoughCurrencyAmounts(character, currencies, gameMessage, ownedCurrencies) ||
        !HasEnoughNonEquipItemAmounts(character, items, gameMessage, ownedItems))
        return false;

    // All tests have passed, and nothing below returns early. Keep new checks above this line, or
    // a refusal could leave part of the price taken. The message is reset so that the caller does
    // not see an old one.
    gameMessage = UITextKeys::NONE;
    character.SetGold(character.Gold() - gold);
    DecreaseCurrencies(character, currencies);
    TakeMaterials(character, itemAmounts);
    return true;
}

// Both storage types share one follow-up. Types that are not listed, such as Shop, give null, and
// so does a listed type whose follow-up is not set.
BaseNpcDialog* NpcDialog::CancelDialog() const {
    switch (type) {
    case NpcDialogType::CraftItem:
        return craftCancelDialog;
    case NpcDialogType::SaveRespawnPoint:
        return saveRespawnCancelDialog;
    case NpcDialogType::Warp:
        return warpCancelDialog;
    case NpcDialogType::RefineItem:
        return refineItemCancelDialog;
    case NpcDialogType::PlayerStorage:
    case NpcDialogType::GuildStorage:
        return storageCancelDialog;
    case NpcDialogType::DismantleItem:
        return dismantleItemCancelDialog;
    case NpcDialogType::RepairItem:
        return repairItemCancelDialog;
    default:
        return nullptr;
    }
}

} // namespace Orvane
