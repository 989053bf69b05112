/*
 * Gathers stateless helpers for hashing, ids, saturating sums, dates and addresses, along with the
 * random draws. Draws given a seed or a generator depend on nothing else. Those without one take a
 * fresh seed from a shared generator, and Randomizer hands out a second shared one. Both are made
 * at first use and last until ResetRandomizers drops them.
 */
#include "core/GenericUtils.h"

#include <array>

#include <openssl/evp.h>
#include <sodium.h>

namespace Orvane::GenericUtils {
namespace {

constexpr int SECONDS_PER_MINUTE = 60;
constexpr int SECONDS_PER_HOUR = 3600;
constexpr int SECONDS_PER_DAY = 86400;

std::optional<SubtractiveRandom> randomizer;
std::optional<SubtractiveRandom> seedRandomizer;

// The clock is read only for the first seed; later seeds continue the same sequence, so calls
// within one millisecond do not restart it.
int32_t NextSeed() {
    if (!seedRandomizer)
        seedRandomizer.emplace(static_cast<int32_t>(Time::UnixMilliseconds() % 1000));
    return seedRandomizer->NextInt();
}

template <class Units>
int32_t HashUnits(const Units& units) {
    // Units at even and odd positions feed separate lanes, and a zero unit ends the text. Unsigned
    // arithmetic lets the products wrap without undefined behaviour. For "a" the first lane
    // becomes 5381 * 33 ^ 97 = 177604 and the second stays 5381.
    uint32_t lanes[] = {5381, 5381};
    for (size_t position = 0; position < units.size() && units[position] != 0; ++position)
        lanes[position % 2] = lanes[position % 2] * 33 ^ units[position];
    return static_cast<int32_t>(lanes[0] + lanes[1] * 1'566'083'941u);
}

int32_t DivideRoundingUp(int32_t amount, int32_t unit) {
    return Math::CeilToInt(static_cast<float>(amount) / static_cast<float>(unit));
}

} // namespace

int32_t GenerateHashId(std::string_view id) {
    // Without this an empty id would hash to a mix of the two starting values instead of 0.
    if (id.empty())
        return 0;
    // The hash is over UTF-16 units, which for nearly every id are its bytes.
    const bool isAscii = std::ranges::all_of(id, [](unsigned char byte) { return byte < 0x80; });
    // Bytes from 0x80 up must go through UTF-16: they are not units of their own, and a signed
    // char would also widen to a negative number.
    return isAscii ? HashUnits(id) : HashUnits(Text::ToUtf16(id));
}

std::string GetMD5(std::string_view text) {
    std::array<uint8_t, 16> digest{};
    if (!EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_md5(), nullptr))
        throw std::runtime_error("MD5 is not available");
    // The format applies to each byte, and its padding keeps the length fixed: a byte of 7 becomes
    // "07".
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string GetSHA256(std::string_view text) {
    std::array<uint8_t, 32> digest{};
    if (!EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_sha256(), nullptr))
        throw std::runtime_error("SHA-256 is not available");
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

bool IsSameSecret(std::string_view a, std::string_view b) {
    // The sizes are compared first because sodium_memcmp reads the same number of bytes from both
    // texts.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string GetUniqueId(int length, std::string_view mask) {
    // sodium_init returns 1 when the library is already initialized, so only a negative result is
    // a failure. The static runs it once here.
    static const bool isReady = sodium_init() >= 0;
    if (!isReady)
        throw std::runtime_error("There is no source of strong random numbers");
    std::string id;
    if (mask.empty() || length <= 0)
        return id;
    id.reserve(static_cast<size_t>(length));
    const auto count = static_cast<uint32_t>(Count(mask));
    // A single byte cannot reach every letter of a mask this long, so each letter gets a draw of
    // its own.
    if (count > 256) {
        while (Count(id) < length)
            id += mask[randombytes_uniform(count)];
        return id;
    }
    // One draw of the system's random source for the whole id, not one a letter: bytes at or above the largest
    // multiple of the mask's size are passed over, so that every letter stays equally likely.
    const uint32_t limit = 256 - 256 % count;
    std::array<uint8_t, 64> bytes{};
    while (Count(id) < length) {
        randombytes_buf(bytes.data(), bytes.size());
        for (const uint8_t byte : bytes) {
            if (byte >= limit)
                continue;
            id += mask[byte % count];
            if (Count(id) == length)
                break;
        }
    }
    return id;
}

int32_t Increase(int32_t a, int32_t b) {
    // The sum is taken in 64 bits, where it cannot overflow, and only then clamped.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

bool CanReceive(int32_t held, int64_t added) {
    // Subtracting from the limit avoids a sum that could overflow with a large `added`. A purse
    // holding 2147483640 can take 7 but not 8, and a negative amount is refused.
    return added >= 0 && added <= int64_t{INT32_MAX} - held;
}

float RandomFloat(int32_t seed, float min, float max) {
    // A new generator for each call makes the result depend on the seed alone, not on earlier
    // draws.
    SubtractiveRandom generator(seed);
    return RandomFloat(generator, min, max);
}

float RandomFloat(SubtractiveRandom& generator, float min, float max) {
    return (max - min) * static_cast<float>(generator.NextDouble()) + min;
}

float RandomFloat(float min, float max) {
    return RandomFloat(NextSeed(), min, max);
}

int32_t RandomInt(int32_t seed, int32_t min, int32_t max) {
    return SubtractiveRandom(seed).NextInt(min, max);
}

int32_t RandomInt(SubtractiveRandom& generator, int32_t min, int32_t max) {
    return generator.NextInt(min, max);
}

int32_t RandomInt(int32_t min, int32_t max) {
    return RandomInt(NextSeed(), min, max);
}

int32_t GetNegativePositive() {
    // This draws from Random directly, so ResetRandomizers has no effect on it.
    return Random::Value() > 0.5f ? 1 : -1;
}

// The reference must not be kept across ResetRandomizers, which destroys the generator behind it.
SubtractiveRandom& Randomizer() {
    if (!randomizer)
        randomizer.emplace(Random::Range(0, INT32_MAX));
    return *randomizer;
}

void ResetRandomizers() {
    randomizer.reset();
    seedRandomizer.reset();
}

std::string GetPrettyDate(double spanSeconds, bool future) {
    static const PrettyDateTexts PAST{"a few seconds ago", "1 Minute ago", "{0} Minutes ago", "1 Hour ago",
                                      "{0} Hours ago",     "Yesterday",    "{0} Days ago",    "{0} Weeks ago",
                                      "{0} Months ago",    "Unknow"};
    static const PrettyDateTexts FUTURE{"a few seconds", "1 Minute", "{0} Minutes", "1 Hour",     "{0} Hours",
                                        "Tomorrow",      "{0} Days", "{0} Weeks",   "{0} Months", "Unknow"};
    const double days = spanSeconds / SECONDS_PER_DAY;
    // A month counts as 30 days here, which matches the threshold in the overload below.
    return GetPrettyDate(Math::ToInt(days / 30), Math::ToInt(days), Math::ToInt(spanSeconds), future ? FUTURE : PAST);
}

// The tests run from the longest unit to the shortest, so each may assume that the larger ones did
// not apply. Counts round up: 10 days read as 2 weeks, and 7201 seconds as 3 hours, while 5400
// seconds are still one hour. A negative number of days, or 12 months and more, gives the unknown
// text.
std::string GetPrettyDate(int32_t months, int32_t days, int32_t seconds, const PrettyDateTexts& texts) {
    if (days < 0)
        return texts.unknown;
    if (days >= 30)
        return months < 12 ? Text::Format(texts.months, months) : texts.unknown;
    if (days >= 7)
        return Text::Format(texts.weeks, DivideRoundingUp(days, 7));
    if (days >= 1)
        return days == 1 ? texts.aDay : Text::Format(texts.days, days);
    if (seconds >= 2 * SECONDS_PER_HOUR)
        return Text::Format(texts.hours, DivideRoundingUp(seconds, SECONDS_PER_HOUR));
    if (seconds >= SECONDS_PER_HOUR)
        return texts.anHour;
    if (seconds >= 2 * SECONDS_PER_MINUTE)
        return Text::Format(texts.minutes, DivideRoundingUp(seconds, SECONDS_PER_MINUTE));
    return seconds >= SECONDS_PER_MINUTE ? texts.aMinute : texts.now;
}

std::string Append(std::string uri, std::initializer_list<std::string_view> paths) {
    for (std::string_view path : paths) {
        // When nothing but slashes is found, npos + 1 wraps to 0 and the whole text is erased.
        uri.erase(uri.find_last_not_of('/') + 1);
        // The minimum handles a segment that is empty or all slashes, where the search returns
        // npos. So "a//" and "/b" give "a/b", and an empty last segment leaves a closing slash.
        path.remove_prefix(std::min(path.size(), path.find_first_not_of('/')));
        uri.append("/").append(path);
    }
    return uri;
}

bool IsPointInBox(Vector3 center, Vector3 half, Vector3 dirX, Vector3 dirY, Vector3 dirZ, Vector3 point) {
    // Each product is the offset along one axis of the box, so the directions must have unit
    // length for `half` to be a distance. Points on a face count as inside.
    const Vector3 offset = point - center;
    return std::abs(Math::Dot(offset, dirX)) <= half.x && std::abs(Math::Dot(offset, dirY)) <= half.y &&
           std::abs(Math::Dot(offset, dirZ)) <= half.z;
}

} // namespace Orvane::GenericUtils
