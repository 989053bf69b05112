#pragma once

#include "engine/net/wire/WireRecord.h"
#include "records/entries/EntryList.h"

#include <string>

namespace Orvane {

class CharacterItem;
class CharacterSkill;

class CharacterHotkey;
using CharacterHotkeyPtr = std::shared_ptr<CharacterHotkey>;

/// What a hotkey uses.
enum class HotkeyType : uint8_t { None, Skill, Item };

/// What a player has put on one slot of the hotkey bar.
class CharacterHotkey : public EntryRecord<CharacterHotkey>, public Engine::WireRecord<CharacterHotkey> {
public:
    std::string hotkeyId;
    HotkeyType type = HotkeyType::None;
    /// The id of the skill's or the item's definition; for equipment, the id of that very piece.
    std::string relateId;

    static CharacterHotkeyPtr Create(std::string hotkeyId, HotkeyType type, std::string relateId);
    static CharacterHotkeyPtr Create(std::string hotkeyId, const CharacterSkill& characterSkill);
    static CharacterHotkeyPtr Create(std::string hotkeyId, const CharacterItem& characterItem);
    CharacterHotkeyPtr Clone() const { return std::make_shared<CharacterHotkey>(*this); }

    /// Its keys in the JSON of web APIs.
    void JsonMembers(auto& json) {
        json.Field("hotkeyId", hotkeyId);
        json.Field("type", type);
        json.Field("relateId", relateId);
    }

    void Transfer(auto& wire) {
        wire.String(hotkeyId);
        wire.Byte(type);
        wire.String(relateId);
    }
};

} // namespace Orvane
