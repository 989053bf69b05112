/*
 * Recovers enumerator names from the text of a compiler-made function signature and answers
 * lookups both ways. The constructor walks the signature and the values in step, keeps the named
 * ones, sorts them and adds itself to a registry shared by all enumerations.
 */
#include "engine/base/Enum.h"

#include <algorithm>

namespace Orvane::Engine {
namespace {

// A function-local static exists from its first use, so an EnumInfo built during static
// initialisation can register.
std::vector<const EnumInfo*>& KnownEnums() {
    static std::vector<const EnumInfo*> enums;
    return enums;
}

} // namespace

EnumInfo::EnumInfo(std::string_view signature, std::span<const int64_t> values) {
    // The signature ends in "[Values = <Space::Fruit::Apple, (Space::Fruit)1, ...>]": a cast marks a nameless value.
    constexpr std::string_view OPENING = "[Values = <";
    std::string_view rest = signature.substr(signature.find(OPENING) + OPENING.size());
    rest.remove_suffix(2);
    for (const int64_t value : values) {
        const std::string_view entry = rest.substr(0, rest.find(", "));
        rest.remove_prefix(std::min(rest.size(), entry.size() + 2));

        const size_t lastScope = entry.rfind("::");
        if (lastScope == std::string_view::npos || entry.find(')', lastScope) != std::string_view::npos)
            continue;
        const std::string_view name = entry.substr(lastScope + 2);
        // Different inputs can name one enumerator: for a uint8_t enumeration, 256 converts to 0
        // and repeats its name.
        if (ValueOf(name))
            continue;
        const std::string_view scope = entry.substr(0, lastScope);
        _name = scope.substr(scope.rfind(':') + 1);
        _members.push_back({std::string(name), value});
    }
    // NameOf searches by bisection and needs this order; ValueOf scans, so it already works in the
    // loop above.
    std::ranges::stable_sort(_members, {}, &Member::value);
    // Stores the address, so the object must outlive the uses of All; EnumInfoOf keeps it in a
    // static.
    KnownEnums().push_back(this);
}

const std::vector<const EnumInfo*>& EnumInfo::All() {
    return KnownEnums();
}

std::optional<int64_t> EnumInfo::ValueOf(std::string_view name) const {
    const auto found = std::ranges::find(_members, name, &Member::name);
    return found == _members.end() ? std::nullopt : std::optional(found->value);
}

std::string EnumInfo::NameOf(int64_t value) const {
    const auto found = std::ranges::lower_bound(_members, value, {}, &Member::value);
    return found != _members.end() && found->value == value ? found->name : std::to_string(value);
}

} // namespace Orvane::Engine
