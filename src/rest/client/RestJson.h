#pragma once

#include "engine/net/wire/WireRecord.h"

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

// The JSON of records. A record says what it has once, in `void JsonMembers(auto& json)`, member by member in the
// order of its keys: its own fields, the fields that it inherits, its own properties, then the inherited ones.
//
//   json.Field("dataId", dataId);                                   written, and read into the member
//   json.Property("Level", Level(), [this](int32_t v) { SetLevel(v); });   written, and read through the setter
//   json.Held("Items", items);                                      read-only, but the object it holds is filled
//   json.Computed("LowestMemberRole", LowestMemberRole());          written, and skipped on reading
//
// A plain wire record (an aggregate of public fields on WireRecord) needs no such list: the names of its fields, as
// declared and in their order, are its keys.
//
// Writing is compact, keeps that order, leaves out what is absent (a missing record; an empty text is written) and
// always writes numbers and flags. Reading takes each key in the order of the text, matches it to a member exactly,
// or else ignoring case, skips null and unknown keys, and throws JsonError at a value that does not fit its member.
// An array is added to the list that its member holds; the twin key of a list (a read-only property that returns
// the list of a field) carries the same list again, and replaces it rather than adding it a second time.
namespace Orvane::HttpRestClient {

/// Any JSON document, its objects in the order of their keys.
using JsonValue = nlohmann::ordered_json;

/// A text that is not the JSON of what it is read into.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonWriter;

template <class T>
concept JsonRecord = requires(T& record, JsonWriter& writer) { record.JsonMembers(writer); };

namespace Detail {

template <class T>
struct IsSharedPointer : std::false_type {};
template <class T>
struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};

template <class T>
    struct IsMap : std::bool_constant < requires {
    typename T::key_type;
    typename T::mapped_type;
}>{};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept Sequence =
    !std::same_as<T, std::string> && !std::same_as<T, JsonValue> && !IsMap<T>::value && requires(T& list) {
        list.begin();
        list.end();
    } && (requires(T& list) { list.clear(); } || requires(T& list) { list.Clear(); });

template <class T>
using ElementOf = std::remove_cvref_t<decltype(*std::declval<const T&>().begin())>;

template <class T>
constexpr bool IS_VECTOR3 = std::same_as<T, glm::vec3>;

template <Sequence T>
void Empty(T& list) {
    if constexpr (requires { list.Clear(); }) {
        list.Clear();
    } else {
        list.clear();
    }
}

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

/// A vector read as the record that it is written as.
struct Vector3Axes {
    glm::vec3* vector;
    void JsonMembers(auto& members) {
        members.Field("x", vector->x);
        members.Field("y", vector->y);
        members.Field("z", vector->z);
    }
};

/// The shortest decimal that reads back to the same float, so that 0.1 is not written with the digits of a double.
inline JsonValue FloatingJson(auto value) {
    if constexpr (std::same_as<decltype(value), float>) {
        return std::stod(fmt::format("{}", value));
    } else {
        return static_cast<double>(value);
    }
}

} // namespace Detail

/// A plain wire record whose fields bear the keys of its JSON: its declaration names them, and nothing else must.
template <class T>
concept DeclaredRecord = std::is_aggregate_v<T> && std::derived_from<T, Engine::WireRecord<T>>;

namespace Detail {

/// Stands for any field in an aggregate initialisation, to count the fields.
struct AnyField {
    template <class T>
    constexpr operator T&() const&& noexcept;
};

template <class T, size_t... I>
constexpr bool FitsFields(std::index_sequence<I...>) {
    // The first braces are the empty wire record base.
    return requires { T{{}, (void(I), AnyField{})...}; };
}

template <class T, size_t N = 0>
constexpr size_t FieldCount() {
    if constexpr (FitsFields<T>(std::make_index_sequence<N + 1>())) {
        return FieldCount<T, N + 1>();
    } else {
        return N;
    }
}

template <class T>
constexpr auto FieldsOf(T& record) {
    constexpr size_t COUNT = FieldCount<std::remove_const_t<T>>();
    static_assert(COUNT <= 16, "a record with more fields needs a longer list here");
    if constexpr (COUNT == 0) {
        return std::tuple<>();
    } else if constexpr (COUNT == 1) {
        auto& [a] = record;
        return std::tie(a);
    } else if constexpr (COUNT == 2) {
        auto& [a, b] = record;
        return std::tie(a, b);
    } else if constexpr (COUNT == 3) {
        auto& [a, b, c] = record;
        return std::tie(a, b, c);
    } else if constexpr (COUNT == 4) {
        auto& [a, b, c, d] = record;
        return std::tie(a, b, c, d);
    } else if constexpr (COUNT == 5) {
        auto& [a, b, c, d, e] = record;
        return std::tie(a, b, c, d, e);
    } else if constexpr (COUNT == 6) {
        auto& [a, b, c, d, e, f] = record;
        return std::tie(a, b, c, d, e, f);
    } else if constexpr (COUNT == 7) {
        auto& [a, b, c, d, e, f, g] = record;
        return std::tie(a, b, c, d, e, f, g);
    } else if constexpr (COUNT == 8) {
        auto& [a, b, c, d, e, f, g, h] = record;
        return std::tie(a, b, c, d, e, f, g, h);
    } else if constexpr (COUNT == 9) {
        auto& [a, b, c, d, e, f, g, h, i] = record;
        return std::tie(a, b, c, d, e, f, g, h, i);
    } else if constexpr (COUNT == 10) {
        auto& [a, b, c, d, e, f, g, h, i, j] = record;
        return std::tie(a, b, c, d, e, f, g, h, i, j);
    } else if constexpr (COUNT == 11) {
        auto& [a, b, c, d, e, f, g, h, i, j, k] = record;
        return std::tie(a, b, c, d, e, f, g, h, i, j, k);
    } else if constexpr (COUNT == 12) {
        auto& [a, b, c, d, e, f, g, h, i, j, k, l] = record;
        return std::tie(a, b, c, d, e, f, g, h, i, j, k, l);
    } else if constexpr (COUNT == 13) {
        auto& [a, b, c, d, e, f, g, h, i, j, k, l, m] = record;
        return std::tie(a, b, c, d, e, f, g, h, i, j, k, l, m);
    } else if constexpr (COUNT == 14) {
        auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n] = record;
        return std::tie(a, b, c, d, e, f, g, h, i, j, k, l, m, n);
    } else if constexpr (COUNT == 15) {
        auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n, o] = record;
        return std::tie(a, b, c, d, e, f, g, h, i, j, k, l, m, n, o);
    } else if constexpr (COUNT == 16) {
        auto& [a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p] = record;
        return std::tie(a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p);
    }
}

#if defined(__clang__)
#pragma clang diagnostic push
// Never defined: only the addresses of its fields are taken, while compiling, to read their names.
#pragma clang diagnostic ignored "-Wundefined-var-template"
#endif
template <class T>
extern const T DECLARED_RECORD;

template <auto FIELD>
constexpr std::string_view SignatureOf() {
    return __PRETTY_FUNCTION__;
}

template <class T>
constexpr auto FieldPointers() {
    return std::apply([](const auto&... fields) { return std::tuple{&fields...}; }, FieldsOf(DECLARED_RECORD<T>));
}

/// The name of a field, cut from how the compiler writes its address: "[FIELD = &DECLARED_RECORD<…>.Username]".
template <class T, size_t I>
constexpr std::string_view FieldName() {
    constexpr std::string_view SIGNATURE = SignatureOf<std::get<I>(FieldPointers<T>())>();
    constexpr size_t END = SIGNATURE.rfind(']');
    constexpr size_t START = SIGNATURE.rfind('.', END) + 1;
    static_assert(END != std::string_view::npos && START != 0, "the compiler writes addresses in another way");
    return SIGNATURE.substr(START, END - START);
}

/// A field that travels beside the JSON, as a header say, and is neither written nor read in it.
template <class T>
concept OutsideJson = requires { requires std::remove_cvref_t<T>::IS_OUTSIDE_JSON; };

/// Calls visit(name, field) for each field that the JSON holds, in the order of the declaration.
template <class T>
void VisitDeclaredFields(T& record, auto&& visit) {
    auto fields = FieldsOf(record);
    const auto visitHeld = [&](std::string_view name, auto& field) {
        if constexpr (!OutsideJson<decltype(field)>)
            visit(name, field);
    };
    [&]<size_t... I>(std::index_sequence<I...>) {
        (visitHeld(FieldName<T, I>(), std::get<I>(fields)), ...);
    }(std::make_index_sequence<std::tuple_size_v<decltype(fields)>>());
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

} // namespace Detail

template <class T>
bool IsAbsentJson(const T& value) {
    if constexpr (Detail::IsSharedPointer<T>::value) {
        return value == nullptr;
    } else if constexpr (Detail::IsOptional<T>::value) {
        return !value.has_value();
    } else if constexpr (std::same_as<T, JsonValue>) {
        return value.is_null();
    } else {
        return false;
    }
}

template <class T>
JsonValue ToJson(const T& value);
template <class T>
void FromJson(const JsonValue& json, T& value);

/// Writes each member that is present under its key.
class JsonWriter {
public:
    template <class T>
    void Field(std::string_view name, const T& value) {
        Put(name, value);
    }
    template <class T, class Setter>
    void Property(std::string_view name, const T& value, Setter&&) {
        Put(name, value);
    }
    template <class T>
    void Held(std::string_view name, const T& value) {
        Put(name, value);
    }
    template <class T>
    void Computed(std::string_view name, const T& value) {
        Put(name, value);
    }

    JsonValue TakeObject() { return std::move(_object); }

private:
    template <class T>
    void Put(std::string_view name, const T& value) {
        if (!IsAbsentJson(value)) {
            _object[std::string(name)] = ToJson(value);
        }
    }

    JsonValue _object = JsonValue::object();
};

/// Gathers the members of one record, so that the keys of a text can find them.
class JsonReader {
public:
    struct Member {
        std::string_view name;
        /// Empty for a member that is written only.
        std::function<void(const JsonValue&)> read;
        /// The list that the member holds, and how to empty it, for a member that holds one.
        const void* list = nullptr;
        std::function<void()> clear;
    };

    template <class T>
    void Field(std::string_view name, T& value) {
        Member member{name, [&value](const JsonValue& json) { FromJson(json, value); }};
        if constexpr (Detail::Sequence<T>) {
            member.list = &value;
            member.clear = [&value] { Detail::Empty(value); };
        }
        _members.push_back(std::move(member));
    }
    template <class T, class Setter>
    void Property(std::string_view name, const T&, Setter&& setter) {
        _members.push_back({name, [set = std::forward<Setter>(setter)](const JsonValue& json) {
                                T value{};
                                FromJson(json, value);
                                set(std::move(value));
                            }});
    }
    template <class T>
    void Held(std::string_view name, T& value) {
        Field(name, value);
    }
    template <class T>
    void Computed(std::string_view name, const T&) {
        _members.push_back({name, {}});
    }

    const Member* Find(std::string_view key) const {
        for (const Member& member : _members) {
            if (member.name == key) {
                return &member;
            }
        }
        for (const Member& member : _members) {
            if (Detail::EqualsIgnoringCase(member.name, key)) {
                return &member;
            }
        }
        return nullptr;
    }

private:
    std::vector<Member> _members;
};

template <class T>
void ReadJsonRecord(const JsonValue& json, T& record) {
    if (!json.is_object()) {
        throw JsonError(fmt::format("expected an object, not {}", json.type_name()));
    }
    JsonReader reader;
    if constexpr (JsonRecord<T>) {
        record.JsonMembers(reader);
    } else {
        Detail::VisitDeclaredFields(record, [&](std::string_view name, auto& field) { reader.Field(name, field); });
    }
    // The lists that a key has filled, with the member that it reached them through.
    std::vector<std::pair<const void*, std::string_view>> filled;
    for (const auto& [key, value] : json.items()) {
        if (value.is_null()) {
            continue;
        }
        if (const JsonReader::Member* member = reader.Find(key); member && member->read) {
            if (member->list) {
                const auto earlier =
                    std::ranges::find(filled, member->list, &std::pair<const void*, std::string_view>::first);
                if (earlier == filled.end()) {
                    filled.emplace_back(member->list, member->name);
                } else if (earlier->second != member->name) {
                    member->clear();
                    earlier->second = member->name;
                }
            }
            try {
                member->read(value);
            } catch (const JsonError& error) {
                throw JsonError(fmt::format("{}: {}", key, error.what()));
            }
        }
    }
}

template <class T>
JsonValue ToJson(const T& value) {
    if constexpr (std::same_as<T, JsonValue>) {
        return value;
    } else if constexpr (std::same_as<T, bool>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return ToJson(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) {
            return static_cast<int64_t>(value);
        } else {
            return static_cast<uint64_t>(value);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        return Detail::FloatingJson(value);
    } else if constexpr (std::same_as<T, std::string> || std::same_as<T, std::string_view>) {
        return std::string(value);
    } else if constexpr (Detail::IS_VECTOR3<T>) {
        JsonValue object = JsonValue::object();
        object["x"] = Detail::FloatingJson(value.x);
        object["y"] = Detail::FloatingJson(value.y);
        object["z"] = Detail::FloatingJson(value.z);
        return object;
    } else if constexpr (Detail::IsSharedPointer<T>::value) {
        return value ? ToJson(*value) : JsonValue();
    } else if constexpr (Detail::IsOptional<T>::value) {
        return value ? ToJson(*value) : JsonValue();
    } else if constexpr (Detail::IsMap<T>::value) {
        JsonValue object = JsonValue::object();
        for (const auto& [key, entry] : value) {
            if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(key)>>) {
                object[std::to_string(key)] = ToJson(entry);
            } else {
                object[std::string(key)] = ToJson(entry);
            }
        }
        return object;
    } else if constexpr (Detail::Sequence<T>) {
        JsonValue array = JsonValue::array();
        for (const auto& element : value) {
            array.push_back(ToJson(element));
        }
        return array;
    } else if constexpr (JsonRecord<T>) {
        JsonWriter writer;
        const_cast<T&>(value).JsonMembers(writer);
        return writer.TakeObject();
    } else if constexpr (DeclaredRecord<T>) {
        JsonWriter writer;
        Detail::VisitDeclaredFields(const_cast<T&>(value),
                                    [&](std::string_view name, auto& field) { writer.Field(name, field); });
        return writer.TakeObject();
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

template <class T>
void FromJson(const JsonValue& json, T& value) {
    if constexpr (std::same_as<T, JsonValue>) {
        value = json;
    } else if constexpr (std::same_as<T, bool>) {
        if (!json.is_boolean()) {
            throw JsonError(fmt::format("expected true or false, not {}", json.dump()));
        }
        value = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        FromJson(json, number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        const bool fits = json.is_number_unsigned()  ? json.get<uint64_t>() <= std::numeric_limits<T>::max()
                          : json.is_number_integer() ? std::in_range<T>(json.get<int64_t>())
                                                     : false;
        if (!fits) {
            throw JsonError(fmt::format("expected an integer of this range, not {}", json.dump()));
        }
        value = json.is_number_unsigned() ? static_cast<T>(json.get<uint64_t>()) : static_cast<T>(json.get<int64_t>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            throw JsonError(fmt::format("expected a number, not {}", json.dump()));
        }
        // A number beyond the type's range has no value of it: a position or a rotation must never become infinite.
        const double number = json.get<double>();
        if (!std::isfinite(number) || std::abs(number) > static_cast<double>(std::numeric_limits<T>::max())) {
            throw JsonError(fmt::format("expected a number of this range, not {}", json.dump()));
        }
        value = static_cast<T>(number);
    } else if constexpr (std::same_as<T, std::string>) {
        if (!json.is_string()) {
            throw JsonError(fmt::format("expected a text, not {}", json.dump()));
        }
        value = json.get<std::string>();
    } else if constexpr (Detail::IS_VECTOR3<T>) {
        Detail::Vector3Axes axes{&value};
        ReadJsonRecord(json, axes);
    } else if constexpr (Detail::IsSharedPointer<T>::value) {
        if (json.is_null()) {
            value = nullptr;
            return;
        }
        if (!value) {
            value = std::make_shared<typename T::element_type>();
        }
        FromJson(json, *value);
    } else if constexpr (Detail::IsOptional<T>::value) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        FromJson(json, value.emplace());
    } else if constexpr (Detail::IsMap<T>::value) {
        if (!json.is_object()) {
            throw JsonError(fmt::format("expected an object, not {}", json.type_name()));
        }
        using Key = typename T::key_type;
        for (const auto& [text, entry] : json.items()) {
            Key key{};
            if constexpr (std::is_integral_v<Key>) {
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
                if (error != std::errc() || end != text.data() + text.size()) {
                    throw JsonError(fmt::format("expected a number as the key, not \"{}\"", text));
                }
            } else {
                key = text;
            }
            typename T::mapped_type element{};
            FromJson(entry, element);
            value[key] = std::move(element);
        }
    } else if constexpr (Detail::Sequence<T>) {
        if (!json.is_array()) {
            throw JsonError(fmt::format("expected an array, not {}", json.type_name()));
        }
        for (const JsonValue& entry : json) {
            Detail::ElementOf<T> element{};
            FromJson(entry, element);
            if constexpr (requires { value.Add(element); }) {
                value.Add(std::move(element));
            } else {
                value.push_back(std::move(element));
            }
        }
    } else if constexpr (JsonRecord<T> || DeclaredRecord<T>) {
        ReadJsonRecord(json, value);
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this type");
    }
}

/// The compact text of a record or value.
template <class T>
std::string WriteJson(const T& value) {
    return ToJson(value).dump();
}

/// How deep the arrays and objects of a text may nest: ample for every record. Copying, writing out and freeing a
/// value each go one call deeper for each level, so a document from outside that nests deeper is refused as it is read,
/// before it is a value.
inline constexpr size_t MAX_JSON_DEPTH = 64;

namespace Detail {

/// Builds the value of a text keeping every key of an object where the text has it, a repeated one as often as it
/// comes, so that a record reads its keys in the order of the text and a later repeat sets its member again.
class TextOrderBuilder : public nlohmann::json_sax<JsonValue> {
public:
    explicit TextOrderBuilder(JsonValue& root) : _root(root) {}

    bool null() override { return Put(JsonValue()); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(JsonValue::binary(std::move(value))); }
    bool start_object(std::size_t) override {
        Deepen();
        _open.push_back(&Add(JsonValue::object()));
        return true;
    }
    bool key(string_t& key) override {
        _key = std::move(key);
        return true;
    }
    bool end_object() override {
        _open.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        Deepen();
        _open.push_back(&Add(JsonValue::array()));
        return true;
    }
    bool end_array() override {
        _open.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        throw JsonError(error.what());
    }

private:
    void Deepen() const {
        if (_open.size() >= MAX_JSON_DEPTH) {
            throw JsonError(fmt::format("it is nested more than {} levels deep", MAX_JSON_DEPTH));
        }
    }
    bool Put(JsonValue value) {
        Add(std::move(value));
        return true;
    }
    JsonValue& Add(JsonValue value) {
        if (_open.empty()) {
            _root = std::move(value);
            return _root;
        }
        JsonValue& parent = *_open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return parent.back();
        }
        // The object's own insertion would replace an earlier entry of the same key.
        auto& entries = *parent.get_ptr<JsonValue::object_t*>();
        entries.JsonValue::object_t::Container::emplace_back(std::move(_key), std::move(value));
        return entries.back().second;
    }

    JsonValue& _root;
    std::vector<JsonValue*> _open;
    std::string _key;
};

} // namespace Detail

/// The JSON value of a text, each object with its keys in the order of the text, repeats included. Throws JsonError
/// when the text is not JSON, or nests deeper than MAX_JSON_DEPTH. A file that people write may take comments.
inline JsonValue ParseJson(std::string_view text, bool withComments = false) {
    JsonValue json;
    Detail::TextOrderBuilder builder(json);
    JsonValue::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, withComments);
    return json;
}

/// A new T from a text. Throws JsonError when the text is not JSON, or not the JSON of a T.
template <class T>
T ReadJson(std::string_view text) {
    const JsonValue json = ParseJson(text);
    T value{};
    FromJson(json, value);
    return value;
}

} // namespace Orvane::HttpRestClient
