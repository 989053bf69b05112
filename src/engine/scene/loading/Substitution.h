#pragma once

#include "engine/scene/loading/Json.h"

namespace Orvane::Engine {

/// The names that a part of a file can use: a template's parameters or a repetition's row, then those around it,
/// then the constants.
class Variables {
public:
    explicit Variables(Json values = Json::object(), const Variables* outer = nullptr)
        : _values(std::move(values)), _outer(outer) {}

    /// The value with every "$name", "${name}" and "use" carried out. `asset` and `path` are for messages.
    Json Substitute(const Json& value, std::string_view asset, const std::string& path) const;

private:
    struct Place {
        std::string_view asset;
        std::string path;
        int depth = 0;
    };

    Json Expand(const Json& value, const Place& place) const;
    Json ExpandRecord(const Json& record, const Place& place) const;
    std::string Interpolate(std::string_view text, const Place& place) const;
    Json Evaluate(std::string_view expression, const Place& place) const;

    Json _values;
    const Variables* _outer;
};

/// Whether a "when" with this value holds.
bool IsTruthy(const Json& value);

} // namespace Orvane::Engine
