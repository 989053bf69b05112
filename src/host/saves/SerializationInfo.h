#pragma once

#include <typeindex>

#include "core/Vocabulary.h"
#include "host/saves/nrbf/Nrbf.h"

namespace Orvane {

class SerializationInfo;

/// The surrogates of a kind of save file: for each type of record, its class name and the function that lists its keys.
class SurrogateSelector {
public:
    struct Surrogate {
        std::string className;
        /// Value types go by whatever name their writer chose.
        bool isValueType = false;
        std::function<void(void* record, SerializationInfo& info)> transfer;
    };

    /// The class is written as "Orvane.<name>". One function serves both directions; see SerializationInfo.
    template <class T>
    Surrogate& AddSurrogate(std::string_view name, void (*transfer)(T& record, SerializationInfo& info)) {
        return Add(typeid(T), name,
                   [transfer](void* record, SerializationInfo& info) { transfer(*static_cast<T*>(record), info); });
    }

    Nrbf::Record Save(std::type_index type, void* record) const;
    /// Throws Nrbf::Error.
    void Load(std::type_index type, const Nrbf::Value& value, void* record) const;

private:
    Surrogate& Add(std::type_index type, std::string_view name,
                   std::function<void(void*, SerializationInfo&)> transfer);
    const Surrogate& SurrogateOf(std::type_index type) const;

    std::unordered_map<std::type_index, Surrogate> _surrogates;
};

/// Resolves the class names of files whose records were written without their namespace.
namespace PlayerCharacterDataTypeBinder {

/// The full name for one of the bare names; nothing for any other.
std::optional<std::string> BindToType(std::string_view typeName);

} // namespace PlayerCharacterDataTypeBinder

/// The keys of one record of a save file, while it is written or read.
///
/// A value is a flag, number, enumeration, text, list or map of 32-bit integers, or a record that has a surrogate,
/// also behind a shared pointer.
class SerializationInfo {
public:
    SerializationInfo(const SurrogateSelector& selector, Nrbf::Record& written)
        : _selector(selector), _written(&written) {}
    SerializationInfo(const SurrogateSelector& selector, const Nrbf::Record& read)
        : _selector(selector), _read(&read) {}

    bool IsReading() const { return _read != nullptr; }

    /// Reading fails when the key is missing or of another type.
    template <class T>
    void Required(std::string_view key, T& value) {
        if (!IsReading())
            _written->members.push_back({std::string(key), Pack(value)});
        else if (const Nrbf::Value* found = Lookup(key))
            Unpack(*found, value);
        else
            throw Nrbf::Error(fmt::format("{} lacks the key \"{}\"", _read->className, key));
    }

    /// False, with the value untouched, where a required key would fail.
    template <class T>
    bool Tolerant(std::string_view key, T& value) {
        T transferred = value;
        try {
            Required(key, transferred);
        } catch (const Nrbf::Error&) {
            return false;
        }
        value = std::move(transferred);
        return true;
    }

    /// A count and a key for each element. Reading also accepts the list whole under its plain key, or none at all.
    template <class T>
    void List(std::string_view name, std::vector<T>& list) {
        const auto elementKey = [&](int index) { return fmt::format("{}_[{}]", name, index); };
        int32_t count = Count(list);
        if (Tolerant(fmt::format("{}_Count", name), count)) {
            for (int index = 0; index < count; ++index)
                Required(elementKey(index), IsReading() ? list.emplace_back() : list[index]);
        } else if (const Nrbf::Value* whole = Lookup(name); whole && !whole->IsNull()) {
            for (const Nrbf::Value& element : ElementsOf(*whole))
                Unpack(element, list.emplace_back());
        }
    }

private:
    using IntegerList = std::vector<int32_t>;
    using IntegerMap = OrderedMap<int32_t, int32_t>;

    template <class T>
    Nrbf::Value Pack(T& value) const {
        if constexpr (std::is_enum_v<T>)
            return static_cast<std::underlying_type_t<T>>(value);
        else if constexpr (std::is_arithmetic_v<T> || std::same_as<T, std::string>)
            return value;
        else if constexpr (std::same_as<T, IntegerList> || std::same_as<T, IntegerMap>)
            return PackIntegers(value);
        else if constexpr (requires { typename T::weak_type; })
            return value ? Pack(*value) : Nrbf::Value();
        else
            return _selector.Save(typeid(T), &value);
    }

    template <class T>
    void Unpack(const Nrbf::Value& stored, T& value) const {
        if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> number{};
            Unpack(stored, number);
            value = static_cast<T>(number);
        } else if constexpr (std::is_integral_v<T>) {
            value = static_cast<T>(ToInteger(stored, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<T>(ToNumber(stored));
        } else if constexpr (std::same_as<T, std::string>) {
            value = ToText(stored);
        } else if constexpr (std::same_as<T, IntegerList> || std::same_as<T, IntegerMap>) {
            UnpackIntegers(stored, value);
        } else if constexpr (requires { typename T::weak_type; }) {
            value = stored.IsNull() ? nullptr : std::make_shared<typename T::element_type>();
            if (value)
                Unpack(stored, *value);
        } else {
            _selector.Load(typeid(T), stored, &value);
        }
    }

    const Nrbf::Value* Lookup(std::string_view key);

    static int64_t ToInteger(const Nrbf::Value& value, int64_t min, int64_t max);
    static double ToNumber(const Nrbf::Value& value);
    static std::string ToText(const Nrbf::Value& value);
    static std::span<const Nrbf::Value> ElementsOf(const Nrbf::Value& list);
    static Nrbf::Value PackIntegers(const IntegerList& list);
    static Nrbf::Value PackIntegers(const IntegerMap& map);
    static void UnpackIntegers(const Nrbf::Value& stored, IntegerList& list);
    static void UnpackIntegers(const Nrbf::Value& stored, IntegerMap& map);

    const SurrogateSelector& _selector;
    Nrbf::Record* _written = nullptr;
    const Nrbf::Record* _read = nullptr;
    /// Keys are nearly always read in the order in which they lie, so each search goes on from the last.
    size_t _nextMember = 0;
};

} // namespace Orvane
