/*
 * Reads an image's size from its header without decoding the picture, and makes pixels and filled
 * images from colours. ImageHeader::Read picks the PNG, JPEG or SVG reader by the leading bytes. A
 * reader gives an empty size for what it cannot make out, and one range check at the end turns
 * that into no header.
 */
#include "engine/graphics/Image.h"

#include <charconv>

namespace Orvane::Engine {

namespace {

int BigEndianAt(std::string_view bytes, size_t offset, size_t length) {
    uint32_t value = 0;
    for (const unsigned char byte : bytes.substr(offset, length))
        value = value << 8 | byte;
    // A value from 0x80000000 up turns negative, which ImageHeader::Read rejects as less than 1.
    return int(value);
}

Vector2Int PngSize(std::string_view bytes) {
    return bytes.size() < 24 ? Vector2Int() : Vector2Int(BigEndianAt(bytes, 16, 4), BigEndianAt(bytes, 20, 4));
}

Vector2Int JpegSize(std::string_view bytes) {
    // Starts behind the two-byte start marker and goes from segment to segment. A segment's length
    // counts its own two bytes but not the marker's, so one at 2 with length 16 leads to 20.
    for (size_t at = 2; at + 9 <= bytes.size(); at += 2 + BigEndianAt(bytes, at + 2, 2)) {
        const int marker = BigEndianAt(bytes, at, 2);
        const bool startsFrame = marker >= 0xFFC0 && marker <= 0xFFC2;
        // In a frame header the height comes before the width.
        if (startsFrame)
            return {BigEndianAt(bytes, at + 7, 2), BigEndianAt(bytes, at + 5, 2)};
    }
    return {};
}

/// The numbers in an attribute of a tag; none for a percentage.
std::vector<float> NumbersIn(std::string_view tag, std::string_view attribute) {
    size_t at = tag.find(attribute);
    // Passes over a match inside a longer name, such as stroke-width when width is wanted.
    while (at != tag.npos && static_cast<unsigned char>(tag[at - 1]) > ' ')
        at = tag.find(attribute, at + 1);
    const size_t opening = tag.find_first_of("\"'", at);
    if (opening == tag.npos)
        return {};
    const std::string_view value = tag.substr(opening + 1, tag.find(tag[opening], opening + 1) - opening - 1);
    if (value.ends_with('%'))
        return {};

    std::vector<float> numbers;
    const char* end = value.data() + value.size();
    for (const char* next = value.data(); next < end;) {
        float number = 0;
        const auto [after, error] = std::from_chars(next, end, number);
        if (error == std::errc())
            numbers.push_back(number);
        // A character that starts no number is stepped over, so 24px gives just 24.
        next = std::max(after, next + 1);
    }
    return numbers;
}

Vector2Int SvgSize(std::string_view bytes) {
    const size_t start = bytes.find("<svg");
    if (start == bytes.npos)
        return {};
    const std::string_view tag = bytes.substr(start, bytes.find('>', start) - start);
    const auto width = NumbersIn(tag, "width"), height = NumbersIn(tag, "height"), box = NumbersIn(tag, "viewBox");
    if (!width.empty() && !height.empty())
        return {Math::CeilToInt(width[0]), Math::CeilToInt(height[0])};
    // A viewBox lists left, top, width and height.
    return box.size() == 4 ? Vector2Int(Math::CeilToInt(box[2]), Math::CeilToInt(box[3])) : Vector2Int();
}

} // namespace

Pixel ToPixel(Color color) {
    // Adding 0.5 rounds to the nearest, as the conversion drops the fraction: 0.5 becomes 127.5,
    // then 128.
    return Pixel(glm::clamp(Vector4(color.r, color.g, color.b, color.a), 0.0f, 1.0f) * 255.0f + 0.5f);
}

Image Image::Filled(int width, int height, Color color) {
    return {width, height, std::vector<Pixel>(size_t(width) * height, ToPixel(color))};
}

std::optional<ImageHeader> ImageHeader::Read(std::string_view bytes) {
    ImageHeader header;
    if (bytes.starts_with("\x89PNG\r\n\x1a\n"))
        header.size = PngSize(bytes);
    else if (bytes.starts_with("\xFF\xD8\xFF"))
        header.size = JpegSize(bytes);
    else
        header = {SvgSize(bytes), true};

    if (std::min(header.size.x, header.size.y) < 1 || std::max(header.size.x, header.size.y) > Image::MAX_SIDE)
        return std::nullopt;
    return header;
}

} // namespace Orvane::Engine
