/*
 * Builds the Markdown page from the registered type and enumeration descriptions. Each one becomes
 * a text entry, the entries are gathered under chapter titles, and the chapters are then joined
 * below a fixed introduction. The containers are sorted, so the page does not depend on the order
 * of registration.
 */
#include "engine/scene/ContentReference.h"

#include "engine/base/Text.h"
#include "engine/scene/Component.h"

namespace Orvane::Engine {
namespace {

std::string ReferenceEntry(const TypeInfo& type) {
    std::string text = fmt::format("### {}\n\n", type.name);
    if (type.base)
        text += fmt::format("{} `{}`.\n\n", type.construct ? "Extends" : "Abstract; extends", type.base->name);
    if (!type.shorthand.empty())
        text += fmt::format("May be written as its `{}` alone.\n\n", type.shorthand);

    std::string members;
    for (const FieldInfo& field : type.fields) {
        // A field that the base also has is left to the base's own entry, and one that content
        // cannot load is not listed.
        if (field.isLoadable && !(type.base && type.base->FindField(field.name)))
            members += fmt::format("- `{}`: {}\n", field.name, field.type->name());
    }
    for (const OperationInfo& operation : type.operations) {
        if (!(type.base && type.base->FindOperation(operation.name)))
            members +=
                fmt::format("- `{}({})`\n", operation.name, operation.parameterName ? operation.parameterName() : "");
    }
    // The text so far ends in a blank line. A member list ends in a single newline, so it needs
    // one more before the next heading.
    return members.empty() ? text : text + members + "\n";
}

std::string ReferenceEntry(const EnumInfo& enumeration) {
    std::vector<std::string> names;
    for (const EnumInfo::Member& member : enumeration.Members())
        names.push_back(member.name);
    return fmt::format("### {}\n\n{}\n\n", enumeration.Name(), Text::Join(names, ", "));
}

} // namespace

std::string ContentReference() {
    std::map<std::string, std::set<std::string>> chapters;
    // Naming a field's type describes that type in turn, so the list grows while it is walked.
    for (size_t i = 0; i < Types::Described().size(); ++i) {
        const TypeInfo& type = Types::Described()[i];
        // SceneObject is named explicitly so that it is listed among the components too.
        const bool isComponent = type.IsA(TypeOf<Component>()) || &type == &TypeOf<SceneObject>();
        chapters[type.IsA(TypeOf<Asset>()) ? "Assets"
                 : isComponent             ? "Components"
                                           : "Records"]
            .insert(ReferenceEntry(type));
    }
    for (const EnumInfo* enumeration : EnumInfo::All())
        chapters["Enumerations"].insert(ReferenceEntry(*enumeration));

    std::string page = "# Content reference\n\nMade from the types' own descriptions by `orvane --content-reference`. "
                       "A type also has everything that its base has;\nthe header of its name says what each setting "
                       "means. See [the content format](content-format.md) for how values are written.\n\n";
    // The map yields its titles alphabetically: Assets, Components, Enumerations, Records.
    for (const auto& [title, entries] : chapters) {
        page += fmt::format("## {}\n\n", title);
        for (const std::string& entry : entries)
            page += entry;
    }
    // The page ends in two newlines here, and a file should end in one.
    page.pop_back();
    return page;
}

} // namespace Orvane::Engine
