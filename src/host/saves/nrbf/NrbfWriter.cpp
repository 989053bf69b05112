/*
 * Turns a tree of records into a stream with the root first and nested records and arrays after
 * it, in the order they were met. A queue takes the place of recursion: writing an object appends
 * its children, and the loop in Write runs until none are left. One counter numbers objects and
 * libraries alike, so an id belongs to the first thing it was drawn for. The layout of the bytes
 * has to match what the reader expects.
 */
#include "host/saves/nrbf/Nrbf.h"

#include <algorithm>
#include <deque>
#include <map>

#include "host/saves/nrbf/NrbfCodes.h"

namespace Orvane::Nrbf {
namespace {

PrimitiveType PrimitiveTypeOf(const Value& value) {
    using enum PrimitiveType;
    // Indexed by the variant's alternatives, so the order must follow that of Value. A text counts
    // as None because it is written as an object with an id.
    static constexpr PrimitiveType BY_ALTERNATIVE[] = {None,   Boolean, Byte, Int32, Int64,
                                                       Single, Double,  None, None,  None};
    return BY_ALTERNATIVE[value.index()];
}

/// Writes each record and array at the top level, after the object that refers to it.
class StreamWriter {
public:
    std::string Write(const Record& root) {
        const int32_t rootId = _nextId++;
        Put(RecordType::SerializedStreamHeader, rootId, int32_t{-1}, int32_t{1}, int32_t{0});
        PutRecord(rootId, root);
        for (; !_pending.empty(); _pending.pop_front()) {
            // The pair is copied, and its pointer leads into the caller's tree, which must stay
            // unchanged until Write returns.
            const auto [id, value] = _pending.front();
            if (const Record* record = value->As<Record>())
                PutRecord(id, *record);
            else
                PutArray(id, *value->As<Array>());
        }
        Put(RecordType::MessageEnd);
        return std::move(_bytes);
    }

private:
    // The argument's type decides how many bytes go out, which is why constants are spelled
    // int32_t{1}.
    void Put(auto... numbers) { (_bytes.append(reinterpret_cast<const char*>(&numbers), sizeof numbers), ...); }

    void PutText(std::string_view text) {
        size_t length = text.size();
        // Seven bits go out at a time, lowest first, with the top bit set while more follow: 200
        // becomes 0xC8 0x01.
        for (; length >= 0x80; length >>= 7)
            Put(static_cast<uint8_t>(length | 0x80));
        Put(static_cast<uint8_t>(length));
        _bytes += text;
    }

    void PutPrimitive(const Value& value) {
        const auto put = [this]<class T>(const T& alternative) {
            // The visitor has to compile for every alternative; those that are not numbers write
            // nothing.
            if constexpr (std::is_arithmetic_v<T>)
                Put(alternative);
        };
        std::visit(put, value);
    }

    void PutAsRecord(const Value& value) {
        if (value.IsNull()) {
            Put(RecordType::ObjectNull);
        } else if (const auto* text = value.As<std::string>()) {
            Put(RecordType::BinaryObjectString, _nextId++);
            PutText(*text);
        } else if (const PrimitiveType type = PrimitiveTypeOf(value); type != PrimitiveType::None) {
            Put(RecordType::MemberPrimitiveTyped, type);
            PutPrimitive(value);
        } else {
            // The queued object and the reference must carry the same id, so the counter advances
            // only in the second step.
            _pending.emplace_back(_nextId, &value);
            Put(RecordType::MemberReference, _nextId++);
        }
    }

    int32_t DeclareLibrary(const std::string& name) {
        const auto [library, isNew] = _libraries.try_emplace(name, _nextId);
        if (isNew) {
            Put(RecordType::BinaryLibrary, _nextId++);
            PutText(name);
        }
        return library->second;
    }

    void PutClass(int32_t id, const Record& record) {
        const bool isSystem = record.library.empty();
        // Must come before the class record is begun, because a new library is a record of its own
        // and cannot stand inside another.
        const int32_t library = isSystem ? 0 : DeclareLibrary(record.library);
        Put(isSystem ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes, id);
        PutText(record.className);
        Put(static_cast<int32_t>(record.members.size()));
        for (const Member& member : record.members)
            PutText(member.name);
        for (const auto& [name, value] : record.members) {
            const bool isPrimitive = PrimitiveTypeOf(value) != PrimitiveType::None;
            Put(isPrimitive               ? BinaryType::Primitive
                : value.As<std::string>() ? BinaryType::String
                                          : BinaryType::Object);
        }
        // Details follow only after all the type bytes, and only for primitives, since String and
        // Object have none.
        for (const Member& member : record.members) {
            if (const PrimitiveType type = PrimitiveTypeOf(member.value); type != PrimitiveType::None)
                Put(type);
        }
        if (!isSystem)
            Put(library);
    }

    void PutRecord(int32_t id, const Record& record) {
        // The key covers the kinds of the members as well as their names. A member that is null in
        // one record and a text in the next has index 0 and then 7, so the two do not share a
        // description.
        std::string layout = record.library + '\0' + record.className;
        for (const auto& [name, value] : record.members)
            layout.append(1, '\0').append(name).append(1, static_cast<char>(value.index()));
        if (const auto [known, isNew] = _layouts.try_emplace(std::move(layout), id); isNew)
            PutClass(id, record);
        else
            Put(RecordType::ClassWithId, id, known->second);

        for (const auto& [name, value] : record.members) {
            if (PrimitiveTypeOf(value) == PrimitiveType::None)
                PutAsRecord(value);
            else
                PutPrimitive(value);
        }
    }

    void PutArray(int32_t id, const Array& array) {
        const auto length = static_cast<int32_t>(array.size());
        const PrimitiveType type = array.empty() ? PrimitiveType::None : PrimitiveTypeOf(array[0]);
        // The compact form needs every element to be of the same primitive type. Empty and mixed
        // arrays take the general form, where each element announces itself.
        if (type != PrimitiveType::None && std::ranges::count(array, type, PrimitiveTypeOf) == length) {
            Put(RecordType::ArraySinglePrimitive, id, length, type);
            for (const Value& element : array)
                PutPrimitive(element);
        } else {
            Put(RecordType::ArraySingleObject, id, length);
            for (const Value& element : array)
                PutAsRecord(element);
        }
    }

    std::string _bytes;
    int32_t _nextId = 1;
    std::deque<std::pair<int32_t, const Value*>> _pending;
    std::map<std::string, int32_t> _libraries;
    /// The first object of each class and set of members, whose description the later ones share.
    std::map<std::string, int32_t> _layouts;
};

} // namespace

std::string Write(const Record& root) {
    return StreamWriter().Write(root);
}

} // namespace Orvane::Nrbf
