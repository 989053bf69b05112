#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// The MS-NRBF binary format, as a plain tree of values. It knows nothing of the game's records.
namespace Orvane::Nrbf {

struct Value;
struct Member;

/// An instance of a class.
struct Record {
    std::string className;
    /// Empty for the system library.
    std::string library;
    std::vector<Member> members;
};

using Array = std::vector<Value>;

/// Null, a primitive, a text, a record or an array. Reading widens the other integers to 64 bits.
struct Value
    : std::variant<std::monostate, bool, uint8_t, int32_t, int64_t, float, double, std::string, Record, Array> {
    using variant::variant;

    bool IsNull() const { return index() == 0; }
    template <class T>
    const T* As() const {
        return std::get_if<T>(this);
    }
};

struct Member {
    std::string name;
    Value value;
};

/// A stream that is malformed or beyond the limits, or a tree that is not what its reader expects.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Write(const Record& root);

/// An object that is referred to twice appears twice; a cycle exceeds the limit on depth. Throws Error.
Value Read(std::string_view bytes);

} // namespace Orvane::Nrbf
