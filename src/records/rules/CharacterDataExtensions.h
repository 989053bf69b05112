#pragma once

// The rules that apply to any character. They take the record first, and work on live entities too.
#include "records/caches/CharacterDataCache.h"
#include "records/rules/CharacterLayers.h"
#include "records/rules/CharacterLookups.h"
#include "records/rules/CharacterRequirements.h"
#include "records/rules/CharacterWeapons.h"
#include "records/rules/ItemStacks.h"
