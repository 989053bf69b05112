/*
 * Turns the text of a reference into the asset, object or component that it names. Resolve splits
 * the text and decides where to start: in the template that the reference was written in, through
 * FindInScope, or in another asset, through Loader::Request. FollowPath then walks to the object,
 * and PickComponent chooses the object itself or one of its components. Failures are reported at
 * the place where the reference is written.
 */
#include "engine/scene/loading/References.h"

#include "engine/base/Text.h"
#include "engine/scene/Template.h"
#include "engine/scene/loading/Loader.h"
#include "engine/scene/loading/TemplateBuilder.h"

namespace Orvane::Engine {
namespace {

/// The text before the first separator, and the text after it if there is one.
std::pair<std::string_view, std::optional<std::string_view>> SplitAt(std::string_view text, char separator) {
    // Splits at the first separator only, so "a:b:c" gives "a" and "b:c". "a:" gives an empty
    // second part, which differs from having none.
    const size_t at = text.find(separator);
    return {text.substr(0, at), at == std::string_view::npos ? std::nullopt : std::optional(text.substr(at + 1))};
}

void CollectNamed(const SceneObject& parent, std::string_view name, std::vector<SceneObject*>& found) {
    for (SceneObject* child : parent.Children()) {
        if (child->Name() == name)
            found.push_back(child);
        CollectNamed(*child, name, found);
    }
}

SceneObject& OnlyOne(const std::vector<SceneObject*>& found, std::string_view name, const Data& written) {
    if (found.empty())
        written.Fail(fmt::format("there is no object '{}'", name));
    if (found.size() > 1)
        written.Fail(fmt::format("'{}' could be {} or {}", name, found[0]->Path(), found[1]->Path()));
    return *found[0];
}

// "." and ".." start from the object that holds the reference. Other paths look first among the
// objects that the file itself declares, so an object of the same name inside an instance does not
// make the name ambiguous. If the file declares none, the search covers the whole tree below the
// root.
SceneObject& FindInScope(const DataOrigin& origin, std::string_view path, const Data& written) {
    if (!origin.scope)
        written.Fail("only a template can refer to objects with '@'");
    const auto [first, rest] = SplitAt(path, '/');
    if (first == "." || first == "..")
        return FollowPath(*origin.self, path, written);

    std::vector<SceneObject*> declared = origin.scope->objects;
    std::erase_if(declared, [&](const SceneObject* object) { return object->Name() != first; });
    if (declared.empty())
        return FollowPath(*origin.scope->root, path, written);
    return FollowPath(OnlyOne(declared, first, written), rest.value_or(""), written);
}

// Without a key, the object itself is taken if it is acceptable, or else its first acceptable
// component. "Image" matches that class and its subclasses. "Image#icon" needs the builder, which
// knows the written keys, so a label finds nothing when the builder is null.
Object* PickComponent(SceneObject& object, std::optional<std::string_view> key, const TemplateBuilder* builder,
                      const Data& written, const Data::Wanted& wanted) {
    if (!key && wanted.accepts(object))
        return &object;
    const auto [typeName, label] = SplitAt(key.value_or("Component"), '#');
    const TypeInfo* type = key ? Types::Find(typeName) : &TypeOf<Component>();
    const Component* labelled = label && builder ? builder->FindComponent(object, *key) : nullptr;
    for (const auto& component : object.Components()) {
        const bool matches = label ? component.get() == labelled : type && component->GetType()->IsA(*type);
        if (matches && wanted.accepts(*component))
            return component.get();
    }
    if (!Loader::Instance().HasAbsentComponent(object))
        written.Fail(fmt::format("{} has no {}", object.Path(), key.value_or(wanted.name)));
    return nullptr;
}

} // namespace

SceneObject& FollowPath(SceneObject& start, std::string_view path, const Data& written) {
    SceneObject* object = &start;
    for (const std::string& step : Text::Split(path, '/')) {
        if (step == "..") {
            object = object->Parent();
            if (!object)
                written.Fail("the root has no parent");
        } else if (SceneObject* child = step.empty() || step == "." ? object : object->FindChild(step)) {
            object = child;
        } else {
            // No direct child has the name, so all descendants are searched; two matches are an
            // error, not a choice of the nearer.
            std::vector<SceneObject*> found;
            CollectNamed(*object, step, found);
            object = &OnlyOne(found, step, written);
        }
    }
    return *object;
}

Object* Resolve(std::string_view reference, const Data& written, const Data::Wanted& wanted) {
    const MarkedText marked = MarkedText::Parse(reference);
    const DataOrigin& here = Loader::OriginOf(written);
    // An "@" reference passed as a template argument carries the number of its caller, and is
    // looked up in the caller's scope, not in that of the template that received it.
    const DataOrigin* passedFrom = marked.origin && here.scope ? here.scope->builder->Origin(*marked.origin) : nullptr;
    const DataOrigin& origin = passedFrom ? *passedFrom : here;

    // The component is split off first: "ui/slot@Icon:Image" gives "ui/slot@Icon" and "Image", and
    // then "ui/slot" and "Icon".
    const auto [location, componentKey] = SplitAt(marked.text, ':');
    const auto [assetName, path] = SplitAt(location, '@');
    if (assetName.empty() && path) {
        SceneObject& object = FindInScope(origin, *path, written);
        return PickComponent(object, componentKey, origin.scope->builder, written, wanted);
    }

    const std::string name = fmt::format("{}{}", assetName.starts_with('#') ? origin.asset : "", assetName);
    const std::optional<Asset*> asset = Loader::Instance().Request(name);
    if (!asset)
        written.Fail(fmt::format("there is no asset '{}'", name));
    // A bare asset name means the asset if that is acceptable. Otherwise it has to be a template,
    // and the search goes on at its root, so "ui/slot" can also stand for a component there.
    if (!*asset || (!path && !componentKey && wanted.accepts(**asset)))
        return *asset;
    const auto* tree = Cast<Template>(*asset);
    if (!tree)
        written.Fail(fmt::format("'{}' is a {}, not a {}", name, (*asset)->GetType()->name, wanted.name));
    return PickComponent(FollowPath(tree->Root(), path.value_or(""), written), componentKey, nullptr, written, wanted);
}

} // namespace Orvane::Engine
