#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Data.h"

namespace Orvane::Engine {

class SceneObject;
struct TemplateScope;

using Json = nlohmann::ordered_json;

/// Where a value was written, which decides what the references in it mean.
struct DataOrigin {
    /// The name of the asset whose file it is in.
    std::string asset;
    /// In a template: the use of that file, and the object that the value belongs to.
    TemplateScope* scope = nullptr;
    SceneObject* self = nullptr;
};

[[noreturn]] void FailAt(std::string_view asset, std::string_view path, std::string_view reason);

/// The path of a member or an element, for messages: "components.Door.onOpen[2]".
std::string JoinPath(std::string_view path, std::string_view key);
std::string JoinPath(std::string_view path, size_t index);

/// A reference that is passed into another template is marked with the number of the origin that it came from.
struct MarkedText {
    std::optional<size_t> origin;
    std::string_view text;

    static MarkedText Parse(std::string_view text);
    static std::string Mark(size_t origin, std::string_view text);
};

} // namespace Orvane::Engine
