#pragma once

#include <fmt/format.h>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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
// Writing is compact, keeps that order, leaves out what is absent (a missing record, an empty text) and always
// writes numbers and flags. Reading takes each key in the order of the text, matches it to a member exactly, or
// else ignoring case, skips null and unknown keys, and throws JsonError at a value that does not fit its member.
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

template <class T>
bool IsAbsentJson(const T& value) {
    if constexpr (Detail::IsSharedPointer<T>::value) {
        return value == nullptr;
    } else if constexpr (Detail::IsOptional<T>::value) {
        return !value.has_value();
    } else if constexpr (std::same_as<T, std::string> || std::same_as<T, std::string_view>) {
        return value.empty();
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
    };

    template <class T>
    void Field(std::string_view name, T& value) {
        _members.push_back({name, [&value](const JsonValue& json) { FromJson(json, value); }});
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

template <JsonRecord T>
void ReadJsonRecord(const JsonValue& json, T& record) {
    if (!json.is_object()) {
        throw JsonError(fmt::format("expected an object, not {}", json.type_name()));
    }
    JsonReader reader;
    record.JsonMembers(reader);
    for (const auto& [key, value] : json.items()) {
        if (value.is_null()) {
            continue;
        }
        if (const JsonReader::Member* member = reader.Find(key); member && member->read) {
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
        value = json.get<T>();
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
        // A list is read whole: a key and its read-only twin that reach the same list leave each element once.
        if constexpr (requires { value.Clear(); }) {
            value.Clear();
        } else {
            value.clear();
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
    } else if constexpr (JsonRecord<T>) {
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

/// A new T from a text. Throws JsonError when the text is not JSON, or not the JSON of a T.
template <class T>
T ReadJson(std::string_view text) {
    JsonValue json;
    try {
        json = JsonValue::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw JsonError(error.what());
    }
    T value{};
    FromJson(json, value);
    return value;
}

} // namespace Orvane::HttpRestClient
