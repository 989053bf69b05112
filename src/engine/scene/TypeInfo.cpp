/*
 * Keeps the descriptions of C++ types and uses them to read values from content into objects and
 * to copy them between objects. Descriptions are moved into one process-wide registry by Keep, and
 * registering one puts it under its name for Find and All. Inherit merges a parent into a
 * description, so that lookups, reading and copying need no walk up the base chain. Reading and
 * copying then work on raw memory: a field's offset is added to the instance address, and its
 * ValueType does the rest.
 */
#include "engine/scene/TypeInfo.h"

#include "engine/scene/TypeBuilder.h"
#include "engine/scene/loading/Loader.h"

namespace Orvane::Engine {
namespace {

struct TypeRegistry {
    // A deque, because emplace_back leaves the elements in place: `types`, `base` and the result
    // of Keep all hold addresses into it.
    std::deque<TypeInfo> described;
    std::map<std::string, const TypeInfo*, std::less<>> types;
    std::set<std::string, std::less<>> absent;
};

TypeRegistry& Registry() {
    // Never freed, since objects that are still there at exit point into it.
    static TypeRegistry& registry = *new TypeRegistry();
    return registry;
}

template <class Entry>
const Entry* FindNamed(const std::vector<Entry>& entries, std::string_view name) {
    const auto found = std::ranges::find(entries, name, &Entry::name);
    return found == entries.end() ? nullptr : &*found;
}

template <class Entry>
Entry& PutNamed(std::vector<Entry>& entries, Entry entry) {
    // An entry that replaces another moves to the end of the list instead of taking over the old
    // place.
    std::erase_if(entries, [&](const Entry& other) { return other.name == entry.name; });
    return entries.emplace_back(std::move(entry));
}

} // namespace

std::string_view Detail::TypeNameIn(std::string_view signature) {
    constexpr std::string_view OPENING = "[T = ";
    // For a signature that ends in "[T = Game::Door]", this leaves "Game::Door]", and the next
    // line drops the bracket. The text must have this form, which Clang gives to
    // __PRETTY_FUNCTION__.
    std::string_view name = signature.substr(signature.find(OPENING) + OPENING.size());
    name.remove_suffix(1);
    // The search ends at the first '<', so that scopes within template arguments do not count:
    // "Game::Ref<Game::Door>" becomes "Ref<Game::Door>".
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string_view::npos ? name : name.substr(scope + 2);
}

const TypeInfo& Detail::Keep(TypeInfo type) {
    return Registry().described.emplace_back(std::move(type));
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Types are compared by address along `base` alone, so a second parent that was inherited from
    // is not found here.
    return this == &other || (base && base->IsA(other));
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    return FindNamed(fields, fieldName);
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    return FindNamed(operations, operationName);
}

void TypeInfo::Inherit(const TypeInfo& parent, ptrdiff_t parentOffset) {
    // Only the first parent becomes the base and lends its order and shorthand. Later parents add
    // just their fields and operations.
    if (!base) {
        base = &parent;
        order = order != 0 ? order : parent.order;
        shorthand = shorthand.empty() ? parent.shorthand : shorthand;
    }
    for (FieldInfo field : parent.fields) {
        // Turns an offset within the parent into one within this type: a field at 8 in a parent
        // that lies at 16 ends up at 24.
        field.offset += parentOffset;
        if (!FindField(field.name))
            fields.push_back(std::move(field));
    }
    for (const OperationInfo& operation : parent.operations) {
        if (!FindOperation(operation.name))
            operations.push_back(operation);
    }
}

// The returned reference points into `fields`, so it can be used for further settings only until
// that list changes again.
FieldInfo& TypeInfo::AddField(FieldInfo field) {
    return PutNamed(fields, std::move(field));
}

void TypeInfo::AddOperation(OperationInfo operation) {
    PutNamed(operations, std::move(operation));
}

void TypeInfo::ReadFields(const Data& data, void* instance) const {
    const auto read = [&](std::string_view fieldName, const Data& value) {
        const FieldInfo* field = FindField(fieldName);
        if (!field || !field->isLoadable)
            value.Fail(fmt::format("{} has no field '{}'", name, fieldName));
        field->type->read(value, static_cast<std::byte*>(instance) + field->offset);
    };
    // With the shorthand "radius", a plain 5 is read as if it were a record with that one member.
    // A failure here goes straight to the caller.
    if (!shorthand.empty() && !data.IsRecord())
        return read(shorthand, data);
    // A field that cannot be read is reported, and the others are read all the same, to find their problems too.
    for (const auto& [key, value] : data.Members()) {
        try {
            read(key, value);
        } catch (const LoadError& problem) {
            Loader::Instance().Report(problem);
        }
    }
}

void TypeInfo::CopyFields(const void* from, void* to, bool plainToo) const {
    for (const FieldInfo& field : fields) {
        // isLoadable plays no part, so fields marked CopyOnly are copied too.
        if (plainToo || !field.type->isPlain)
            field.type->copy(static_cast<const std::byte*>(from) + field.offset,
                             static_cast<std::byte*>(to) + field.offset);
    }
}

void Types::Register(const TypeInfo& type) {
    // emplace keeps an existing entry, so registering the same description twice does no harm,
    // while another one under that name throws.
    const auto [entry, isNew] = Registry().types.emplace(type.name, &type);
    if (entry->second != &type)
        throw std::logic_error(fmt::format("Two types are registered as '{}'", type.name));
}

void Types::RegisterAbsent(std::string_view name) {
    Registry().absent.emplace(name);
}

bool Types::IsAbsent(std::string_view name) {
    // A registered type outweighs the mark, whichever of the two came first.
    return Registry().absent.contains(name) && !Find(name);
}

const TypeInfo* Types::Find(std::string_view name) {
    const auto found = Registry().types.find(name);
    return found == Registry().types.end() ? nullptr : found->second;
}

const std::deque<TypeInfo>& Types::Described() {
    return Registry().described;
}

std::vector<const TypeInfo*> Types::All() {
    std::vector<const TypeInfo*> types;
    for (const auto& [name, type] : Registry().types)
        types.push_back(type);
    return types;
}

} // namespace Orvane::Engine
