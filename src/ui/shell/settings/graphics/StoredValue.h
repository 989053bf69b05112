#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Orvane::GraphicSettings {

/// Where a graphics value is kept in preferences, and how it stands to the quality level.
struct StoredValue {
    /// Storing the `Level` clears the custom flag. Storing a `PartOfLevel` sets it, and only while it is set is such a
    /// value restored.
    enum class Role { Level, PartOfLevel, Independent };

    static constexpr std::string_view CUSTOM_LEVEL_KEY = "GRAPHIC_SETTING_QUALITY_LEVEL_CUSTOM";

    std::string_view key;
    Role role = Role::Independent;

    static bool IsCustomLevel();
    static void SetCustomLevel(bool isCustom);

    bool ShouldRestore() const;
    void Store(int32_t value) const;
    void Store(float value) const;

private:
    void Commit() const;
};

} // namespace Orvane::GraphicSettings
