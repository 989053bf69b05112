/*
 * Converts records to Nrbf values and back, using one transfer function per type for both
 * directions. The selector looks up the function by type and runs it on a SerializationInfo, whose
 * Pack and Unpack call the selector again for nested records. Values of the wrong shape or range
 * throw Nrbf::Error, which Tolerant turns into false and SaveFiles into a report of damage.
 */
#include "host/saves/SerializationInfo.h"

namespace Orvane {
namespace {

constexpr const char* GAME_LIBRARY = "GameModule";

std::string FullClassName(std::string_view name) {
    return fmt::format("Orvane.{}", name);
}

const Nrbf::Value& MemberOf(const Nrbf::Value& value, std::string_view name) {
    static const Nrbf::Value ABSENT;
    const auto* record = value.As<Nrbf::Record>();
    if (!record)
        throw Nrbf::Error("A record was expected");
    const auto member = std::ranges::find(record->members, name, &Nrbf::Member::name);
    return member == record->members.end() ? ABSENT : member->value;
}

} // namespace

// "CharacterItem" becomes "Orvane.CharacterItem". A name that already has its namespace is not in
// the list, and Load then compares it as it stands.
std::optional<std::string> PlayerCharacterDataTypeBinder::BindToType(std::string_view typeName) {
    static constexpr std::string_view BARE_NAMES[] = {
        "PlayerCharacterData",  "CharacterAttribute", "CharacterBuff",       "CharacterHotkey", "CharacterItem",
        "CharacterQuest",       "CharacterSkill",     "CharacterSkillUsage", "CharacterSummon", "EquipWeapons",
        "StorageCharacterItem", "StorageSaveData",    "BuildingSaveData",    "WorldSaveData",   "SummonBuffsSaveData"};
    return Contains(BARE_NAMES, typeName) ? std::optional(FullClassName(typeName)) : std::nullopt;
}

// The reference lets the caller adjust the entry, for instance to mark a value type. Adding a type
// twice replaces the first entry.
SurrogateSelector::Surrogate& SurrogateSelector::Add(std::type_index type, std::string_view name,
                                                     std::function<void(void*, SerializationInfo&)> transfer) {
    return _surrogates[type] = {.className = FullClassName(name), .transfer = std::move(transfer)};
}

// A type nobody registered is a mistake in the program and not in the file, so this is no
// Nrbf::Error and passes through the handlers for damaged files.
const SurrogateSelector::Surrogate& SurrogateSelector::SurrogateOf(std::type_index type) const {
    const Surrogate* surrogate = Find(_surrogates, type);
    if (!surrogate)
        throw std::logic_error(fmt::format("{} has no surrogate", type.name()));
    return *surrogate;
}

// `record` must point to an object of exactly this type, since the transfer function casts it
// unchecked.
Nrbf::Record SurrogateSelector::Save(std::type_index type, void* record) const {
    const Surrogate& surrogate = SurrogateOf(type);
    Nrbf::Record written{surrogate.className, GAME_LIBRARY};
    SerializationInfo info(*this, written);
    surrogate.transfer(record, info);
    return written;
}

void SurrogateSelector::Load(std::type_index type, const Nrbf::Value& value, void* record) const {
    const Surrogate& surrogate = SurrogateOf(type);
    const auto* read = value.As<Nrbf::Record>();
    // A bare name is completed before the comparison, so both "CharacterItem" and
    // "Orvane.CharacterItem" match. Value types skip the name check but must still be records.
    if (!read ||
        (!surrogate.isValueType &&
         PlayerCharacterDataTypeBinder::BindToType(read->className).value_or(read->className) != surrogate.className))
        throw Nrbf::Error(fmt::format("A record of the class {} was expected", surrogate.className));
    SerializationInfo info(*this, *read);
    surrogate.transfer(record, info);
}

// Tries each member at most once, wrapping at the end. With members a, b, c and the position at 1,
// asking for c tries b and c; asking for a next finds it at once, as 3 % 3 is 0. A failed search
// goes full circle and ends where it began. Only for reading, as `_read` is null otherwise.
const Nrbf::Value* SerializationInfo::Lookup(std::string_view key) {
    const std::vector<Nrbf::Member>& members = _read->members;
    for (size_t tried = 0; tried < members.size(); ++tried) {
        const Nrbf::Member& member = members[_nextMember++ % members.size()];
        if (member.name == key)
            return &member.value;
    }
    return nullptr;
}

// A 64-bit integer is taken directly, because a double is exact only up to 2^53. Other numbers are
// rounded, 2.6 to 3, and a result outside the range throws instead of wrapping: 300 does not fit
// an int8_t.
int64_t SerializationInfo::ToInteger(const Nrbf::Value& value, int64_t min, int64_t max) {
    const int64_t integer = value.As<int64_t>() ? *value.As<int64_t>() : Math::ToInt64(std::nearbyint(ToNumber(value)));
    if (integer < min || integer > max)
        throw Nrbf::Error("A number is out of range");
    return integer;
}

// The branch is chosen at compile time for each alternative of the value. Text is not parsed, so
// "12" throws.
double SerializationInfo::ToNumber(const Nrbf::Value& value) {
    const auto convert = []<class T>(const T& alternative) -> double {
        if constexpr (std::is_arithmetic_v<T>)
            return static_cast<double>(alternative);
        else
            throw Nrbf::Error("A number was expected");
    };
    return std::visit(convert, value);
}

// Null stands for an empty text, while a number throws.
std::string SerializationInfo::ToText(const Nrbf::Value& value) {
    if (!value.IsNull() && !value.As<std::string>())
        throw Nrbf::Error("A text was expected");
    return value.IsNull() ? "" : *value.As<std::string>();
}

// The span points into `list`, which must outlive it.
std::span<const Nrbf::Value> SerializationInfo::ElementsOf(const Nrbf::Value& list) {
    if (list.IsNull())
        return {};
    if (const auto* array = list.As<Nrbf::Array>())
        return *array;
    // A list object keeps spare room at the end of its array.
    const std::span<const Nrbf::Value> room = ElementsOf(MemberOf(list, "_items"));
    // With four items and a size of 3 the first three are returned; a size of 5 throws, as it
    // exceeds the array.
    return room.first(static_cast<size_t>(ToInteger(MemberOf(list, "_size"), 0, Count(room))));
}

// Writes the same list object that ElementsOf reads, with a size equal to the array's length and
// so no spare room.
Nrbf::Value SerializationInfo::PackIntegers(const IntegerList& list) {
    return Nrbf::Record{FullClassName("List"),
                        GAME_LIBRARY,
                        {{"_items", Nrbf::Array(list.begin(), list.end())}, {"_size", Count(list)}}};
}

Nrbf::Value SerializationInfo::PackIntegers(const IntegerMap& map) {
    Nrbf::Array pairs;
    for (const auto& [key, value] : map)
        pairs.emplace_back(Nrbf::Record{FullClassName("Pair"), GAME_LIBRARY, {{"key", key}, {"value", value}}});
    return Nrbf::Record{FullClassName("Map"), GAME_LIBRARY, {{"KeyValuePairs", std::move(pairs)}}};
}

// Adds to what the list already holds; it is not emptied first.
void SerializationInfo::UnpackIntegers(const Nrbf::Value& stored, IntegerList& list) {
    for (const Nrbf::Value& element : ElementsOf(stored))
        list.push_back(static_cast<int32_t>(ToInteger(element, INT32_MIN, INT32_MAX)));
}

void SerializationInfo::UnpackIntegers(const Nrbf::Value& stored, IntegerMap& map) {
    // Null passes straight on and gives no pairs, since MemberOf would throw on it.
    for (const Nrbf::Value& pair : ElementsOf(stored.IsNull() ? stored : MemberOf(stored, "KeyValuePairs"))) {
        const auto member = [&](std::string_view name) {
            return static_cast<int32_t>(ToInteger(MemberOf(pair, name), INT32_MIN, INT32_MAX));
        };
        // A repeated key keeps its last value: pairs (1, 5) and (1, 7) leave 7 under 1.
        map.insert_or_assign(member("key"), member("value"));
    }
}

} // namespace Orvane
