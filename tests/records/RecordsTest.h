#pragma once

#include "core/localization/UITextKeys.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "records/PlayerCharacterData.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/CharacterInventoryExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "support/EngineTest.h"

namespace Orvane {

using Bytes = std::vector<uint8_t>;

/// A small game (see RecordsTest.cpp) without a host, and `hero`, a level 1 knight who owns nothing.
class RecordsTest : public Testing::EngineTest {
public:
    RecordsTest();
    ~RecordsTest() override;

    static GameInstance& Game() { return *GameInstance::Singleton(); }
    /// The data id of a definition.
    static int32_t Id(std::string_view name) { return BaseGameData::MakeDataId(std::string(name)); }

    /// An entry from "sword" or "potion*7"; "-" is an empty slot.
    static CharacterItemPtr Entry(std::string_view text);
    /// Entries from such words with spaces between them.
    static ItemList Entries(std::string_view text);
    // The other way round.
    static std::string Text(const CharacterItemPtr& entry);
    static std::string Text(const ItemList& entries);

    /// Gives the game bags of this many slots.
    void LimitSlots(int32_t slots);
    void SetBag(std::string_view entries) { hero.SetNonEquipItems(Entries(entries)); }
    void SetHands(std::string_view right, std::string_view left);
    std::string Bag() const { return Text(hero.NonEquipItems()); }
    std::string Worn() const { return Text(hero.EquipItems()); }
    /// The right one first.
    std::string Hands(uint8_t set = 0) const;

    PlayerCharacterData hero;
    UITextKeys message = UITextKeys::NONE;
};

/// What a function writes.
Bytes BytesOf(const std::function<void(Engine::WireWriter&)>& write);

template <class Record>
Bytes BytesOfRecord(const Record& record) {
    return BytesOf([&](Engine::WireWriter& writer) { writer.Record(record); });
}

/// Every field of a character, for comparing.
inline Bytes BytesOfCharacter(const IPlayerCharacterData& character, const CharacterSections& sections = {}) {
    return BytesOf([&](Engine::WireWriter& writer) { SerializeCharacterData(character, writer, sections); });
}

inline void PrintTo(UITextKeys key, std::ostream* stream) {
    *stream << "code " << static_cast<int>(key);
}

} // namespace Orvane
