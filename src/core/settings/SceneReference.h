#pragma once

#include "core/Vocabulary.h"
#include "engine/scene/Codec.h"

namespace Orvane {

/// A setting that names a scene. Content writes the name, as Engine::Scenes takes it.
class SceneReference {
public:
    SceneReference() = default;
    explicit SceneReference(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    static void Describe(TypeBuilder<SceneReference>& type) {
        type.Field("sceneName", &SceneReference::_sceneName);
        type.Shorthand("sceneName");
    }

    const std::string& SceneName() const { return _sceneName; }
    void SetSceneName(std::string sceneName) { _sceneName = std::move(sceneName); }
    operator const std::string&() const { return _sceneName; }
    bool IsSet() const { return !_sceneName.empty(); }
    /// The content file in which the name was written, so that a message about it can say where to mend it; empty
    /// when it was set in code.
    const std::string& WrittenIn() const { return _writtenIn; }

private:
    friend struct Engine::Codec<SceneReference>;

    std::string _sceneName;
    std::string _writtenIn;
};

} // namespace Orvane

namespace Orvane::Engine {

/// Reads the name as described, and keeps the file that it came from.
template <>
struct Codec<SceneReference> {
    static std::string Name() { return TypeOf<SceneReference>().name; }
    static void Read(const Data& data, SceneReference& value) {
        TypeOf<SceneReference>().ReadFields(data, &value);
        value._writtenIn = data.File();
    }
};

} // namespace Orvane::Engine
