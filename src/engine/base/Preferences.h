#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The player's settings, kept in one file of the data folder and read on first use. A value of another kind than the
/// one asked for counts as missing. A damaged file is set aside.
namespace Orvane::Engine::Preferences {

bool Has(std::string_view key);
int32_t GetInt(std::string_view key, int32_t fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int32_t value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void Remove(std::string_view key);

/// Writes what has changed: at once, or from Update when the last write was under a second of unscaled time ago.
/// It is cheap enough to call every frame.
void Save();
/// Carries out a postponed Save. The frame loop calls it.
void Update();
/// Writes any change now and forgets the values, so that the next use reads the data folder again.
void Close();

} // namespace Orvane::Engine::Preferences
