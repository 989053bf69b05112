/*
 * Runs the timed effects on a character. EntityUpdate gathers time and, about once a second, goes
 * through the vehicle's buff, the summons, the buffs and the skill usages. Recover keeps a
 * CharacterRecoveryData in _recoveryBuffs under each effect's key, so that fractions survive
 * between ticks, and records whose entry is gone are dropped at the end. Apart from the ticks, the
 * event methods roll for buffs to fall off, and clear a cached flag once no candidate is left.
 */
#include "combat/ticks/CharacterSkillAndBuffComponent.h"

namespace Orvane {

namespace {

/// Visits the entries from the last to the first, each with the index that it has at that moment: a tick of damage can
/// take buffs off, or kill the character and end the walk.
template <class Entry>
void WalkWhileAlive(const BaseCharacterEntity& character, const EntryList<Entry>& list, auto visit) {
    // A copy, because visitors remove entries from the list itself. Its shared pointers also keep
    // an entry alive after the list has let it go.
    const std::vector<std::shared_ptr<Entry>> entries = list.Elements();
    for (auto entry = entries.rbegin(); entry != entries.rend() && !character.IsDead(); ++entry) {
        if (const int index = IndexOf(list, *entry); index >= 0)
            visit(*entry, index);
    }
}

/// False when the entry had run out, and has been removed instead.
template <class Entry>
bool CountDown(EntryList<Entry>& list, int index, float seconds) {
    const std::shared_ptr<Entry> entry = list[index];
    // Tested before the time is taken off, so an entry that runs out in this tick stays in the
    // list until the next one.
    if (entry->ShouldRemove()) {
        list.RemoveAt(index);
        return false;
    }
    entry->Update(seconds);
    // The entry was changed through its pointer, which the list can't see; Set passes the change
    // through the list.
    list.Set(index, entry);
    return true;
}

} // namespace

void CharacterSkillAndBuffComponent::EntityUpdate() {
    if (!Entity()->IsServer())
        return;
    _updatingTime += Time::UnscaledDeltaTime();
    // The time has already been added, so a tick put off by recaching covers the delay as well.
    if (Entity()->IsRecaching() || Entity()->IsDead() || _updatingTime < SKILL_BUFF_UPDATE_DURATION)
        return;

    const float seconds = std::exchange(_updatingTime, 0);
    TickVehicleBuff(seconds);
    TickSummons(seconds);
    TickBuffs(seconds);
    TickSkillUsages(seconds);
    // Buffs also leave through RollRemovals, which doesn't touch _recoveryBuffs. Sweeping after
    // the walks means that this never erases a record while its Apply is running.
    DropUnusedRecoveries();
}

void CharacterSkillAndBuffComponent::TickVehicleBuff(float seconds) {
    const Ref<IVehicleEntity> vehicle = Entity()->PassengingVehicleEntity();
    // Stores the present vehicle and compares the previous one in a single step. All vehicles
    // share one key, which DropUnusedRecoveries spares, so the old record has to go here before
    // another vehicle's buff can be set up.
    if (std::exchange(_lastVehicle, vehicle) != vehicle)
        _recoveryBuffs.erase(KEY_VEHICLE_BUFF);
    if (vehicle)
        Recover(KEY_VEHICLE_BUFF, nullptr, vehicle->GetBuff(), seconds);
}

void CharacterSkillAndBuffComponent::TickSummons(float seconds) {
    EntryList<CharacterSummon>& summons = Entity()->Summons();
    WalkWhileAlive(*Entity(), summons, [&](const CharacterSummonPtr& summon, int index) {
        if (!CountDown(summons, index, seconds)) {
            _recoveryBuffs.erase(summon->id);
            summon->UnSummon(*Entity());
        }
        Recover(summon->id, nullptr, summon->GetBuff(), seconds);
    });
}

void CharacterSkillAndBuffComponent::TickBuffs(float seconds) {
    EntryList<CharacterBuff>& buffs = Entity()->Buffs();
    WalkWhileAlive(*Entity(), buffs, [&](const CharacterBuffPtr& buff, int index) {
        if (!CountDown(buffs, index, seconds))
            _recoveryBuffs.erase(buff->id);
        Recover(buff->id, buff, buff->GetBuff(), seconds);
    });
}

void CharacterSkillAndBuffComponent::TickSkillUsages(float seconds) {
    EntryList<CharacterSkillUsage>& usages = Entity()->SkillUsages();
    // Cooldowns heal and harm nothing, so they need no recovery record.
    WalkWhileAlive(*Entity(), usages, [&](const auto&, int index) { CountDown(usages, index, seconds); });
}

void CharacterSkillAndBuffComponent::Recover(const std::string& key, const CharacterBuffPtr& entry,
                                             const CalculatedBuff& buff, float seconds) {
    const float duration = buff.GetDuration();
    // Also keeps the division below from dividing by zero.
    if (duration <= 0)
        return;
    const auto [record, isNew] = _recoveryBuffs.try_emplace(key, *Entity());
    // The rates are taken once, on the first tick; later ticks reuse them until the record is
    // erased.
    if (isNew)
        record->second.SetupByBuff(entry, buff);
    // The rates are totals for the whole duration. Over 4 seconds, a tick of 1 second applies 0.25
    // of them, so 40 points of healing arrive as 10 a tick.
    record->second.Apply(1 / duration * seconds);
}

void CharacterSkillAndBuffComponent::DropUnusedRecoveries() {
    std::erase_if(_recoveryBuffs, [&](const auto& record) {
        const auto hasKey = [&](const auto& entry) { return entry->id == record.first; };
        return record.first != KEY_VEHICLE_BUFF && Entity()->Buffs().FindIndex(hasKey) < 0 &&
               Entity()->Summons().FindIndex(hasKey) < 0;
    });
}

bool CharacterSkillAndBuffComponent::RollRemovals(float (CalculatedBuff::*chanceOf)() const) {
    EntryList<CharacterBuff>& buffs = Entity()->Buffs();
    bool isAnyLeft = false;
    // Runs backwards, so that removing an entry doesn't shift the ones still to be visited.
    for (int index = buffs.Count() - 1; index >= 0; --index) {
        const float chance = (buffs[index]->GetBuff().*chanceOf)();
        // A buff without this chance doesn't count as left, and so can't keep the caller's flag
        // set.
        if (chance <= 0)
            continue;
        if (Random::Value() <= chance)
            buffs.RemoveAt(index);
        else
            isAnyLeft = true;
    }
    return isAnyLeft;
}

void CharacterSkillAndBuffComponent::OnAttack() {
    CharacterDataCache& caches = GetCaches(*Entity());
    // The cached flag spares attacks the walk over the buffs. The roll runs only when the flag is
    // set, and a false result clears it. The other event methods work alike, each with its own
    // flag and chance.
    if (caches.HavingChanceToRemoveBuffWhenAttack() && !RollRemovals(&CalculatedBuff::GetRemoveBuffWhenAttackChance))
        caches.ClearChanceToRemoveBuffWhenAttack();
}

void CharacterSkillAndBuffComponent::OnUseSkill() {
    CharacterDataCache& caches = GetCaches(*Entity());
    if (caches.HavingChanceToRemoveBuffWhenUseSkill() &&
        !RollRemovals(&CalculatedBuff::GetRemoveBuffWhenUseSkillChance))
        caches.ClearChanceToRemoveBuffWhenUseSkill();
}

void CharacterSkillAndBuffComponent::OnAttacked() {
    CharacterDataCache& caches = GetCaches(*Entity());
    if (caches.HavingChanceToRemoveBuffWhenAttacked() &&
        !RollRemovals(&CalculatedBuff::GetRemoveBuffWhenAttackedChance))
        caches.ClearChanceToRemoveBuffWhenAttacked();
}

void CharacterSkillAndBuffComponent::OnUseItem() {
    CharacterDataCache& caches = GetCaches(*Entity());
    if (caches.HavingChanceToRemoveBuffWhenUseItem() && !RollRemovals(&CalculatedBuff::GetRemoveBuffWhenUseItemChance))
        caches.ClearChanceToRemoveBuffWhenUseItem();
}

void CharacterSkillAndBuffComponent::OnPickupItem() {
    CharacterDataCache& caches = GetCaches(*Entity());
    if (caches.HavingChanceToRemoveBuffWhenPickupItem() &&
        !RollRemovals(&CalculatedBuff::GetRemoveBuffWhenPickupItemChance))
        caches.ClearChanceToRemoveBuffWhenPickupItem();
}

} // namespace Orvane
