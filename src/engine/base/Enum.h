#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvane::Engine {

/// The names of an `enum class`, which the compiler supplies: no enumeration is listed twice.
/// Enumerators are found among -1, 0..255 and the powers of two; see ENUM_LIMIT for others.
class EnumInfo {
public:
    struct Member {
        std::string name;
        int64_t value = 0;
    };

    /// `signature` is that of a function template whose arguments are the `values`.
    EnumInfo(std::string_view signature, std::span<const int64_t> values);

    EnumInfo(const EnumInfo&) = delete;

    /// Every enumeration whose names have been asked for so far.
    static const std::vector<const EnumInfo*>& All();

    const std::string& Name() const { return _name; }
    /// In order of value.
    const std::vector<Member>& Members() const { return _members; }
    std::optional<int64_t> ValueOf(std::string_view name) const;
    /// The number itself, for a value without a name.
    std::string NameOf(int64_t value) const;

private:
    std::string _name;
    std::vector<Member> _members;
};

/// Specialise it for an enumeration with values above 255 that are not powers of two.
template <class Enum>
inline constexpr int ENUM_LIMIT = 256;

namespace Detail {

template <auto... Values>
EnumInfo DescribeEnumerators() {
    static constexpr int64_t VALUES[] = {static_cast<int64_t>(Values)...};
    return EnumInfo(__PRETTY_FUNCTION__, VALUES);
}

template <class Enum, int... Small, int... Bits>
EnumInfo DescribeEnum(std::integer_sequence<int, Small...>, std::integer_sequence<int, Bits...>) {
    return DescribeEnumerators<static_cast<Enum>(-1), static_cast<Enum>(Small)...,
                               static_cast<Enum>(int64_t{256} << Bits)...>();
}

} // namespace Detail

template <class Enum>
const EnumInfo& EnumInfoOf() {
    static const EnumInfo info = Detail::DescribeEnum<Enum>(std::make_integer_sequence<int, ENUM_LIMIT<Enum>>(),
                                                            std::make_integer_sequence<int, 24>());
    return info;
}

template <class Enum>
std::string EnumName(Enum value) {
    return EnumInfoOf<Enum>().NameOf(static_cast<int64_t>(value));
}

template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
    const std::optional<int64_t> value = EnumInfoOf<Enum>().ValueOf(name);
    return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

/// Whether every bit of `flag` is set.
template <class Enum>
    requires std::is_enum_v<Enum>
constexpr bool HasFlag(Enum flags, Enum flag) {
    return (static_cast<uint64_t>(flags) & static_cast<uint64_t>(flag)) == static_cast<uint64_t>(flag);
}

} // namespace Orvane::Engine

/// Gives an enumeration of bits its operators. Write it after the enumeration, at namespace scope.
#define ORVANE_FLAGS(Enum)                                                                                             \
    constexpr Enum operator|(Enum a, Enum b) {                                                                         \
        return Enum(uint64_t(a) | uint64_t(b));                                                                        \
    }                                                                                                                  \
    constexpr Enum operator&(Enum a, Enum b) {                                                                         \
        return Enum(uint64_t(a) & uint64_t(b));                                                                        \
    }                                                                                                                  \
    constexpr Enum operator~(Enum a) {                                                                                 \
        return Enum(~uint64_t(a));                                                                                     \
    }                                                                                                                  \
    constexpr Enum& operator|=(Enum& a, Enum b) {                                                                      \
        return a = a | b;                                                                                              \
    }                                                                                                                  \
    constexpr Enum& operator&=(Enum& a, Enum b) {                                                                      \
        return a = a & b;                                                                                              \
    }
