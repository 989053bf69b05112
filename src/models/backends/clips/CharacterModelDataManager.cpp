/*
 * Holds one copied item of each kind in variables shared by the whole program, until the next copy
 * or Clear.
 */
#include "models/backends/clips/CharacterModelDataManager.h"

namespace Orvane::CharacterModelDataManager {
namespace {

DefaultAnimations defaultAnimations;
SharedList<WeaponAnimations> copyingWeaponAnimations;
SharedList<SkillAnimations> copyingSkillAnimations;

} // namespace

void CopyDefaultAnimations(const DefaultAnimations& data) {
    // Copied by value, so later edits to the source do not show, unlike with the two lists.
    defaultAnimations = data;
}

void CopyWeaponAnimations(SharedList<WeaponAnimations> data) {
    copyingWeaponAnimations = std::move(data);
}

void CopySkillAnimations(SharedList<SkillAnimations> data) {
    copyingSkillAnimations = std::move(data);
}

DefaultAnimations PasteDefaultAnimations() {
    return defaultAnimations;
}

std::vector<WeaponAnimations> PasteWeaponAnimations() {
    // Returns a new list, so editing the result leaves the clipboard as it was; the clips it
    // points to are still shared.
    return copyingWeaponAnimations ? *copyingWeaponAnimations : std::vector<WeaponAnimations>();
}

std::vector<SkillAnimations> PasteSkillAnimations() {
    return copyingSkillAnimations ? *copyingSkillAnimations : std::vector<SkillAnimations>();
}

void Clear() {
    defaultAnimations = {};
    // Also gives up this clipboard's share in the list, which may free it.
    copyingWeaponAnimations.reset();
    copyingSkillAnimations.reset();
}

} // namespace Orvane::CharacterModelDataManager
