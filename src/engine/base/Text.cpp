#include "engine/base/Text.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cwctype>

#include <utf8.h>

namespace Orvane::Engine::Text {
namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xfffd;

/// The range that the second byte of a sequence may take after its lead byte, and how many bytes follow the lead.
struct Lead {
    int following = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
};

std::optional<Lead> LeadOf(unsigned char byte) {
    if (byte >= 0xc2 && byte <= 0xdf)
        return Lead{1};
    if (byte == 0xe0)
        return Lead{2, 0xa0};
    if (byte == 0xed)
        return Lead{2, 0x80, 0x9f};
    if (byte >= 0xe1 && byte <= 0xef)
        return Lead{2};
    if (byte == 0xf0)
        return Lead{3, 0x90};
    if (byte >= 0xf1 && byte <= 0xf3)
        return Lead{3};
    if (byte == 0xf4)
        return Lead{3, 0x80, 0x8f};
    return std::nullopt;
}

/// Takes the first character off a text that is not empty. Ill-formed bytes become one replacement character for
/// each longest start of a well-formed sequence that they hold, or for a single byte that starts none.
char32_t TakeCharacter(std::string_view& text) {
    const auto first = static_cast<unsigned char>(text.front());
    if (first < 0x80) {
        text.remove_prefix(1);
        return first;
    }
    const std::optional<Lead> lead = LeadOf(first);
    if (!lead) {
        text.remove_prefix(1);
        return REPLACEMENT_CHARACTER;
    }
    char32_t character = first & (0x3f >> lead->following);
    size_t taken = 1;
    for (int index = 0; index < lead->following; ++index, ++taken) {
        const unsigned char low = index == 0 ? lead->low : 0x80;
        const unsigned char high = index == 0 ? lead->high : 0xbf;
        if (taken >= text.size() || static_cast<unsigned char>(text[taken]) < low ||
            static_cast<unsigned char>(text[taken]) > high) {
            text.remove_prefix(taken);
            return REPLACEMENT_CHARACTER;
        }
        character = character << 6 | (static_cast<unsigned char>(text[taken]) & 0x3f);
    }
    text.remove_prefix(taken);
    return character;
}

bool IsSurrogate(char32_t unit) {
    return unit >= 0xd800 && unit <= 0xdfff;
}

void AppendCharacter(std::string& text, char32_t character) {
    const bool isValid = character <= 0x10ffff && !IsSurrogate(character);
    utf8::unchecked::append(isValid ? character : REPLACEMENT_CHARACTER, std::back_inserter(text));
}

bool IsWhiteSpace(char32_t character) {
    constexpr std::u32string_view OTHERS = U" \u0085\u00a0\u1680\u2028\u2029\u202f\u205f\u3000";
    return (character >= U'\t' && character <= U'\r') || (character >= 0x2000 && character <= 0x200a) ||
           OTHERS.find(character) != std::u32string_view::npos;
}

std::string_view Trimmed(std::string_view text) {
    const char* first = nullptr;
    const char* last = nullptr;
    while (!text.empty()) {
        const char* start = text.data();
        if (IsWhiteSpace(TakeCharacter(text)))
            continue;
        first = first ? first : start;
        last = text.data();
    }
    return first ? std::string_view(first, last) : std::string_view();
}

std::string MapCase(std::string_view text, wint_t (*map)(wint_t, locale_t)) {
    // The C library's own Unicode tables, whichever language the player's system speaks.
    static const locale_t unicode = [] {
        const locale_t full = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return full ? full : newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    std::string result;
    result.reserve(text.size());
    while (!text.empty())
        AppendCharacter(result, map(TakeCharacter(text), unicode));
    return result;
}

template <class Value>
std::optional<Value> ParseWhole(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Value value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::u16string ToUtf16(std::string_view text) {
    std::u16string result;
    while (!text.empty()) {
        const char32_t character = TakeCharacter(text);
        if (character > 0xffff) {
            result += static_cast<char16_t>(0xd800 + ((character - 0x10000) >> 10));
            result += static_cast<char16_t>(0xdc00 + (character & 0x3ff));
        } else {
            result += static_cast<char16_t>(character);
        }
    }
    return result;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string result;
    while (!text.empty())
        result += TakeCharacter(text);
    return result;
}

std::string FromUtf16(std::u16string_view text) {
    std::string result;
    for (size_t index = 0; index < text.size(); ++index) {
        char32_t character = text[index];
        if ((character & 0xfc00) == 0xd800 && index + 1 < text.size() && (text[index + 1] & 0xfc00) == 0xdc00)
            character = 0x10000 + ((character & 0x3ff) << 10 | (text[++index] & 0x3ff));
        AppendCharacter(result, character);
    }
    return result;
}

std::string FromUtf32(std::u32string_view text) {
    std::string result;
    for (const char32_t character : text)
        AppendCharacter(result, character);
    return result;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    while (!text.empty())
        length += TakeCharacter(text) > 0xffff ? 2 : 1;
    return length;
}

std::string Trim(std::string_view text) {
    return std::string(Trimmed(text));
}

bool IsBlank(std::string_view text) {
    while (!text.empty()) {
        if (!IsWhiteSpace(TakeCharacter(text)))
            return false;
    }
    return true;
}

std::string ToLower(std::string_view text) {
    return MapCase(text, towlower_l);
}

std::string ToUpper(std::string_view text) {
    return MapCase(text, towupper_l);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a == b || ToUpper(a) == ToUpper(b);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1))
        pieces.emplace_back(text.substr(0, end));
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string result;
    for (const std::string& piece : pieces) {
        if (&piece != pieces.data())
            result += separator;
        result += piece;
    }
    return result;
}

std::string Replace(std::string_view text, std::string_view what, std::string_view with) {
    std::string result;
    for (size_t at; !what.empty() && (at = text.find(what)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(with);
        text.remove_prefix(at + what.size());
    }
    return result.append(text);
}

std::optional<int32_t> ParseInt(std::string_view text) {
    return ParseWhole<int32_t>(text);
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    return ParseWhole<int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseWhole<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseWhole<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = ToLower(Trimmed(text));
    if (word != "true" && word != "false")
        return std::nullopt;
    return word == "true";
}

} // namespace Orvane::Engine::Text
