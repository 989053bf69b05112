#pragma once

/// Sample add-ons, each small enough to copy as the start of a real one.
namespace Orvane::DevExtDemo {

/// Logs the start of the game. The simplest kind: a function on an instance hook.
void ExtendGameInstance();
/// Carries a stat of its own, `testStat1`, through the arithmetic of stats. It shows a static hook.
void ExtendCharacterStats();
/// Logs the life of every monster that has `writeAddonLog` set. It shows how a hook leads to an object's events.
void ExtendMonsters();
/// The same for players, with their buffs.
void ExtendPlayers();
/// Logs the hooks of a LAN manager that has `writeAddonLog` set, where an add-on would register its messages.
void ExtendLanManager();

} // namespace Orvane::DevExtDemo
