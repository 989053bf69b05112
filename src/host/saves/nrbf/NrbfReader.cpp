/*
 * Turns the bytes of a stream into a tree of values in two passes. The first walks the records up
 * to MessageEnd and files each object under its id, with nested objects held as references. The
 * second starts at the root id and copies what the references name into a tree. Bytes are consumed
 * through Take, which checks the remaining length, and both passes draw on one budget for memory
 * and one limit on depth. Every failure is thrown as Error, so a caller gets a whole tree or none.
 */
#include "host/saves/nrbf/Nrbf.h"

#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>

#include "host/saves/nrbf/NrbfCodes.h"

namespace Orvane::Nrbf {
namespace {

// Applies to objects nested in the stream and again to the tree being built. The outermost level
// counts as 0, so level 32 passes and 33 throws. Both passes recurse, so this also bounds the use
// of the stack.
constexpr int MAX_DEPTH = 32;
/// Runs of nulls and repeated references let a short stream describe a huge tree, so its cost in memory is counted.
constexpr size_t MAX_TREE_BYTES = 256 << 20;

/// Reads the stream's objects as they lie, and then resolves the references into a tree.
class StreamReader {
public:
    explicit StreamReader(std::string_view bytes) : _rest(bytes) {}

    Value Read() {
        if (Get<RecordType>() != RecordType::SerializedStreamHeader)
            throw Error("The stream has no header");
        const auto rootId = Get<int32_t>();
        Get<int32_t>();
        const auto major = Get<int32_t>();
        const auto minor = Get<int32_t>();
        if (major != 1 || minor != 0)
            throw Error("The stream is of an unknown version");
        // The root's id is known from the header, but it is resolved only after the loop, since a
        // reference may name an object that comes later in the stream.
        for (RecordType type; (type = NextRecordType()) != RecordType::MessageEnd;)
            ReadObject(type, 0);
        return Resolve({.reference = rootId}, 0);
    }

private:
    // Holds a reference when one is set, and otherwise the plain value. A default slot is
    // therefore a null, which is what runs of nulls rely on.
    struct Slot {
        Value plain;
        std::optional<int32_t> reference;
    };

    // Shared by the records of one class. The entries of names and types belong together by index,
    // and slot i of a record is the member names[i].
    struct Layout {
        std::string className;
        std::string library;
        std::vector<std::string> names;
        std::vector<PrimitiveType> types;
    };

    /// A text, or with a layout a record, or else an array.
    struct Object {
        std::optional<std::string> text;
        std::shared_ptr<const Layout> layout;
        std::vector<Slot> slots;
    };

    std::string_view Take(size_t count) {
        if (count > _rest.size())
            throw Error("The stream ends early");
        const std::string_view taken = _rest.substr(0, count);
        _rest.remove_prefix(count);
        return taken;
    }

    template <class T>
    T Get() {
        T value;
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }

    size_t GetCount() {
        const auto count = Get<int32_t>();
        if (count < 0)
            throw Error("A count is negative");
        return static_cast<size_t>(count);
    }

    std::string GetText() {
        size_t length = 0;
        // Each byte carries seven bits, lowest first, and a set top bit announces another. The
        // bytes 0xAC 0x02 give 44 + (2 << 7) = 300. After five bytes without an end the text is
        // rejected.
        for (int shift = 0; shift < 35; shift += 7) {
            const auto byte = Get<uint8_t>();
            length |= static_cast<size_t>(byte & 0x7F) << shift;
            if (byte < 0x80)
                return std::string(Take(length));
        }
        throw Error("The length of a text is malformed");
    }

    Value GetPrimitive(PrimitiveType type) {
        using enum PrimitiveType;
        switch (type) {
        case Boolean:
            return Get<uint8_t>() != 0;
        case Byte:
            return Get<uint8_t>();
        case Char: {
            // The leading one bits of a UTF-8 lead byte tell the length: 0xE2 has three, so three
            // bytes are taken, while an ASCII byte has none and counts as one. With nothing left,
            // asking for one byte makes Take throw.
            const int length = _rest.empty() ? 1 : std::max(std::countl_one(static_cast<uint8_t>(_rest[0])), 1);
            return std::string(Take(length));
        }
        case Decimal:
            return GetText();
        case Double:
            return Get<double>();
        case Single:
            return Get<float>();
        case SByte:
            // The explicit int64_t selects the 64-bit alternative of Value; Int32 below keeps its
            // own.
            return int64_t{Get<int8_t>()};
        case Int16:
            return int64_t{Get<int16_t>()};
        case UInt16:
            return int64_t{Get<uint16_t>()};
        case Int32:
            return Get<int32_t>();
        case UInt32:
            return int64_t{Get<uint32_t>()};
        case Int64:
        case UInt64:
        case TimeSpan:
        case DateTime:
            return Get<int64_t>();
        default:
            throw Error("A primitive is of an unknown type");
        }
    }

    /// What follows a member's or an element's type. Only a primitive's matters: all else announces itself.
    PrimitiveType GetTypeDetail(BinaryType type) {
        if (type == BinaryType::Primitive)
            return Get<PrimitiveType>();
        if (type == BinaryType::PrimitiveArray)
            Get<PrimitiveType>();
        // A Class passes this test and the next, so its name and then its library id are stepped
        // over; a SystemClass has only the name.
        if (type == BinaryType::SystemClass || type == BinaryType::Class)
            GetText();
        if (type == BinaryType::Class)
            Get<int32_t>();
        if (type > BinaryType::PrimitiveArray)
            throw Error("A member is of an unknown type");
        return PrimitiveType::None;
    }

    std::shared_ptr<const Layout> GetLayout(bool hasTypes, bool hasLibrary) {
        const auto layout = std::make_shared<Layout>();
        layout->className = GetText();
        for (size_t count = GetCount(); count > 0; --count) {
            Spend(sizeof(std::string));
            layout->names.push_back(GetText());
        }
        // All type bytes stand together before the first detail, so they are taken in one go and
        // the details are read while looping over them.
        for (const char type : hasTypes ? Take(layout->names.size()) : "")
            layout->types.push_back(GetTypeDetail(static_cast<BinaryType>(type)));
        // Without types in the stream this fills the list with None, so ReadSlots can index it and
        // expects each member to announce itself.
        layout->types.resize(layout->names.size());
        if (hasLibrary) {
            const auto library = _libraries.find(Get<int32_t>());
            if (library == _libraries.end())
                throw Error("A class names an unknown library");
            // A four-byte id can bring in a long name, so every copy is charged.
            Spend(library->second.size());
            layout->library = library->second;
        }
        return layout;
    }

    /// A library may be declared before any record.
    RecordType NextRecordType() {
        RecordType type;
        while ((type = Get<RecordType>()) == RecordType::BinaryLibrary) {
            // The id needs its own statement: in a single assignment the right side is evaluated
            // first, and the text would be read before the id.
            const auto id = Get<int32_t>();
            _libraries[id] = GetText();
        }
        return type;
    }

    void ReadSlots(Object& object, size_t count, PrimitiveType elementType, int depth) {
        // The whole count is charged before any slot is made, so a short stream that claims a huge
        // array fails before the memory is taken.
        Spend(count * sizeof(Slot));
        while (object.slots.size() < count) {
            const PrimitiveType primitive = object.layout ? object.layout->types[object.slots.size()] : elementType;
            if (primitive != PrimitiveType::None) {
                object.slots.push_back({GetPrimitive(primitive)});
                continue;
            }
            switch (const RecordType type = NextRecordType()) {
            case RecordType::MemberPrimitiveTyped:
                object.slots.push_back({GetPrimitive(Get<PrimitiveType>())});
                break;
            case RecordType::MemberReference:
                object.slots.push_back({.reference = Get<int32_t>()});
                break;
            case RecordType::ObjectNull:
                object.slots.emplace_back();
                break;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                const size_t nulls = type == RecordType::ObjectNullMultiple ? GetCount() : Get<uint8_t>();
                if (nulls > count - object.slots.size())
                    throw Error("A run of nulls is longer than its array");
                object.slots.resize(object.slots.size() + nulls);
                break;
            }
            default:
                // The nested object goes into _objects under its own id, and the slot keeps only
                // the reference, just as for an object written elsewhere.
                object.slots.push_back({.reference = ReadObject(type, depth + 1)});
            }
        }
    }

    /// An array of several dimensions is read row by row into one.
    void ReadGeneralArray(Object& object, int depth) {
        constexpr uint8_t FIRST_SHAPE_WITH_LOWER_BOUNDS = 3;
        const auto shape = Get<uint8_t>();
        const size_t rank = GetCount();
        size_t length = 1;
        // Capping after each dimension keeps the product from overflowing: at most 2^28 times a
        // count below 2^31 stays under 2^59. A length still at the cap is refused by ReadSlots, as
        // a slot takes more than one byte.
        for (size_t i = 0; i < rank; ++i)
            length = std::min(length * GetCount(), MAX_TREE_BYTES);
        if (shape >= FIRST_SHAPE_WITH_LOWER_BOUNDS)
            Take(rank * sizeof(int32_t));
        ReadSlots(object, length, GetTypeDetail(Get<BinaryType>()), depth);
    }

    int32_t ReadObject(RecordType type, int depth) {
        using enum RecordType;
        CheckDepth(depth);
        Spend(sizeof(Object));
        const auto id = Get<int32_t>();
        const auto [entry, isNew] = _objects.try_emplace(id);
        if (!isNew)
            throw Error("Two objects have the same id");
        // Reading nested objects adds to the map while this reference is in use. An unordered_map
        // keeps references to its elements valid when it grows; a container that moves them would
        // break this.
        Object& object = entry->second;

        switch (type) {
        case BinaryObjectString:
            object.text = GetText();
            break;
        case ArraySingleObject:
        case ArraySingleString:
        case ArraySinglePrimitive: {
            // Read in a statement of its own, because the order in which arguments are evaluated
            // is not fixed and the length precedes the element type.
            const size_t length = GetCount();
            ReadSlots(object, length, type == ArraySinglePrimitive ? Get<PrimitiveType>() : PrimitiveType::None, depth);
            break;
        }
        case BinaryArray:
            ReadGeneralArray(object, depth);
            break;
        case ClassWithId:
            // The lender must come earlier in the stream, though it may be the enclosing record,
            // whose layout is set before its slots are read. A record that names itself has no
            // layout yet and is refused.
            object.layout = ObjectWithId(Get<int32_t>()).layout;
            if (!object.layout)
                throw Error("A record borrows the class of something that has none");
            break;
        case SystemClassWithMembers:
        case ClassWithMembers:
        case SystemClassWithMembersAndTypes:
        case ClassWithMembersAndTypes:
            // Relies on the numeric order of the codes: 2 and 3 come without member types, 4 and 5
            // with them.
            object.layout = GetLayout(type >= SystemClassWithMembersAndTypes,
                                      type == ClassWithMembers || type == ClassWithMembersAndTypes);
            break;
        default:
            throw Error("A record is of an unknown type, or out of place");
        }
        if (object.layout)
            ReadSlots(object, object.layout->names.size(), PrimitiveType::None, depth);
        return id;
    }

    const Object& ObjectWithId(int32_t id) const {
        const auto found = _objects.find(id);
        if (found == _objects.end())
            throw Error("A reference names no object");
        return found->second;
    }

    // Builds a fresh copy at every reference and charges for each. The depth limit alone would not
    // do: 32 levels that each refer twice to the next would end in 2^32 leaves.
    Value Resolve(const Slot& slot, int depth) {
        CheckDepth(depth);
        Spend(sizeof(Member));
        if (!slot.reference)
            return slot.plain.As<std::string>() ? Copy(*slot.plain.As<std::string>()) : slot.plain;
        const Object& object = ObjectWithId(*slot.reference);
        if (object.text)
            return Copy(*object.text);
        if (!object.layout) {
            Array array;
            for (const Slot& element : object.slots)
                array.push_back(Resolve(element, depth + 1));
            return array;
        }
        Record record{Copy(object.layout->className), Copy(object.layout->library)};
        for (size_t i = 0; i < object.slots.size(); ++i)
            record.members.push_back({Copy(object.layout->names[i]), Resolve(object.slots[i], depth + 1)});
        return record;
    }

    std::string Copy(const std::string& text) {
        Spend(text.size());
        return text;
    }

    // Charges are never given back, so the total covers both passes together.
    void Spend(size_t bytes) {
        _spent += bytes;
        if (_spent > MAX_TREE_BYTES)
            throw Error("The stream describes too much");
    }

    static void CheckDepth(int depth) {
        if (depth > MAX_DEPTH)
            throw Error("The stream is nested too deeply");
    }

    std::string_view _rest;
    size_t _spent = 0;
    std::unordered_map<int32_t, std::string> _libraries;
    std::unordered_map<int32_t, Object> _objects;
};

} // namespace

Value Read(std::string_view bytes) {
    return StreamReader(bytes).Read();
}

} // namespace Orvane::Nrbf
