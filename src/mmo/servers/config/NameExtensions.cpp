/*
 * Decides whether a text may serve as the name of a user, character or guild, or as an e-mail
 * address. Each name check hands its own hook to IsValidName, which falls back to the built-in
 * pattern when the hook is empty. The e-mail check cuts the text at an at sign and tests the two
 * halves letter by letter. The hooks are global and read without a lock, so they must be set
 * before other threads check names.
 */
#include "mmo/servers/config/NameExtensions.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <regex>

namespace Orvane::MMO {
namespace {

bool IsNameLetter(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9') ||
           letter == '_';
}

bool IsValidName(const NameExtensions::ValidateDelegate& hook, std::optional<std::string_view> name) {
    // An absent name is refused before the hook is called, so a hook need not handle it.
    if (hook)
        return name && hook(*name);
    // Compiling a pattern is slow, so it is done once, on the first check that needs it.
    static const std::regex pattern(NameExtensions::NAME_PATTERN);
    return name && std::regex_match(name->begin(), name->end(), pattern);
}

bool IsAtomLetter(char letter) {
    // strchr also finds the terminating zero of its list, so a zero byte must be ruled out first.
    return IsNameLetter(letter) || (letter != '\0' && std::strchr("!#$%&'*+-/=?^`{|}~", letter));
}

/// Atoms joined by single full stops.
bool IsDotAtom(std::string_view text) {
    if (text.empty() || text.front() == '.' || text.back() == '.' || text.find("..") != std::string_view::npos)
        return false;
    return std::ranges::all_of(text, [](char letter) { return letter == '.' || IsAtomLetter(letter); });
}

bool IsPrintable(char letter) {
    return letter >= 33 && letter <= 126;
}

/// A quoted local part: printable letters, spaces, and escaped pairs, between double quotes.
bool IsQuotedString(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return false;
    for (size_t at = 1; at + 1 < text.size(); ++at) {
        const char letter = text[at];
        if (letter == '\\') {
            // The escaped letter must lie before the closing quote: in "a\" the backslash takes
            // the last quote, and nothing closes the text.
            if (++at + 1 >= text.size() || !(IsPrintable(text[at]) || text[at] == ' '))
                return false;
        } else if (letter == '"' || !(IsPrintable(letter) || letter == ' ')) {
            return false;
        }
    }
    return true;
}

/// A domain written as an address between brackets.
bool IsDomainLiteral(std::string_view text) {
    if (text.size() < 3 || text.front() != '[' || text.back() != ']')
        return false;
    return std::all_of(text.begin() + 1, text.end() - 1, [](char letter) {
        return IsPrintable(letter) && letter != '[' && letter != ']' && letter != '\\';
    });
}

} // namespace

bool NameExtensions::IsValidUsername(std::optional<std::string_view> name) {
    return IsValidName(overrideUsernameValidating, name);
}

bool NameExtensions::IsValidCharacterName(std::optional<std::string_view> name) {
    return IsValidName(overrideCharacterNameValidating, name);
}

bool NameExtensions::IsValidGuildName(std::optional<std::string_view> name) {
    return IsValidName(overrideGuildNameValidating, name);
}

bool EmailExtensions::IsValidEmail(std::optional<std::string_view> email) {
    // all_of holds for an empty range, so this refuses the empty text too. The cast is needed
    // because isspace is undefined for negative values.
    if (!email || std::ranges::all_of(*email, [](char letter) { return std::isspace(uint8_t(letter)); }))
        return false;
    // The trimmed copy serves only the full stop test; the parts below are cut from the untrimmed
    // text.
    std::string_view trimmed = *email;
    while (!trimmed.empty() && std::isspace(uint8_t(trimmed.back())))
        trimmed.remove_suffix(1);
    if (trimmed.ends_with('.'))
        return false;
    // The whole input must be the address, so anything around it fails one of the two parts.
    const size_t at = email->rfind('@');
    if (at == std::string_view::npos)
        return false;
    // Cutting at the last at sign lets a quoted local part hold one: "a@b"@c splits into "a@b" and
    // c.
    const std::string_view local = email->substr(0, at);
    const std::string_view domain = email->substr(at + 1);
    return (IsDotAtom(local) || IsQuotedString(local)) && (IsDotAtom(domain) || IsDomainLiteral(domain));
}

} // namespace Orvane::MMO
