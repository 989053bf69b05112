/*
 * Logs what happens to a monster, from Awake to OnDestroy. ExtendMonsters registers two instance
 * hooks; the Awake one, WatchMonster, subscribes to the monster's own events, and every listener
 * reports through LogMonsterEvent.
 */
#include "addons/demo/DevExtDemo.h"
#include "core/DevExtUtils.h"
#include "entities/characters/MonsterCharacterEntity.h"

namespace Orvane::DevExtDemo {
namespace {

// The flag is read at each call, not at Awake, so a change to it counts from the next event on.
void LogMonsterEvent(const MonsterCharacterEntity& monster, std::string_view event, std::string_view arguments = {}) {
    if (monster.writeAddonLog)
        Log::Info(monster.Owner().Name(), "MonsterCharacterEntity.{}({})", event, arguments);
}

void WatchMonster(MonsterCharacterEntity& monster) {
    LogMonsterEvent(monster, "Awake");
    // The listeners are the monster's own, so they end with it.
    const std::pair<Event<>*, const char*> plainEvents[] = {
        {&monster.onStart, "OnStart"},     {&monster.onEnable, "OnEnable"},
        {&monster.onDisable, "OnDisable"}, {&monster.onUpdate, "OnUpdate"},
        {&monster.onSetup, "OnSetup"},     {&monster.onSetupNetElements, "OnSetupNetElements"},
    };
    // The table is gone when the function returns, so the lambda copies the name's pointer, which
    // leads to a literal, and refers to the monster itself.
    for (const auto& [event, name] : plainEvents)
        event->Add(&monster, [&monster, name] { LogMonsterEvent(monster, name); });

    // A reason of 2 is logged as OnNetworkDestroy(2). The temporary string lives until the call
    // ends, which is long enough for the string_view.
    monster.onNetworkDestroy.Add(
        &monster, [&monster](uint8_t reason) { LogMonsterEvent(monster, "OnNetworkDestroy", std::to_string(reason)); });
    monster.onReceiveDamage.Add(&monster, [&monster](const DamageHit& hit, auto&&) {
        LogMonsterEvent(monster, "OnReceiveDamage", fmt::format("{}, {}", EnumName(hit.position), hit.instigator.id));
    });
    monster.onReceivedDamage.Add(&monster, [&monster](const DamageHit& hit, DamageOutcome outcome, auto&&) {
        LogMonsterEvent(monster, "OnReceivedDamage",
                        fmt::format("{}, {}, {}, {}", EnumName(hit.position), hit.instigator.id,
                                    EnumName(outcome.combatAmountType), outcome.totalDamage));
    });
}

} // namespace

void ExtendMonsters() {
    DevExtUtils::AddInstanceMethod("Awake", WatchMonster);
    DevExtUtils::AddInstanceMethod("OnDestroy",
                                   [](MonsterCharacterEntity& monster) { LogMonsterEvent(monster, "OnDestroy"); });
}

} // namespace Orvane::DevExtDemo
