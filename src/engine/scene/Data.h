#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Engine {

class Object;
struct DataOrigin;

/// Content that cannot be loaded. The message names the file, the path inside it and the reason.
class LoadError : public std::runtime_error {
public:
    explicit LoadError(const std::string& message) : std::runtime_error(message), _problems{message} {}
    /// Several at once, one a line.
    explicit LoadError(std::vector<std::string> problems);

    /// Each on its own, as "file: path: reason". A load goes on after the first, so that all can be mended at once.
    const std::vector<std::string>& Problems() const { return _problems; }

private:
    std::vector<std::string> _problems;
};

/// A view of one value in a content file, valid while that value is being read. Asking for the wrong kind fails.
class Data {
public:
    /// Says which object may be the target of a reference.
    struct Wanted {
        std::string_view name;
        bool (*accepts)(Object& candidate);
    };

    Data(const void* json, const DataOrigin& origin, std::string path)
        : _json(json), _origin(&origin), _path(std::move(path)) {}

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsText() const;
    bool IsList() const;
    bool IsRecord() const;

    bool Bool() const;
    double Number() const;
    int64_t Integer(int64_t min, int64_t max) const;
    std::string Text() const;
    std::vector<Data> Elements() const;
    /// In the file's order.
    std::vector<std::pair<std::string, Data>> Members() const;
    /// The object that a reference names, or the asset that is written here in place; null for null.
    Object* Reference(const Wanted& wanted) const;
    /// The name of an asset that exists, without loading it; empty for null.
    std::string AssetName() const;
    /// The file that this value is written in, such as "settings/game.json"; empty for a value made in code.
    std::string File() const;

    [[noreturn]] void Fail(std::string_view reason) const;

private:
    friend class Loader;

    const void* _json;
    const DataOrigin* _origin;
    std::string _path;
};

} // namespace Orvane::Engine
