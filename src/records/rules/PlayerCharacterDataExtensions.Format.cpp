/*
 * Carries a player character over the wire in both directions, and copies one character onto
 * another. One list of getter and setter pairs drives writing, reading and copying, so a value
 * that is added there reaches all three. On the wire the entry lists follow in a fixed order, each
 * switched by a flag of the sections, and the hooks run last. The flags themselves are not
 * written, so the reader has to be given the same sections as the writer.
 */
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "core/DevExtUtils.h"
#include "records/PlayerCharacterData.h"

namespace Orvane {
namespace {

/// Gives `visit` the getter and the setter of each value that comes before the lists, in the order of the wire.
void ForEachCharacterValue(bool withTransforms, auto visit) {
    // The order of these calls is the wire format, so moving, adding or dropping one changes what
    // both ends must agree on. Members of ICharacterData can stand in the same list because
    // IPlayerCharacterData derives from it.
    visit(&ICharacterData::Id, &ICharacterData::SetId);
    visit(&ICharacterData::DataId, &ICharacterData::SetDataId);
    visit(&ICharacterData::EntityId, &ICharacterData::SetEntityId);
    visit(&IPlayerCharacterData::UserId, &IPlayerCharacterData::SetUserId);
    visit(&IPlayerCharacterData::FactionId, &IPlayerCharacterData::SetFactionId);
    visit(&ICharacterData::CharacterName, &ICharacterData::SetCharacterName);
    visit(&ICharacterData::Level, &ICharacterData::SetLevel);
    visit(&ICharacterData::Exp, &ICharacterData::SetExp);
    visit(&ICharacterData::CurrentHp, &ICharacterData::SetCurrentHp);
    visit(&ICharacterData::CurrentMp, &ICharacterData::SetCurrentMp);
    visit(&ICharacterData::CurrentStamina, &ICharacterData::SetCurrentStamina);
    visit(&ICharacterData::CurrentFood, &ICharacterData::SetCurrentFood);
    visit(&ICharacterData::CurrentWater, &ICharacterData::SetCurrentWater);
    visit(&IPlayerCharacterData::StatPoint, &IPlayerCharacterData::SetStatPoint);
    visit(&IPlayerCharacterData::SkillPoint, &IPlayerCharacterData::SetSkillPoint);
    visit(&IPlayerCharacterData::Gold, &IPlayerCharacterData::SetGold);
    visit(&IPlayerCharacterData::UserGold, &IPlayerCharacterData::SetUserGold);
    visit(&IPlayerCharacterData::UserCash, &IPlayerCharacterData::SetUserCash);
    visit(&IPlayerCharacterData::PartyId, &IPlayerCharacterData::SetPartyId);
    visit(&IPlayerCharacterData::GuildId, &IPlayerCharacterData::SetGuildId);
    visit(&IPlayerCharacterData::GuildRole, &IPlayerCharacterData::SetGuildRole);
    visit(&IPlayerCharacterData::SharedGuildExp, &IPlayerCharacterData::SetSharedGuildExp);
    visit(&IPlayerCharacterData::CurrentMapName, &IPlayerCharacterData::SetCurrentMapName);
    // Without transforms the map names are still visited, but the positions and the rotation are
    // not. A reader that sets this flag differently from the writer would take the next value for
    // a position.
    if (withTransforms) {
        visit(&IPlayerCharacterData::CurrentPosition, &IPlayerCharacterData::SetCurrentPosition);
        visit(&IPlayerCharacterData::CurrentRotation, &IPlayerCharacterData::SetCurrentRotation);
    }
    visit(&IPlayerCharacterData::RespawnMapName, &IPlayerCharacterData::SetRespawnMapName);
    if (withTransforms)
        visit(&IPlayerCharacterData::RespawnPosition, &IPlayerCharacterData::SetRespawnPosition);
    visit(&IPlayerCharacterData::MountDataId, &IPlayerCharacterData::SetMountDataId);
    visit(&ICharacterData::IconDataId, &ICharacterData::SetIconDataId);
    visit(&ICharacterData::FrameDataId, &ICharacterData::SetFrameDataId);
    visit(&ICharacterData::TitleDataId, &ICharacterData::SetTitleDataId);
    visit(&IPlayerCharacterData::LastDeadTime, &IPlayerCharacterData::SetLastDeadTime);
    visit(&IPlayerCharacterData::UnmuteTime, &IPlayerCharacterData::SetUnmuteTime);
    visit(&IPlayerCharacterData::LastUpdate, &IPlayerCharacterData::SetLastUpdate);
}

template <class Entry>
void TransferEntries(Engine::WireWriter& writer, const EntryList<Entry>& entries) {
    // The count goes ahead of the entries, as nothing else marks the end of the list. An empty
    // list still sends its 0.
    writer.Packed(entries.Count());
    for (const std::shared_ptr<Entry>& entry : entries)
        writer.Record(entry);
}

template <class Entry>
void TransferEntries(Engine::WireReader& reader, EntryList<Entry>& entries) {
    // The count comes from the wire, so it passes through CheckedCount before the loop starts.
    // Entries are appended and nothing is cleared, so the list has to be empty beforehand if it is
    // to equal the one that was sent.
    for (size_t left = reader.CheckedCount(reader.Read<int32_t>()); left > 0; --left)
        entries.Add(reader.Read<std::shared_ptr<Entry>>());
}

/// The character is constant when it is written.
void TransferCharacter(auto& wire, auto& character, const CharacterSections& sections) {
    const auto transferValue = [&](auto get, [[maybe_unused]] auto set) {
        // The branch that does not apply is never instantiated, which lets one lambda serve a
        // constant character too, on which no setter could be called. The type to read comes from
        // the getter, so both directions agree on it.
        if constexpr (Engine::IS_READING<decltype(wire)>)
            (character.*set)(wire.template Read<decltype((character.*get)())>());
        else
            wire.Value((character.*get)());
    };
    ForEachCharacterValue(sections.withTransforms, transferValue);
    // A list that is switched off leaves no trace on the wire, not even a count. If only the
    // writer had buffs switched on, the reader would take their count for that of the skills, and
    // all that follows would be out of step.
    if (sections.withAttributes)
        TransferEntries(wire, character.Attributes());
    if (sections.withBuffs)
        TransferEntries(wire, character.Buffs());
    if (sections.withSkills)
        TransferEntries(wire, character.Skills());
    if (sections.withSkillUsages)
        TransferEntries(wire, character.SkillUsages());
    if (sections.withSummons)
        TransferEntries(wire, character.Summons());
    if (sections.withEquipItems)
        TransferEntries(wire, character.EquipItems());
    if (sections.withNonEquipItems)
        TransferEntries(wire, character.NonEquipItems());
    if (sections.withHotkeys)
        TransferEntries(wire, character.Hotkeys());
    if (sections.withQuests)
        TransferEntries(wire, character.Quests());
    if (sections.withCurrencies)
        TransferEntries(wire, character.Currencies());
    // The number of the weapon set is sent whatever the sections say, but only after the
    // currencies. That is why it is not among the values of ForEachCharacterValue, and why CloneTo
    // copies it by itself.
    transferValue(&ICharacterData::EquipWeaponSet, &ICharacterData::SetEquipWeaponSet);
    if (sections.withEquipWeapons)
        TransferEntries(wire, character.SelectableWeaponSets());
}

} // namespace

inline namespace PlayerCharacterDataExtensions {

void SerializeCharacterData(const IPlayerCharacterData& characterData, Engine::WireWriter& writer,
                            const CharacterSections& sections) {
    TransferCharacter(writer, characterData, sections);
    // The hooks get the same writer after everything else, so what they write stands at the end.
    // The hooks of DeserializeCharacterData have to read it back in the same order.
    DevExtUtils::InvokeStaticDevExtMethods(ClassType, "SerializeCharacterData", characterData, writer);
}

void DeserializeCharacterData(IPlayerCharacterData& characterData, Engine::WireReader& reader,
                              const CharacterSections& sections) {
    TransferCharacter(reader, characterData, sections);
    DevExtUtils::InvokeStaticDevExtMethods(ClassType, "DeserializeCharacterData", characterData, reader);
}

PlayerCharacterDataPtr DeserializeCharacterData(Engine::WireReader& reader) {
    return reader.Read<PlayerCharacterDataPtr>();
}

void CloneTo(const IPlayerCharacterData& from, IPlayerCharacterData& to, const CharacterSections& sections) {
    // Positions and rotation are copied in any case: `sections.withTransforms` has no say here.
    ForEachCharacterValue(true, [&](auto get, auto set) { (to.*set)((from.*get)()); });
    to.SetEquipWeaponSet(from.EquipWeaponSet());
    // A section that is switched off leaves `to` with the list it already has. One that is
    // switched on is handed over whole through its setter, where reading from the wire appends.
    if (sections.withEquipWeapons)
        to.SetSelectableWeaponSets(Clone(from.SelectableWeaponSets()));
    if (sections.withAttributes)
        to.SetAttributes(Clone(from.Attributes()));
    if (sections.withSkills)
        to.SetSkills(Clone(from.Skills()));
    if (sections.withSkillUsages)
        to.SetSkillUsages(Clone(from.SkillUsages()));
    if (sections.withBuffs)
        to.SetBuffs(Clone(from.Buffs()));
    if (sections.withEquipItems)
        to.SetEquipItems(Clone(from.EquipItems()));
    if (sections.withNonEquipItems)
        to.SetNonEquipItems(Clone(from.NonEquipItems()));
    if (sections.withSummons)
        to.SetSummons(Clone(from.Summons()));
    if (sections.withHotkeys)
        to.SetHotkeys(Clone(from.Hotkeys()));
    if (sections.withQuests)
        to.SetQuests(Clone(from.Quests()));
    if (sections.withCurrencies)
        to.SetCurrencies(Clone(from.Currencies()));
    DevExtUtils::InvokeStaticDevExtMethods(ClassType, "CloneTo", from, to);
}

} // namespace PlayerCharacterDataExtensions
} // namespace Orvane
