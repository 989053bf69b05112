/*
 * Fills in variables and pasted records in JSON values, and returns a new value without changing
 * the one it was given. Expand goes through records and lists; a text goes to Evaluate if it is
 * one whole variable, and to Interpolate otherwise. Evaluate looks through the chain of Variables
 * from the inside out, and then for a constants document from the Loader.
 */
#include "engine/scene/loading/Substitution.h"

#include "engine/base/Text.h"
#include "engine/scene/loading/Loader.h"

namespace Orvane::Engine {
namespace {

constexpr int MAX_CONSTANT_DEPTH = 16;

// "$count" keeps the type of its value, such as a number or a list, whereas "${count}" is always
// built into a text. Everything after the "$" counts as the expression. The cast is needed because
// isalpha is undefined for negative chars.
bool IsWholeVariable(const Json& value) {
    const auto* text = value.get_ptr<const std::string*>();
    return text && text->size() > 1 && (*text)[0] == '$' && std::isalpha(static_cast<unsigned char>((*text)[1]));
}

/// A parameter that is null leaves out the setting that it stands for, though not the condition.
bool IsLeftOut(const Json& written, const Json& expanded, std::string_view key = {}) {
    // If a null "when" were left out, the condition would vanish and the object would appear;
    // kept, it counts as false.
    return expanded.is_null() && IsWholeVariable(written) && key != "when";
}

} // namespace

Json Variables::Substitute(const Json& value, std::string_view asset, const std::string& path) const {
    return Expand(value, {asset, path});
}

Json Variables::Expand(const Json& value, const Place& place) const {
    if (value.is_object())
        return ExpandRecord(value, place);
    if (value.is_array()) {
        Json list = Json::array();
        for (const Json& element : value) {
            if (Json expanded = Expand(element, place); !IsLeftOut(element, expanded))
                list.push_back(std::move(expanded));
        }
        return list;
    }
    if (!value.is_string())
        return value;
    const std::string_view text = value.get_ref<const std::string&>();
    return IsWholeVariable(value) ? Evaluate(text.substr(1), place) : Json(Interpolate(text, place));
}

Json Variables::ExpandRecord(const Json& record, const Place& place) const {
    Json result = Json::object();
    // Pasted records go in first, later ones over earlier ones, and the record's own members over
    // them all. Members are replaced whole, not merged. A member that is left out does not disturb
    // the pasted one: {"b": 2} stays when the record has "b": "$x" and x is null.
    if (const auto use = record.find("use"); use != record.end()) {
        const Json used = Expand(*use, place);
        for (const Json& source : used.is_array() ? used : Json::array({used})) {
            if (source.is_object())
                result.update(source);
            else if (!source.is_null())
                FailAt(place.asset, JoinPath(place.path, "use"), "expected a record");
        }
    }
    for (const auto& [key, member] : record.get_ref<const Json::object_t&>()) {
        if (key == "use")
            continue;
        const Place memberPlace{place.asset, JoinPath(place.path, key), place.depth};
        if (Json expanded = Expand(member, memberPlace); !IsLeftOut(member, expanded, key))
            result[Interpolate(key, memberPlace)] = std::move(expanded);
    }
    return result;
}

std::string Variables::Interpolate(std::string_view text, const Place& place) const {
    std::string result;
    // "$$" gives one "$", and a "$" without a brace stays as it is. With n = 5, "cost $$${n}"
    // becomes "cost $5": the pair gives "$", then "${n}" gives "5".
    for (size_t dollar; (dollar = text.find('$')) != std::string_view::npos;) {
        result += text.substr(0, dollar);
        text.remove_prefix(dollar);
        if (!text.starts_with("${")) {
            result += '$';
            text.remove_prefix(text.starts_with("$$") ? 2 : 1);
            continue;
        }
        const size_t close = text.find('}');
        if (close == std::string_view::npos)
            FailAt(place.asset, place.path, "a \"${\" is never closed");
        const Json value = Evaluate(text.substr(2, close - 2), place);
        result += value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
        text.remove_prefix(close + 1);
    }
    return result += text;
}

Json Variables::Evaluate(std::string_view expression, const Place& place) const {
    const std::vector<std::string> steps = Text::Split(expression, '.');
    // The innermost holder of the name wins, even if its value there is null.
    const Variables* holder = this;
    while (holder && !holder->_values.contains(steps[0]))
        holder = holder->_outer;
    const std::string constants = "constants/" + steps[0];
    const Json* value = holder ? &holder->_values.at(steps[0]) : Loader::Instance().FindDocument(constants);
    if (!value)
        FailAt(place.asset, place.path, fmt::format("'{}' is neither a parameter nor a file of constants", steps[0]));

    for (const std::string& step : std::span(steps).subspan(1)) {
        const std::optional<int> index = Text::ParseInt(step);
        if (value->is_array() && index && HasIndex(*value, *index))
            value = &(*value)[*index];
        else if (value->contains(step))
            value = &(*value)[step];
        else if (holder && (value->is_object() || value->is_null()))
            return nullptr; // The rows of a table need not all have every column.
        else
            FailAt(place.asset, place.path, fmt::format("there is no '{}' in '{}'", step, expression));
    }
    // Parameters and rows were substituted before they were stored, so they are returned as they
    // are.
    if (holder)
        return *value;
    // Constants are still raw and are expanded here, with no parameters in view. Depths 0 to 15
    // pass; a constant reached through 16 others fails, which stops endless cycles.
    if (place.depth >= MAX_CONSTANT_DEPTH)
        FailAt(place.asset, place.path, fmt::format("the constant '{}' is defined by itself", expression));
    return Variables().Expand(*value, {place.asset, place.path, place.depth + 1});
}

// Null, false, 0, "" and empty lists and records do not hold. The text needs its own test, as
// empty() is false for any string; "false" as a text holds.
bool IsTruthy(const Json& value) {
    return !value.empty() && value != false && value != 0 && value != "";
}

} // namespace Orvane::Engine
