#pragma once

#include "engine/net/objects/SyncList.h"
#include "records/IPlayerCharacterData.h"

// The synchronised forms of a character's lists. Each is an EntryList, so the rules need not tell them apart.

namespace Orvane {

using SyncListCharacterAttribute = Engine::SyncList<CharacterAttributePtr>;
using SyncListCharacterCurrency = Engine::SyncList<CharacterCurrencyPtr>;
using SyncListCharacterHotkey = Engine::SyncList<CharacterHotkeyPtr>;
using SyncListCharacterItem = Engine::SyncList<CharacterItemPtr>;
using SyncListCharacterQuest = Engine::SyncList<CharacterQuestPtr>;
using SyncListCharacterSkill = Engine::SyncList<CharacterSkillPtr>;
using SyncListEquipWeapons = Engine::SyncList<EquipWeaponsPtr>;

/// A list of entries that are set again at every tick of their timer. Then only their TransferChange travels, so any
/// other edit of an entry reaches the clients only by removing and inserting it.
template <class Entry>
class SyncListOfTimedEntries : public Engine::SyncList<std::shared_ptr<Entry>> {
public:
    using Engine::SyncList<std::shared_ptr<Entry>>::SyncList;

private:
    void WriteUpdate(Engine::WireWriter& writer, const std::shared_ptr<Entry>& entry) const override {
        entry->TransferChange(writer);
    }
    void ReadUpdate(Engine::WireReader& reader, std::shared_ptr<Entry>& entry) override {
        entry->TransferChange(reader);
    }
};

using SyncListCharacterBuff = SyncListOfTimedEntries<CharacterBuff>;
using SyncListCharacterSkillUsage = SyncListOfTimedEntries<CharacterSkillUsage>;
using SyncListCharacterSummon = SyncListOfTimedEntries<CharacterSummon>;

} // namespace Orvane
