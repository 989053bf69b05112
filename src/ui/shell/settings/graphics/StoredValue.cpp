/*
 * Writes a graphics value to preferences and decides whether a stored one may be restored. Both
 * Store methods write first and leave saving to Commit, which also updates the custom flag where
 * the value's role calls for it.
 */
#include "ui/shell/settings/graphics/StoredValue.h"

#include "engine/base/Preferences.h"

namespace Orvane::GraphicSettings {

bool StoredValue::IsCustomLevel() {
    return Engine::Preferences::GetInt(CUSTOM_LEVEL_KEY) > 0;
}

void StoredValue::SetCustomLevel(bool isCustom) {
    Engine::Preferences::SetInt(CUSTOM_LEVEL_KEY, isCustom ? 1 : 0);
    Engine::Preferences::Save();
}

bool StoredValue::ShouldRestore() const {
    return Engine::Preferences::Has(key) && (role != Role::PartOfLevel || IsCustomLevel());
}

void StoredValue::Store(int32_t value) const {
    Engine::Preferences::SetInt(key, value);
    Commit();
}

void StoredValue::Store(float value) const {
    Engine::Preferences::SetFloat(key, value);
    Commit();
}

void StoredValue::Commit() const {
    // The other two roles save too, inside SetCustomLevel.
    if (role == Role::Independent)
        Engine::Preferences::Save();
    else
        SetCustomLevel(role == Role::PartOfLevel);
}

} // namespace Orvane::GraphicSettings
