/*
 * Gives typed access to one JSON value, together with where it was written. A Data only points at
 * its value and its origin, and the lists of elements and members hand out further ones with a
 * longer path, so the document and the origin must outlive them all. Each getter checks the kind
 * of value first and reports a mismatch through Fail, which throws a LoadError with file and path.
 * References go on to Resolve or, when an asset is written in place, to the Loader.
 */
#include "engine/scene/Data.h"

#include <charconv>

#include "engine/scene/loading/Loader.h"
#include "engine/scene/loading/References.h"

namespace Orvane::Engine {
namespace {

constexpr char ORIGIN_MARK = '\x01';

const Json& JsonOf(const void* json) {
    // The cast is unchecked, so the pointer must be that of a Json value.
    return *static_cast<const Json*>(json);
}

} // namespace

LoadError::LoadError(std::vector<std::string> problems)
    : std::runtime_error(fmt::format("{}", fmt::join(problems, "\n"))), _problems(std::move(problems)) {}

void FailAt(std::string_view asset, std::string_view path, std::string_view reason) {
    // Gives, for example, "doors/Oak.json: components.Door: expected a list". For the root of a
    // document the path is empty and left out, along with its colon.
    throw LoadError(fmt::format("{}.json: {}{}{}", asset, path, path.empty() ? "" : ": ", reason));
}

std::string JoinPath(std::string_view path, std::string_view key) {
    return fmt::format("{}{}{}", path, path.empty() ? "" : ".", key);
}

std::string JoinPath(std::string_view path, size_t index) {
    return fmt::format("{}[{}]", path, index);
}

MarkedText MarkedText::Parse(std::string_view text) {
    const size_t end = text.starts_with(ORIGIN_MARK) ? text.find(ORIGIN_MARK, 1) : std::string_view::npos;
    size_t origin = 0;
    // Without a closing mark, or with no number between the marks, the text counts as unmarked and
    // is returned whole.
    if (end == std::string_view::npos || std::from_chars(text.data() + 1, text.data() + end, origin).ec != std::errc())
        return {std::nullopt, text};
    return {origin, text.substr(end + 1)};
}

std::string MarkedText::Mark(size_t origin, std::string_view text) {
    // Mark(3, "door") puts the number between two marks in front of the text, and Parse turns that
    // back into 3 and "door".
    return fmt::format("{0}{1}{0}{2}", ORIGIN_MARK, origin, text);
}

bool Data::IsNull() const {
    return JsonOf(_json).is_null();
}

bool Data::IsBool() const {
    return JsonOf(_json).is_boolean();
}

bool Data::IsNumber() const {
    return JsonOf(_json).is_number();
}

bool Data::IsText() const {
    return JsonOf(_json).is_string();
}

bool Data::IsList() const {
    return JsonOf(_json).is_array();
}

bool Data::IsRecord() const {
    return JsonOf(_json).is_object();
}

bool Data::Bool() const {
    if (!IsBool())
        Fail("expected true or false");
    return JsonOf(_json).get<bool>();
}

double Data::Number() const {
    if (!IsNumber())
        Fail("expected a number");
    // Whole numbers are accepted too; beyond 2^53 they may be rounded.
    return JsonOf(_json).get<double>();
}

int64_t Data::Integer(int64_t min, int64_t max) const {
    const Json& json = JsonOf(_json);
    // An unsigned value above INT64_MAX would turn negative in the conversion below: 2^64 - 1
    // would become -1 and could pass the range check. A number written as 3.0 is not an integer
    // here and is refused.
    const bool fits = json.is_number_integer() && !(json.is_number_unsigned() && json.get<uint64_t>() > INT64_MAX);
    if (!fits || json.get<int64_t>() < min || json.get<int64_t>() > max)
        Fail(fmt::format("expected a whole number from {} to {}", min, max));
    return json.get<int64_t>();
}

std::string Data::Text() const {
    if (!IsText())
        Fail("expected a text");
    return std::string(MarkedText::Parse(JsonOf(_json).get_ref<const std::string&>()).text);
}

std::vector<Data> Data::Elements() const {
    if (!IsList())
        Fail("expected a list");
    std::vector<Data> elements;
    for (const Json& element : JsonOf(_json))
        elements.emplace_back(&element, *_origin, JoinPath(_path, elements.size()));
    return elements;
}

std::vector<std::pair<std::string, Data>> Data::Members() const {
    if (!IsRecord())
        Fail("expected a record");
    std::vector<std::pair<std::string, Data>> members;
    // ordered_json keeps members as they were written, so callers handle them in that order.
    for (const auto& [key, value] : JsonOf(_json).get_ref<const Json::object_t&>())
        members.emplace_back(key, Data(&value, *_origin, JoinPath(_path, key)));
    return members;
}

Object* Data::Reference(const Wanted& wanted) const {
    if (IsNull())
        return nullptr;
    if (IsText())
        return Resolve(JsonOf(_json).get_ref<const std::string&>(), *this, wanted);
    if (!IsRecord())
        Fail(fmt::format("expected a reference to a {}", wanted.name));
    Asset* asset = Loader::Instance().AssetInPlace(JsonOf(_json), _origin->asset, _path, wanted.name);
    // An asset in place can turn out to be of another type than the one wanted, so it is checked
    // once it is there.
    if (asset && !wanted.accepts(*asset))
        Fail(fmt::format("expected a {}, not a {}", wanted.name, asset->GetType()->name));
    return asset;
}

std::string Data::AssetName() const {
    if (IsNull())
        return {};
    std::string name = Text();
    // Checks only that the file exists and loads nothing.
    if (!Assets::Exists(name))
        Fail(fmt::format("there is no asset '{}'", name));
    return name;
}

std::string Data::File() const {
    return _origin->asset.empty() ? std::string() : _origin->asset + ".json";
}

void Data::Fail(std::string_view reason) const {
    // Both ways out throw, and the getters rely on it: they go on to convert the value without
    // another check.
    if (_origin->asset.empty())
        throw LoadError(std::string(reason));
    FailAt(_origin->asset, _path, reason);
}

} // namespace Orvane::Engine
