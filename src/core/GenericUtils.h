#pragma once

#include <initializer_list>

#include "core/SceneUtils.h"
#include "core/random/SubtractiveRandom.h"

/// Small helpers that the whole game leans on. Those for scene objects are in SceneUtils.h.
namespace Orvane::GenericUtils {

inline constexpr std::string_view UNIQUE_ID_ALPHABET =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-";

/// The DataId of a text id, and 0 for an empty one. Saves and messages carry it, so it must never change.
int32_t GenerateHashId(std::string_view id);
/// 32 lower-case hexadecimal digits.
std::string GetMD5(std::string_view text);
/// 64 lower-case hexadecimal digits.
std::string GetSHA256(std::string_view text);
/// Whether two texts are the same, in a time that tells nothing of where they differ; only their lengths show.
bool IsSameSecret(std::string_view a, std::string_view b);
/// An id that cannot be guessed.
std::string GetUniqueId(int length = 16, std::string_view mask = UNIQUE_ID_ALPHABET);

/// The sum, held at the nearest limit when it does not fit.
int32_t Increase(int32_t a, int32_t b);
/// Whether a purse, bank or balance holding `held` can take `added` more. A transfer asks this before it takes
/// anything from the other side, and is refused when the answer is no: the excess would otherwise vanish.
bool CanReceive(int32_t held, int64_t added);

/// The same on every peer for the same seed.
float RandomFloat(int32_t seed, float min, float max);
float RandomFloat(SubtractiveRandom& generator, float min, float max);
float RandomFloat(float min, float max);
/// These exclude `max`, unless the bounds are equal. Reversed bounds throw std::invalid_argument.
int32_t RandomInt(int32_t seed, int32_t min, int32_t max);
int32_t RandomInt(SubtractiveRandom& generator, int32_t min, int32_t max);
int32_t RandomInt(int32_t min, int32_t max);
/// 1 or -1.
int32_t GetNegativePositive();

/// The generator for shuffles and weighted draws, which no peer repeats. It takes its seed from Engine::Random.
SubtractiveRandom& Randomizer();
/// Makes the shared generators take new seeds at their next use.
void ResetRandomizers();

template <class List>
void Shuffle(List& list, SubtractiveRandom& generator = Randomizer()) {
    const int count = Count(list);
    for (int i = 0; i < count - 1; ++i)
        std::swap(list[i], list[generator.NextInt(i, count)]);
}

/// The number in a style such as "N0", with a "+" unless it is negative.
template <class Number>
std::string ToBonusString(Number value, std::string_view format) {
    return (value >= 0 ? "+" : "") + Text::Number(value, format);
}

/// The wording of GetPrettyDate. "{0}" stands for the count.
struct PrettyDateTexts {
    std::string now;
    std::string aMinute;
    std::string minutes;
    std::string anHour;
    std::string hours;
    std::string aDay;
    std::string days;
    std::string weeks;
    std::string months;
    std::string unknown;
};

/// How long ago something was, or how far off it is: "3 Days ago", "Tomorrow".
std::string GetPrettyDate(double spanSeconds, bool future = false);
std::string GetPrettyDate(int32_t months, int32_t days, int32_t seconds, const PrettyDateTexts& texts);

/// Joins an address and path segments with exactly one "/" between each two.
std::string Append(std::string uri, std::initializer_list<std::string_view> paths);

constexpr Color SetAlpha(Color color, float alpha) {
    return color.WithAlpha(alpha);
}
inline Vector3 GetXZ(Vector3 vector) {
    return {vector.x, 0, vector.z};
}
inline Vector3 GetXY(Vector3 vector) {
    return {vector.x, vector.y, 0};
}
/// The box is turned so that its axes lie along the three directions.
bool IsPointInBox(Vector3 center, Vector3 half, Vector3 dirX, Vector3 dirY, Vector3 dirZ, Vector3 point);

} // namespace Orvane::GenericUtils
