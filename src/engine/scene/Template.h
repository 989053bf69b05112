#pragma once

#include "engine/scene/SceneObject.h"

namespace Orvane::Engine {

/// A tree of objects to be copied into the world. Its own objects can be read and changed, but never come to life.
class Template : public Asset {
public:
    Template();
    ~Template() override;

    SceneObject& Root() const { return *_root; }

private:
    std::unique_ptr<SceneObject> _root;
};

/// A template whose root's children become the world's root objects. See Scenes.
class Scene : public Template {};

} // namespace Orvane::Engine
