#pragma once

#include "engine/scene/SceneObject.h"

namespace Orvane::Engine {

/// Copies a tree of objects with its settings, pointing the references inside it at the copy. While the copier lives,
/// every original knows its Twin. Private to the scene folder.
class TreeCopier {
public:
    /// `copy` is an empty object, which becomes the twin of `original`. Nothing is created.
    TreeCopier(const SceneObject& original, SceneObject& copy);
    ~TreeCopier();
    TreeCopier(const TreeCopier&) = delete;

private:
    void CopyStructure(SceneObject& original, SceneObject& copy);

    std::vector<SceneObject*> _objects;
    std::vector<Object*> _components;
};

} // namespace Orvane::Engine
