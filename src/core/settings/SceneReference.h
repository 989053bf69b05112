#pragma once

#include "core/Vocabulary.h"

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

private:
    std::string _sceneName;
};

} // namespace Orvane
