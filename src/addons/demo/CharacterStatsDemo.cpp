/*
 * Takes testStat1 through the sums and products of stats. ExtendCharacterStats registers
 * DevExtDemo_Init as a static hook, and that in turn adds listeners which change the result in
 * place.
 */
#include "addons/demo/DevExtDemo.h"
#include "core/DevExtUtils.h"
#include "gamedata/GameExtensionInstance.h"
#include "gamedata/characters/CharacterStats.h"

namespace Orvane::DevExtDemo {
namespace {

void DevExtDemo_Init() {
    GameExtensionInstance::OnAddCharacterStats().Add(
        [](CharacterStats& result, const CharacterStats& other) { result.testStat1 += other.testStat1; });
    GameExtensionInstance::OnMultiplyCharacterStatsWithNumber().Add(
        [](CharacterStats& result, float multiplier) { result.testStat1 *= multiplier; });
    // Stats multiply member by member: 4 in the result and 0.5 in the other leave 2.
    GameExtensionInstance::OnMultiplyCharacterStats().Add(
        [](CharacterStats& result, const CharacterStats& other) { result.testStat1 *= other.testStat1; });
}

} // namespace

void ExtendCharacterStats() {
    DevExtUtils::AddStaticMethod("GameExtensionInstance", "Init", DevExtDemo_Init);
}

} // namespace Orvane::DevExtDemo
