/*
 * Turns a text with colour tags into plain text plus a list of colour changes by byte position.
 * ParseMarkup has WithoutMarkup make the bytes valid UTF-8 first, then scans them once from the
 * front with a stack of open colours. EscapeMarkup writes a bracket pair that ParseMarkup reads
 * back as a lone bracket.
 */
#include "engine/widgets/text/Markup.h"

#include "engine/base/Text.h"

#include <utf8.h>

#include <charconv>

namespace Orvane::Engine {
namespace {

constexpr std::string_view OPENING_TAG = "<color=";
constexpr std::string_view CLOSING_TAG = "</color>";
/// A bracket and a word joiner: it looks like the bracket alone, and begins no tag.
constexpr std::string_view ESCAPED_BRACKET = "<\u2060";
// This counts the closing '>' too: the longest value that can parse, eight hex digits with their
// '#', takes 10 of these bytes. An unfinished tag thus can't set off a search through the whole
// rest of the text.
constexpr size_t LONGEST_COLOR = 12;

// Blue, green and purple are lighter than their names say, because they are read on dark panels.
constexpr std::pair<std::string_view, uint32_t> NAMED_COLORS[] = {
    {"black", 0x000000ff},   {"blue", 0x6b9bffff},   {"brown", 0xa5682aff},  {"cyan", 0x00ffffff},
    {"gray", 0x969696ff},    {"green", 0x5fd35fff},  {"grey", 0x969696ff},   {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"orange", 0xffa500ff}, {"purple", 0xb878f0ff}, {"red", 0xff5548ff},
    {"silver", 0xc0c0c0ff},  {"white", 0xffffffff},  {"yellow", 0xffff00ff},
};

Color UnpackTagColor(uint32_t rgba) {
    const auto channel = [&](int shift) { return static_cast<float>((rgba >> shift) & 0xff) / 255; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

std::optional<Color> ParseTagColor(std::string_view value) {
    for (const auto& [name, rgba] : NAMED_COLORS) {
        if (name == value)
            return UnpackTagColor(rgba);
    }
    if (!value.starts_with('#') || (value.size() != 7 && value.size() != 9))
        return std::nullopt;
    uint32_t digits = 0;
    const char* end = value.data() + value.size();
    // Parsing has to reach the end, so "#12345g" is refused. At most eight hex digits get here,
    // which fit in 32 bits.
    if (std::from_chars(value.data() + 1, end, digits, 16).ptr != end)
        return std::nullopt;
    // Six digits get full alpha: "#102030" becomes 0x102030ff.
    return UnpackTagColor(value.size() == 7 ? digits << 8 | 0xff : digits);
}

/// Takes a well-formed opening tag off the front of `rest`.
std::optional<Color> TakeOpeningTag(std::string_view& rest) {
    if (!rest.starts_with(OPENING_TAG))
        return std::nullopt;
    const std::string_view value = rest.substr(OPENING_TAG.size(), LONGEST_COLOR);
    const size_t length = value.find('>');
    const auto color = length == value.npos ? std::nullopt : ParseTagColor(value.substr(0, length));
    // `rest` moves past a tag whose colour parsed; otherwise it stays put, and the caller copies
    // the bracket as text.
    if (color)
        rest.remove_prefix(OPENING_TAG.size() + length + 1);
    return color;
}

} // namespace

// A red tag around "abc" with a blue one nested around "b", then a plain "d", gives "abcd" with
// changes at 0 to red, 1 to blue, 2 back to red and 3 to none. A closing tag with nothing open
// stays as text, and a tag left open colours everything to the end.
StyledText ParseMarkup(std::string_view source) {
    const std::string valid = WithoutMarkup(source).text;
    StyledText styled;
    std::vector<Color> open;
    for (std::string_view rest = valid; !rest.empty();) {
        if (const auto color = TakeOpeningTag(rest)) {
            open.push_back(*color);
            styled.colors.push_back({styled.text.size(), color});
        } else if (!open.empty() && rest.starts_with(CLOSING_TAG)) {
            rest.remove_prefix(CLOSING_TAG.size());
            open.pop_back();
            styled.colors.push_back({styled.text.size(), open.empty() ? std::nullopt : std::optional(open.back())});
        } else {
            styled.text += rest.front();
            // The word joiner of an escaped bracket is dropped here, so the bracket alone is kept.
            rest.remove_prefix(rest.starts_with(ESCAPED_BRACKET) ? ESCAPED_BRACKET.size() : 1);
        }
    }
    return styled;
}

StyledText WithoutMarkup(std::string_view source) {
    // Ill-formed bytes show as the replacement characters that every other reader of the text makes of them.
    StyledText styled;
    styled.text =
        utf8::is_valid(source.begin(), source.end()) ? std::string(source) : Text::FromUtf32(Text::ToUtf32(source));
    return styled;
}

std::string EscapeMarkup(std::string_view text) {
    std::string escaped;
    for (const char byte : text) {
        if (byte == '<')
            escaped += ESCAPED_BRACKET;
        else
            escaped += byte;
    }
    return escaped;
}

} // namespace Orvane::Engine
