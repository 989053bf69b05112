#pragma once

#include "engine/net/wire/WireReader.h"
#include "engine/net/wire/WireWriter.h"

namespace Orvane::Engine {

/// For a Transfer with work to do in one direction only: `if constexpr (IS_READING<decltype(wire)>)`.
template <class Wire>
constexpr bool IS_READING = std::same_as<std::remove_cvref_t<Wire>, WireReader>;

/// Gives a record Serialize and Deserialize from its one `void Transfer(auto& wire)`, so that it cannot be read
/// differently from how it is written. The record stays an aggregate: `Message{.index = 1}` works.
template <class Self>
struct WireRecord {
    void Serialize(WireWriter& writer) const { const_cast<Self&>(static_cast<const Self&>(*this)).Transfer(writer); }
    void Deserialize(WireReader& reader) { static_cast<Self&>(*this).Transfer(reader); }

    /// Lets a record default its own `==`, without making those that have none compare equal.
    template <std::same_as<WireRecord> Base>
    friend constexpr bool operator==(const Base&, const Base&) {
        return true;
    }
};

/// A request or a response without fields.
struct EmptyMessage : WireRecord<EmptyMessage> {
    void Transfer(auto& wire) {}
};

/// The bytes of the values, for a payload that is kept or a test.
std::vector<uint8_t> ToWireBytes(const auto&... values) {
    WireWriter writer;
    writer.Values(values...);
    return {writer.Data().begin(), writer.Data().end()};
}

} // namespace Orvane::Engine
