#pragma once

#include "engine/scene/Template.h"
#include "engine/scene/loading/Substitution.h"

namespace Orvane::Engine {

class TemplateBuilder;

/// One use of a template file: the objects that its references can name.
struct TemplateScope {
    TemplateBuilder* builder = nullptr;
    std::string asset;
    SceneObject* root = nullptr;
    /// The objects written in the file itself, as opposed to those inside its instances of other templates.
    std::vector<SceneObject*> objects;
};

/// Turns a template's file, and those that it instantiates, into a tree. It lays out all the objects and components
/// first and reads their settings later, so that a reference can point anywhere.
class TemplateBuilder {
public:
    static void Build(Template& result, const Json& document);

    /// By its key in the file, such as "BoxCollider#feet".
    Component* FindComponent(const SceneObject& object, std::string_view key) const;
    /// By the number in a marked reference.
    const DataOrigin* Origin(size_t number) const;

private:
    /// A place in a file that is being applied.
    struct Cursor {
        TemplateScope& scope;
        const Variables& variables;
        std::string path;

        Cursor At(const auto& step) const { return {scope, variables, JoinPath(path, step)}; }
        Json Substitute(const Json& value) const { return variables.Substitute(value, scope.asset, path); }
        [[noreturn]] void Fail(std::string_view reason) const { FailAt(scope.asset, path, reason); }
    };

    struct Settings {
        Json json;
        DataOrigin origin;
        std::string path;
    };

    struct ComponentEntry {
        /// Its key, after those of the components that it replaced.
        std::vector<std::string> keys;
        /// Null when its type is absent.
        Component* component = nullptr;
        /// From the innermost template outwards.
        std::vector<Settings> settings;
        bool isImported = false;
    };

    void ApplyFile(const std::string& asset, const Json& document, SceneObject& object, const Json& arguments,
                   const Cursor* caller);
    void ApplyInstance(const Json& json, SceneObject& object, const Cursor& cursor);
    void ApplyObject(const Json& json, SceneObject& object, const Cursor& cursor);
    void ApplyProperty(const std::string& key, const Json& value, SceneObject& object, const Cursor& cursor);
    void ApplyComponent(const std::string& key, Json settings, SceneObject& object, const Cursor& cursor);
    void AddChildren(const Json& list, SceneObject& parent, const Cursor& cursor);
    void AddRepeated(const Json& json, SceneObject& parent, const Cursor& cursor);
    void AddChild(const Json& json, SceneObject& parent, const Cursor& cursor);
    void AdoptImported(SceneObject& object);
    void MarkReferences(Json& value, size_t origin);
    void ReadSettings() const;

    std::deque<TemplateScope> _scopes;
    std::deque<DataOrigin> _callers;
    OrderedMap<const SceneObject*, std::vector<ComponentEntry>> _components;
    /// By the root of the template that offers them, and name.
    std::map<std::pair<const SceneObject*, std::string>, SceneObject*> _slots;
    std::vector<std::string> _openFiles;
    int _objectCount = 0;
};

} // namespace Orvane::Engine
