/*
 * Maps each C++ type of a setting to the code that names it, reads it from content and copies it
 * between objects. The compiler picks a Codec specialisation by type, and containers, optionals
 * and references delegate to the codec of what they hold, so nested types work without code of
 * their own. VALUE_TYPE wraps the result in untyped functions for callers that hold only void
 * pointers. Whether a codec has a usable Copy decides if CopyValue calls it or simply assigns.
 */
#pragma once

#include <optional>

#include <fmt/format.h>

#include "engine/base/Containers.h"
#include "engine/base/Curve.h"
#include "engine/base/Enum.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Binding.h"
#include "engine/scene/LayerMask.h"

namespace Orvane::Engine {

template <class T>
const TypeInfo& TypeOf();

/// How a setting of type Value is written in content. Specialise it for a type with a notation of its own:
///
///     static std::string Name();
///     static void Read(const Data& data, Value& value);
///     static void Copy(const Value& from, Value& to);  // only if the value can hold references to objects
///
/// This general form serves every record that has a Describe.
template <class Value>
struct Codec {
    static std::string Name() { return TypeOf<Value>().name; }
    static void Read(const Data& data, Value& value) { TypeOf<Value>().ReadFields(data, &value); }
    // The assignment carries over the whole record, including members that aren't described;
    // CopyFields then goes through the described ones. Its last argument is true when the record
    // can't be assigned, so that no assignment came first.
    static void Copy(const Value& from, Value& to) {
        if constexpr (std::is_copy_assignable_v<Value>)
            to = from;
        TypeOf<Value>().CopyFields(&from, &to, !std::is_copy_assignable_v<Value>);
    }
};

// True when Codec<Value> offers no callable Copy. Containers constrain their Copy with this, so
// the answer passes outwards: a list of integers is plain, a list of Refs is not. Adding a Copy to
// a codec therefore also changes how every container of that type is copied.
template <class Value>
concept PlainValue = !requires(const Value& from, Value& to) { Codec<Value>::Copy(from, to); };

/// Assigns, and points references into a tree that is being copied at the copy.
template <class Value>
void CopyValue(const Value& from, Value& to) {
    if constexpr (PlainValue<Value>)
        to = from;
    else
        Codec<Value>::Copy(from, to);
}

// The value starts out value-initialised, which matters for codecs that write only the members
// present in the data, such as that of Bounds.
template <class Value>
Value ReadValue(const Data& data) {
    Value value{};
    Codec<Value>::Read(data, value);
    return value;
}

// One constant per type, with the type erased. The void pointers must point to exactly a Value, as
// the casts check nothing.
template <class Value>
inline constexpr ValueType VALUE_TYPE{
    Codec<Value>::Name,
    [](const Data& data, void* value) { Codec<Value>::Read(data, *static_cast<Value*>(value)); },
    [](const void* from, void* to) { CopyValue(*static_cast<const Value*>(from), *static_cast<Value*>(to)); },
    PlainValue<Value>,
};

namespace Detail {

int64_t ReadEnum(const Data& data, const EnumInfo& info);

} // namespace Detail

// Declares a codec whose Read is defined in Codec.cpp. It has no Copy, which makes the type a
// plain value.
#define ORVANE_BUILT_IN_CODEC(Value, name)                                                                             \
    template <>                                                                                                        \
    struct Codec<Value> {                                                                                              \
        static std::string Name() {                                                                                    \
            return name;                                                                                               \
        }                                                                                                              \
        static void Read(const Data& data, Value& value);                                                              \
    }

ORVANE_BUILT_IN_CODEC(bool, "flag");
ORVANE_BUILT_IN_CODEC(float, "number");
ORVANE_BUILT_IN_CODEC(double, "number");
ORVANE_BUILT_IN_CODEC(std::string, "text");
ORVANE_BUILT_IN_CODEC(Vector2, "Vector2");
ORVANE_BUILT_IN_CODEC(Vector3, "Vector3");
ORVANE_BUILT_IN_CODEC(Vector4, "Vector4");
ORVANE_BUILT_IN_CODEC(Vector2Int, "Vector2Int");
ORVANE_BUILT_IN_CODEC(Vector3Int, "Vector3Int");
ORVANE_BUILT_IN_CODEC(Quaternion, "rotation");
ORVANE_BUILT_IN_CODEC(Color, "Color");
ORVANE_BUILT_IN_CODEC(Rect, "Rect");
ORVANE_BUILT_IN_CODEC(Bounds, "Bounds");
ORVANE_BUILT_IN_CODEC(Curve, "Curve");
ORVANE_BUILT_IN_CODEC(Gradient, "Gradient");
ORVANE_BUILT_IN_CODEC(LayerMask, "LayerMask");

#undef ORVANE_BUILT_IN_CODEC

// Limits the number to the range of the type: a uint8_t accepts 0 to 255. Data.Integer takes
// signed 64-bit bounds, so the maximum of a uint64_t is capped at INT64_MAX. The full
// specialisation for bool above takes precedence over this one.
template <std::integral Value>
struct Codec<Value> {
    static std::string Name() { return "integer"; }
    static void Read(const Data& data, Value& value) {
        constexpr auto MAX = std::min<uint64_t>(std::numeric_limits<Value>::max(), INT64_MAX);
        value = static_cast<Value>(data.Integer(std::numeric_limits<Value>::min(), static_cast<int64_t>(MAX)));
    }
};

// A single name or a list of flags, resolved by the shared ReadEnum so that only the cast depends
// on the enum type.
template <class Value>
    requires std::is_enum_v<Value>
struct Codec<Value> {
    static std::string Name() { return EnumInfoOf<Value>().Name(); }
    static void Read(const Data& data, Value& value) {
        value = static_cast<Value>(Detail::ReadEnum(data, EnumInfoOf<Value>()));
    }
};

/// For what lasts until shutdown: assets and the parts of templates.
template <class T>
struct Codec<T*> {
    static std::string Name() { return std::string(Detail::NameOf<std::remove_const_t<T>>()); }
    static void Read(const Data& data, T*& value) {
        value = Cast<T>(data.Reference({Detail::NameOf<std::remove_const_t<T>>(), Detail::Accepts<T>}));
    }
    // Absent for assets, which makes pointers to them plain: original and copy share the asset.
    // Other targets are replaced by their Twin, and null stays null.
    static void Copy(T* from, T*& to)
        requires(!std::derived_from<T, Asset>)
    {
        to = from ? Cast<T>(AsObject(from)->Twin()) : nullptr;
    }
};

template <class T>
struct Codec<Ref<T>> {
    static std::string Name() { return Codec<T*>::Name(); }
    static void Read(const Data& data, Ref<T>& value) { value = ReadValue<T*>(data); }
    // Goes through a raw pointer so that the rule for T* decides between sharing and the Twin.
    // This Copy exists for assets too, so a Ref never counts as plain.
    static void Copy(const Ref<T>& from, Ref<T>& to) {
        T* target = nullptr;
        CopyValue(from.Get(), target);
        to = target;
    }
};

template <class T>
struct Codec<AssetRef<T>> {
    static std::string Name() { return fmt::format("lazy {}", Detail::NameOf<T>()); }
    // Stores just the name; nothing is loaded until Get is called.
    static void Read(const Data& data, AssetRef<T>& value) { value = AssetRef<T>(data.AssetName()); }
};

template <class Element>
struct Codec<std::vector<Element>> {
    static std::string Name() { return "list of " + Codec<Element>::Name(); }
    static void Read(const Data& data, std::vector<Element>& list) {
        // A list in content replaces the earlier one instead of adding to it.
        list.clear();
        for (const Data& element : data.Elements())
            list.push_back(ReadValue<Element>(element));
    }
    static void Copy(const std::vector<Element>& from, std::vector<Element>& to)
        requires(!PlainValue<Element>)
    {
        // Resizing first gives each element a place to be copied into, and drops surplus ones from
        // an earlier value.
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i)
            CopyValue(from[i], to[i]);
    }
};

/// For a setting where "absent" differs from every value, an empty list included.
template <class Value>
struct Codec<std::optional<Value>> {
    static std::string Name() { return "optional " + Codec<Value>::Name(); }
    static void Read(const Data& data, std::optional<Value>& value) {
        // Null clears the value. Other data is read over a value already there, so a record keeps
        // the members that the data leaves out; only an empty optional gets a fresh one first.
        if (data.IsNull())
            value.reset();
        else
            Codec<Value>::Read(data, value ? *value : value.emplace(Value{}));
    }
    static void Copy(const std::optional<Value>& from, std::optional<Value>& to)
        requires(!PlainValue<Value>)
    {
        to.reset();
        if (from)
            CopyValue(*from, to.emplace(Value{}));
    }
};

template <class Value>
struct Codec<OrderedMap<std::string, Value>> {
    using Map = OrderedMap<std::string, Value>;

    static std::string Name() { return "table of " + Codec<Value>::Name(); }
    // Merges instead of replacing: reading {"a": 1} into a table that holds "b" leaves both. An
    // existing entry is read over in place, and a missing one is created by the lookup.
    static void Read(const Data& data, Map& map) {
        for (const auto& [key, member] : data.Members())
            Codec<Value>::Read(member, map[key]);
    }
    static void Copy(const Map& from, Map& to)
        requires(!PlainValue<Value>)
    {
        // Unlike Read, a copy must end up with the same keys as its source, so entries that exist
        // only in the target go.
        to.clear();
        for (const auto& [key, value] : from)
            CopyValue(value, to[key]);
    }
};

/// A binding may receive the event's first value.
template <class... Values>
struct Codec<Event<Values...>> {
    static std::string Name() { return "event"; }
    static void Read(const Data& data, Event<Values...>& event) {
        Detail::ReadBindings(data, event, Signature<Values...>());
    }
    static void Copy(const Event<Values...>& from, Event<Values...>& to) { Detail::CopyBindings(from, to); }

private:
    // Describes the event's first value and ignores the rest: Event<int, float> offers an int,
    // boxed from arguments[0]. Event<> falls back to void, which isn't copy constructible, and so
    // offers nothing, as does an event whose first value can't be copied.
    template <class First = void, class...>
    static Detail::EventSignature Signature() {
        if constexpr (std::is_copy_constructible_v<std::remove_cvref_t<First>>) {
            return {&typeid(Detail::ArgumentOf<First>), [](void* const* arguments) -> std::any {
                        // ToArgument changes some types, for example a string_view into a string,
                        // so the type id above is that of the converted value and matches what the
                        // any holds.
                        return Detail::ToArgument(*static_cast<const std::remove_cvref_t<First>*>(arguments[0]));
                    }};
        } else {
            return {};
        }
    }
};

template <class Result, class Parameter>
struct Codec<Callback<Result(Parameter)>> {
    static std::string Name() { return "callback"; }
    // Takes the base class because a callback has no state of its own; the signature is passed on
    // as type ids. The result's id matters because the call later casts the returned any to
    // exactly Result.
    static void Read(const Data& data, Detail::CallbackBase& callback) {
        callback.Read(data, typeid(Detail::ArgumentOf<Parameter>), typeid(Result));
    }
    static void Copy(const Detail::CallbackBase& from, Detail::CallbackBase& to) { to.CopyFrom(from); }
};

} // namespace Orvane::Engine
