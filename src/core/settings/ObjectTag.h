#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// A setting that names a tag of scene objects. Content writes the tag.
class ObjectTag {
public:
    ObjectTag() = default;
    ObjectTag(std::string tag) : _tag(std::move(tag)) {}
    ObjectTag(const char* tag) : _tag(tag) {}

    static void Describe(TypeBuilder<ObjectTag>& type) {
        type.Field("tag", &ObjectTag::_tag);
        type.Shorthand("tag");
    }

    const std::string& Tag() const { return _tag; }
    operator const std::string&() const { return _tag; }
    void Set(std::string tag) { _tag = std::move(tag); }

private:
    std::string _tag;
};

} // namespace Orvane
