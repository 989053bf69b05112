/*
 * Decodes the parts of a message that take more than a plain copy. Bytes are consumed from the
 * front through Take, which throws when too few are left, so values must be read in the order in
 * which they were written.
 */
#include "engine/net/wire/WireReader.h"

#include "engine/base/Text.h"

#include <utf8cpp/utf8.h>

namespace Orvane::Engine {

void WireReader::Vector(glm::vec2& value) {
    Values(value.x, value.y);
}

void WireReader::Vector(glm::vec3& value) {
    Values(value.x, value.y, value.z);
}

void WireReader::Rotation(glm::quat& value) {
    Values(value.x, value.y, value.z, value.w);
}

void WireReader::Direction(glm::vec2& value) {
    // Elements in braces are evaluated left to right, so x gets the first byte.
    value = {Hundredths(), Hundredths()};
}

void WireReader::Direction(glm::vec3& value) {
    value = {Hundredths(), Hundredths(), Hundredths()};
}

void WireReader::String(std::string& value) {
    const auto length = ReadFixed<uint16_t>();
    // The prefix is the length plus one: 4 announces three bytes, while 0 and 1 both give an empty
    // text.
    const ByteSpan text = Take(length == 0 ? 0 : length - 1);
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size());
    // Ill-formed bytes become the replacement characters that any other reader of the text makes of them.
    value = utf8::is_valid(bytes.begin(), bytes.end()) ? std::string(bytes) : Text::FromUtf32(Text::ToUtf32(bytes));
}

void WireReader::IntArray(std::vector<int32_t>& values) {
    values.clear();
    for (size_t left = CheckedCount(ReadFixed<uint16_t>()); left > 0; --left) {
        values.push_back(ReadFixed<int32_t>());
    }
}

size_t WireReader::CheckedCount(int64_t count) const {
    if (count > static_cast<int64_t>(_rest.size())) {
        throw WireError("a count exceeds the bytes left");
    }
    return count < 0 ? 0 : static_cast<size_t>(count);
}

uint64_t WireReader::UnpackUnsigned() {
    const uint64_t lead = Take(1)[0];
    if (lead <= 240) {
        return lead;
    }
    // Here 242 and then 4 give 240 + 256 + 4 = 500.
    if (lead <= 248) {
        return 240 + ((lead - 241) << 8) + Take(1)[0];
    }
    if (lead == 249) {
        const ByteSpan bytes = Take(2);
        return 2288 + (uint64_t{bytes[0]} << 8) + bytes[1];
    }
    // Leads 250 to 255 announce 3 to 8 bytes, lowest first. Those not copied stay zero.
    const ByteSpan bytes = Take(lead - 247);
    uint64_t value = 0;
    std::memcpy(&value, bytes.data(), bytes.size());
    return value;
}

float WireReader::Hundredths() {
    return static_cast<float>(ReadFixed<int8_t>()) / 100;
}

} // namespace Orvane::Engine
