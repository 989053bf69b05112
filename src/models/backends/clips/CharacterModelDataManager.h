#pragma once

#include "models/backends/clips/ClipAnimations.h"

/// For authoring tools: a clipboard that carries animation sets from one model to another.
namespace Orvane::CharacterModelDataManager {

template <class Set>
using SharedList = std::shared_ptr<const std::vector<Set>>;

void CopyDefaultAnimations(const DefaultAnimations& data);
/// These keep the list itself, so a change to it before the paste shows in the paste.
void CopyWeaponAnimations(SharedList<WeaponAnimations> data);
void CopySkillAnimations(SharedList<SkillAnimations> data);

/// These are empty when nothing was copied.
DefaultAnimations PasteDefaultAnimations();
std::vector<WeaponAnimations> PasteWeaponAnimations();
std::vector<SkillAnimations> PasteSkillAnimations();

void Clear();

} // namespace Orvane::CharacterModelDataManager
