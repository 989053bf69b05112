/*
 * Binds a hotkey slot to a skill or an item by storing a kind and a text id, with each overload
 * reducing its argument to those two. An unregistered skill or item leaves the id empty.
 */
#include "records/entries/CharacterHotkey.h"

#include "gamedata/items/BaseItem.h"
#include "gamedata/skills/BaseSkill.h"
#include "records/entries/CharacterItem.h"
#include "records/entries/CharacterSkill.h"

namespace Orvane {

CharacterHotkeyPtr CharacterHotkey::Create(std::string hotkeyId, HotkeyType type, std::string relateId) {
    auto entry = std::make_shared<CharacterHotkey>();
    entry->hotkeyId = std::move(hotkeyId);
    entry->type = type;
    entry->relateId = std::move(relateId);
    return entry;
}

CharacterHotkeyPtr CharacterHotkey::Create(std::string hotkeyId, const CharacterSkill& characterSkill) {
    const BaseSkill* skill = characterSkill.GetSkill();
    return Create(std::move(hotkeyId), HotkeyType::Skill, skill ? skill->Id() : "");
}

CharacterHotkeyPtr CharacterHotkey::Create(std::string hotkeyId, const CharacterItem& characterItem) {
    // Equipment is bound by its entry's id, so of two equal swords the key means one. Other items
    // are bound by definition, which outlasts a single stack.
    if (characterItem.GetEquipmentItem())
        return Create(std::move(hotkeyId), HotkeyType::Item, characterItem.id);
    const BaseItem* item = characterItem.GetItem();
    return Create(std::move(hotkeyId), HotkeyType::Item, item ? item->Id() : "");
}

} // namespace Orvane
