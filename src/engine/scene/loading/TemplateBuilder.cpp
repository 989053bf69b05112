/*
 * Turns a template document into a tree of scene objects in two passes. The first runs at once:
 * ApplyFile sets up parameters and a scope, ApplyInstance lays down the template that an object is
 * based on, and ApplyObject puts the object's own properties, children, slots and overrides on
 * top, coming back to the same methods for nested objects and files. Component settings are merely
 * collected in _components. ReadSettings reads them later from the loader's queue, when the tree
 * stands and references into it can be resolved.
 */
#include "engine/scene/loading/TemplateBuilder.h"

#include "engine/base/Text.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/TreeCopier.h"
#include "engine/scene/loading/Loader.h"
#include "engine/scene/loading/References.h"

namespace Orvane::Engine {
namespace {

/// Repetitions and instances multiply, so a few lines could otherwise ask for all the memory there is.
constexpr int MAX_TEMPLATE_OBJECTS = 200'000;

/// The keys of an object that are dealt with before it is applied.
constexpr std::string_view STRUCTURAL_KEYS[] = {"type", "parameters", "template", "with", "repeat",
                                                "as",   "when",       "unless",   "use"};

// The result refers into the given json, which must outlive it.
const Json::object_t& MembersOf(const Json& json, const auto& cursor) {
    if (!json.is_object())
        cursor.Fail("expected a record");
    return json.get_ref<const Json::object_t&>();
}

// A missing condition counts as met, and if both are written both must be met. The caller passes
// how a condition is evaluated, since some have been substituted already.
bool ConditionsHold(const Json& json, const auto& evaluate) {
    return (!json.contains("when") || IsTruthy(evaluate(json["when"]))) &&
           (!json.contains("unless") || !IsTruthy(evaluate(json["unless"])));
}

template <class Value>
Value ReadAt(const Json& json, const auto& cursor) {
    const Json value = cursor.Substitute(json);
    return ReadValue<Value>(Data(&value, {cursor.scope.asset}, cursor.path));
}

} // namespace

// The queued closure shares ownership of the builder, because the collected settings and the
// scopes that their origins point to live in it until ReadSettings has run. The null caller is not
// touched, as no file is open yet and there are no arguments.
void TemplateBuilder::Build(Template& result, const Json& document) {
    const auto builder = std::make_shared<TemplateBuilder>();
    builder->ApplyFile(result.AssetName(), document, result.Root(), Json::object(), nullptr);
    if (Cast<Scene>(&result) && !result.Root().Components().empty())
        FailAt(result.AssetName(), "components", "a scene has only children");
    Loader::Instance().Defer([builder] { builder->ReadSettings(); });
}

// An entry can have several keys, because a replacement adds its own to that of the component it
// replaced. The result is also null for an entry whose type is absent.
Component* TemplateBuilder::FindComponent(const SceneObject& object, std::string_view key) const {
    if (const auto* entries = Find(_components, &object)) {
        for (const ComponentEntry& entry : *entries) {
            if (Contains(entry.keys, key))
                return entry.component;
        }
    }
    return nullptr;
}

const DataOrigin* TemplateBuilder::Origin(size_t number) const {
    return number < _callers.size() ? &_callers[number] : nullptr;
}

void TemplateBuilder::ApplyFile(const std::string& asset, const Json& document, SceneObject& object,
                                const Json& arguments, const Cursor* caller) {
    if (Contains(_openFiles, asset))
        caller->Fail(fmt::format("templates contain each other: {} > {}", Text::Join(_openFiles, " > "), asset));

    // A null default must stay, as it declares the parameter.
    Json parameters = Json::object();
    // Defaults see constants only, not the caller's names or the other parameters. An argument
    // wins over the default as soon as it is present, even if it is null.
    const Variables constants;
    TemplateScope& scope = _scopes.emplace_back(this, asset, &object);
    const Cursor declaration{scope, constants, "parameters"};
    if (document.contains("parameters")) {
        for (const auto& [name, fallback] : MembersOf(document["parameters"], declaration))
            parameters[name] = arguments.contains(name) ? arguments[name] : declaration.At(name).Substitute(fallback);
    }
    for (const auto& argument : arguments.items()) {
        if (!parameters.contains(argument.key()))
            caller->At("with").Fail(fmt::format("'{}' has no parameter '{}'", asset, argument.key()));
    }

    // There is no outer link, so a template cannot see the variables of the file that uses it;
    // values reach it through "with" alone.
    const Variables variables(std::move(parameters));
    const Cursor cursor{scope, variables, ""};
    _openFiles.push_back(asset);
    // The base template goes first, so that this file's own properties override it. The default
    // name is set in between: "ui/slot" is called "slot", replacing the name from the base, unless
    // a name is applied afterwards.
    ApplyInstance(document, object, cursor);
    if (!document.contains("name"))
        object.SetName(asset.substr(asset.rfind('/') + 1));
    scope.objects.push_back(&object);
    ApplyObject(document, object, cursor);
    _openFiles.pop_back();
}

// A JSON template is built anew from its document, right onto this object, because its parameters
// may differ from one use to the next. The arguments are worked out with the caller's variables,
// and the caller is noted in _callers so that "@" references among them can find their way back.
// Anything else must be an imported template, whose finished tree is copied.
void TemplateBuilder::ApplyInstance(const Json& json, SceneObject& object, const Cursor& cursor) {
    if (!json.contains("template"))
        return;
    const Cursor at = cursor.At("template");
    const auto asset = ReadAt<std::string>(json["template"], at);
    Loader& loader = Loader::Instance();
    if (const Json* document = loader.FindDocument(asset)) {
        const TypeInfo* type = Loader::TypeNamedIn(*document, "Template", asset, "");
        if (!type || !type->IsA(TypeOf<Template>()))
            at.Fail(fmt::format("'{}' is not a template", asset));
        Json arguments = cursor.At("with").Substitute(json.value("with", Json::object()));
        MembersOf(arguments, cursor.At("with"));
        _callers.push_back({cursor.scope.asset, &cursor.scope, &object});
        MarkReferences(arguments, _callers.size() - 1);
        return ApplyFile(asset, *document, object, arguments, &cursor);
    }
    const auto* imported = Cast<Template>(loader.Request(asset).value_or(nullptr));
    if (!imported)
        at.Fail(fmt::format("there is no template '{}'", asset));
    TreeCopier{imported->Root(), object};
    AdoptImported(object);
}

void TemplateBuilder::ApplyObject(const Json& json, SceneObject& object, const Cursor& cursor) {
    // Pasted properties are applied before the object's own, which then override them. They go
    // straight to ApplyProperty, so a record used here cannot bring "children", "slots" or
    // "overrides".
    if (json.contains("use")) {
        const Json used = cursor.Substitute(Json{{"use", json["use"]}});
        for (const auto& [key, value] : MembersOf(used, cursor))
            ApplyProperty(key, value, object, cursor.At("use").At(key));
    }
    for (const auto& [key, value] : MembersOf(json, cursor)) {
        const Cursor at = cursor.At(key);
        if (key == "children") {
            AddChildren(value, object, at);
        } else if (key == "slots") {
            for (const auto& [name, children] : MembersOf(value, at)) {
                // A slot is filed under the root of the template that declares it. As
                // ApplyInstance builds that template on this same object, its address finds the
                // slot. The children put there belong to the scope of the file that fills it.
                SceneObject* slot = ValueOr(_slots, {&object, name});
                if (!slot)
                    at.Fail(fmt::format("there is no slot '{}'", name));
                AddChildren(children, *slot, at.At(name));
            }
        } else if (key == "overrides") {
            for (const auto& [path, change] : MembersOf(value, at)) {
                const Cursor changeAt = at.At(path);
                const DataOrigin origin{cursor.scope.asset};
                SceneObject& target =
                    FollowPath(object, ReadAt<std::string>(path, changeAt), Data(&change, origin, changeAt.path));
                // The target is already built, so a template or repetition would come too late for
                // it.
                if (change.contains("template") || change.contains("with") || change.contains("repeat"))
                    changeAt.Fail("an override can only change an object that exists");
                if (ConditionsHold(change, [&](const Json& condition) { return changeAt.Substitute(condition); }))
                    ApplyObject(change, target, changeAt);
            }
        } else if (!Contains(STRUCTURAL_KEYS, key)) {
            // A property that comes out null is skipped, and what the template underneath has set
            // remains.
            if (const Json substituted = at.Substitute(value); !substituted.is_null())
                ApplyProperty(key, substituted, object, at);
        }
    }
}

void TemplateBuilder::ApplyProperty(const std::string& key, const Json& value, SceneObject& object,
                                    const Cursor& cursor) {
    const DataOrigin origin{cursor.scope.asset};
    const Data data(&value, origin, cursor.path);
    if (key == "name") {
        object.SetName(data.Text());
    } else if (key == "tag") {
        object.SetTag(data.Text());
    } else if (key == "layer") {
        object.SetLayer(static_cast<int>(data.Integer(0, LAYER_COUNT - 1)));
    } else if (key == "active") {
        object.SetActive(data.Bool());
    } else if (key == "position") {
        object.SetLocalPosition(ReadValue<Vector3>(data));
    } else if (key == "rotation") {
        object.SetLocalRotation(ReadValue<Quaternion>(data));
    } else if (key == "scale") {
        object.SetLocalScale(ReadValue<Vector3>(data));
    } else if (key == "slot") {
        _slots[{cursor.scope.root, data.Text()}] = &object;
    } else if (key == "components") {
        for (const auto& [componentKey, settings] : MembersOf(value, cursor))
            ApplyComponent(componentKey, settings, object, cursor.At(componentKey));
    } else {
        cursor.Fail(fmt::format("an object has no '{}'", key));
    }
}

// Creates, changes, replaces or removes one component. The key is a class name, with a label after
// "#" if needed, so "Image#a" and "Image#b" are two components. If the key is known, the new
// settings are added behind the earlier ones; that is how an instance or override changes a
// component of its template.
void TemplateBuilder::ApplyComponent(const std::string& key, Json settings, SceneObject& object, const Cursor& cursor) {
    std::vector<ComponentEntry>& entries = _components[&object];
    const auto findEntry = [&](const std::string& wanted) {
        return std::ranges::find_if(entries, [&](const ComponentEntry& entry) { return Contains(entry.keys, wanted); });
    };
    auto entry = findEntry(key);
    if (settings.is_null()) {
        if (entry == entries.end())
            cursor.Fail("there is no such component to remove");
        if (entry->component)
            Lifecycle::Exchange(*entry->component, nullptr);
        entries.erase(entry);
        return;
    }
    const std::string typeName = key.substr(0, key.find('#'));
    const TypeInfo* type = Types::Find(typeName);
    // A bare value stands for the one field that the class names as its shorthand: with shorthand
    // "text", "Hello" becomes {"text": "Hello"}. For an unknown type the value is dropped, as
    // there is no field to put it in.
    if (!settings.is_object() && (!type || !type->shorthand.empty()))
        settings = type ? Json{{type->shorthand, std::move(settings)}} : Json::object();
    MembersOf(settings, cursor);
    if (!ConditionsHold(settings, std::identity()))
        return;

    if (entry == entries.end()) {
        // An absent type still gets an entry, with a null component, so that later files can
        // change or remove it without an error.
        if (Types::IsAbsent(typeName))
            Loader::Instance().NoteAbsentComponent(object);
        else if (!type || !type->IsA(TypeOf<Component>()) || !type->construct)
            cursor.Fail(fmt::format("'{}' is not a type of component", typeName));

        // The new component takes over the old entry with its settings and keys, so what was
        // written for the old one also applies to the new, and the old key still finds it. That is
        // why the type must be a subclass: it has all the fields those settings name.
        if (settings.contains("replaces")) {
            entry = findEntry(ReadAt<std::string>(settings["replaces"], cursor.At("replaces")));
            if (entry == entries.end() || entry->isImported)
                cursor.At("replaces").Fail("no template has written such a component");
            if (type && (!entry->component || !type->IsA(*entry->component->GetType())))
                cursor.At("replaces").Fail(fmt::format("{} is not a subclass of it", typeName));
            entry->component = entry->component ? Lifecycle::Exchange(*entry->component, type) : nullptr;
        } else {
            entry = entries.insert(entries.end(), {.component = type ? &Lifecycle::Attach(object, *type) : nullptr});
        }
        entry->keys.push_back(key);
    }
    // These steer the builder and are not fields of the component, so ReadFields must not see
    // them.
    for (const char* directive : {"when", "unless", "replaces"})
        settings.erase(directive);
    // The origin records which file wrote the settings and on which object, so that an "@"
    // reference in them is looked up in that file's scope, not in that of the template being
    // changed.
    entry->settings.push_back({std::move(settings), {cursor.scope.asset, &cursor.scope, &object}, cursor.path});
}

void TemplateBuilder::AddChildren(const Json& list, SceneObject& parent, const Cursor& cursor) {
    if (!list.is_array())
        cursor.Fail("expected a list of objects");
    // A child that cannot be built is reported, and its siblings are built all the same, to find their problems too.
    for (size_t i = 0; i < list.size(); ++i) {
        const Cursor at = cursor.At(i);
        try {
            MembersOf(list[i], at);
            if (list[i].contains("repeat"))
                AddRepeated(list[i], parent, at);
            else
                AddChild(list[i], parent, at);
        } catch (const LoadError& problem) {
            Loader::Instance().Report(problem);
        }
    }
}

// A list gives its elements as rows; a number gives the index as the row. With "repeat": 3,
// "index" runs through 0, 1, 2 and "number" through 1, 2, 3. The row's names hide equal ones
// outside through the outer link. "repeat" itself is evaluated once, before there is a row, while
// "when" is checked for each row in AddChild.
void TemplateBuilder::AddRepeated(const Json& json, SceneObject& parent, const Cursor& cursor) {
    const Cursor at = cursor.At("repeat");
    const Json table = at.Substitute(json["repeat"]);
    const auto rowName = ReadAt<std::string>(json.value("as", Json("row")), cursor.At("as"));
    const int64_t count =
        table.is_number() ? Data(&table, {cursor.scope.asset}, at.path).Integer(0, MAX_TEMPLATE_OBJECTS) : Count(table);
    if (!table.is_number() && !table.is_array() && !table.is_null())
        at.Fail("expected a count or a list of rows");
    for (int index = 0; index < count; ++index) {
        const Json row = table.is_array() ? table[index] : Json(index);
        const Variables variables({{rowName, row}, {"index", index}, {"number", index + 1}}, &cursor.variables);
        AddChild(json, parent, {cursor.scope, variables, cursor.path});
    }
}

void TemplateBuilder::AddChild(const Json& json, SceneObject& parent, const Cursor& cursor) {
    // Counted before the condition, so children that are left out use up the limit too. Nested
    // JSON templates add to the same count, as they share the builder.
    if (++_objectCount > MAX_TEMPLATE_OBJECTS)
        cursor.Fail("the template has too many objects");
    if (!ConditionsHold(json, [&](const Json& condition) { return cursor.Substitute(condition); }))
        return;
    SceneObject& child = *parent.CreateChild({});
    // The child is listed in the scope of the file that declares it, even if it is also the root
    // of another template, so that FindInScope can find it by name.
    cursor.scope.objects.push_back(&child);
    ApplyInstance(json, child, cursor);
    ApplyObject(json, child, cursor);
}

// Gives the copied components entries under their class names, so that the file using the import
// can change or remove them by key. They have no settings yet, and the isImported flag keeps
// "replaces" away from them.
void TemplateBuilder::AdoptImported(SceneObject& object) {
    for (const auto& component : object.Components())
        _components[&object].push_back({{component->GetType()->name}, component.get(), {}, true});
    for (SceneObject* child : object.Children())
        AdoptImported(*child);
}

// Marks texts that start with "@" with the index of their caller in _callers, at any depth of the
// arguments. Without it, "@Panel" passed to a template would be looked up inside that template.
void TemplateBuilder::MarkReferences(Json& value, size_t origin) {
    if (auto* text = value.get_ptr<std::string*>(); text && text->starts_with('@')) {
        *text = MarkedText::Mark(origin, *text);
    } else if (value.is_structured()) {
        for (Json& member : value)
            MarkReferences(member, origin);
    }
}

// The settings of a component are read in the order in which they were added, the template's first
// and those of its users after, so a field written twice ends with the later value. Entries
// without a component belong to absent types.
void TemplateBuilder::ReadSettings() const {
    for (const auto& [object, entries] : _components) {
        for (const ComponentEntry& entry : entries) {
            if (!entry.component)
                continue;
            for (const auto& [json, origin, path] : entry.settings)
                entry.component->GetType()->ReadFields(Data(&json, origin, path), dynamic_cast<void*>(entry.component));
        }
    }
}

} // namespace Orvane::Engine
