/*
 * Logs a player's life, damage and buffs. ExtendPlayers hooks Awake and OnDestroy; at Awake,
 * WatchPlayer subscribes to the player's events, whose listeners pass their values to
 * LogPlayerEvent for formatting.
 */
#include <fmt/ranges.h>

#include "addons/demo/DevExtDemo.h"
#include "core/DevExtUtils.h"
#include "entities/characters/PlayerCharacterEntity.h"
#include "gamedata/skills/BaseSkill.h"

namespace Orvane::DevExtDemo {
namespace {

// Takes values of mixed types and leaves the formatting until the flag has been checked. The tuple
// holds references, which is enough because it is used up within the call; with no arguments the
// brackets stay empty.
void LogPlayerEvent(const PlayerCharacterEntity& player, std::string_view event, const auto&... arguments) {
    if (player.writeAddonLog) {
        Log::Info(player.Owner().Name(), "PlayerCharacterEntity.{}({})", event,
                  fmt::join(std::tie(arguments...), ", "));
    }
}

// Damage may come without an attacker, and then the name is empty.
std::string NameOfAttacker(const BaseGameEntity* attacker) {
    return attacker ? attacker->Owner().Name() : std::string();
}

void WatchPlayer(PlayerCharacterEntity& player) {
    LogPlayerEvent(player, "Awake");
    // The listeners are the player's own, so they end with it.
    const std::pair<Event<>*, const char*> plainEvents[] = {
        {&player.onStart, "OnStart"},     {&player.onEnable, "OnEnable"},
        {&player.onDisable, "OnDisable"}, {&player.onUpdate, "OnUpdate"},
        {&player.onSetup, "OnSetup"},     {&player.onSetupNetElements, "OnSetupNetElements"},
    };
    // The name is copied into the lambda, since the table does not outlive this function.
    for (const auto& [event, name] : plainEvents)
        event->Add(&player, [&player, name] { LogPlayerEvent(player, name); });

    player.onNetworkDestroy.Add(&player,
                                [&player](uint8_t reason) { LogPlayerEvent(player, "OnNetworkDestroy", reason); });
    // Logs how many damage amounts there are, not the amounts. With no attacker, two amounts and
    // no skill the line ends in OnReceiveDamage(, 2, No Debuff).
    player.onReceiveDamage.Add(&player, [&player](const DamageHit& hit, BaseGameEntity* attacker) {
        LogPlayerEvent(player, "OnReceiveDamage", NameOfAttacker(attacker), hit.damageAmounts.size(),
                       hit.skill ? hit.skill->Title() : "No Debuff");
    });
    player.onReceivedDamage.Add(&player, [&player](const DamageHit&, DamageOutcome outcome, BaseGameEntity* attacker) {
        LogPlayerEvent(player, "OnReceivedDamage", NameOfAttacker(attacker), EnumName(outcome.combatAmountType),
                       outcome.totalDamage);
    });
    // The applier is logged by id, as it arrives as an EntityInfo and not as an entity.
    player.onApplyBuff.Add(&player, [&player](int32_t dataId, BuffType type, int32_t level, const EntityInfo& applier) {
        LogPlayerEvent(player, "OnApplyBuff", dataId, EnumName(type), level, applier.id);
    });
}

} // namespace

void ExtendPlayers() {
    DevExtUtils::AddInstanceMethod("Awake", WatchPlayer);
    DevExtUtils::AddInstanceMethod("OnDestroy",
                                   [](PlayerCharacterEntity& player) { LogPlayerEvent(player, "OnDestroy"); });
}

} // namespace Orvane::DevExtDemo
