/*
 * Checks the reader and writer of the binary format against streams spelled out by hand. Stream
 * turns a line of hexadecimal words into bytes, and Print turns what was read back into one line
 * of text, so both sides of a comparison can be read in the test. Writing is compared byte for
 * byte, reading by its printed tree, and damaged input by the reason in the error thrown.
 */
#include "host/saves/nrbf/Nrbf.h"

#include <gmock/gmock.h>

#include "engine/base/Text.h"

namespace Orvane::Nrbf {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

/// Pairs of hexadecimal digits are bytes, and a word after a quote is a text with its length before it.
std::string Stream(std::string_view records) {
    std::string bytes;
    // The fixed words open and close the stream, so a case lists just the records between them,
    // and its root must carry the id 1. Numbers are written lowest byte first: 01000000 is 1.
    const std::string words = fmt::format("00 01000000 ffffffff 01000000 00000000 {} 0b", records);
    for (const std::string& word : Engine::Text::Split(words, ' ')) {
        // For 'hi the word has three characters, so the length byte is 2 and the two letters
        // follow. One byte is enough for texts of up to 127 characters.
        if (word.starts_with('\'')) {
            bytes += static_cast<char>(word.size() - 1) + word.substr(1);
            continue;
        }
        for (size_t i = 0; i < word.size(); i += 2)
            bytes += static_cast<char>(std::stoi(word.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// Calls itself for members and elements, so a whole tree ends up on one line, such as A{ s=x v=V{
// n=-2 } t=x }.
std::string Print(const Value& value) {
    std::string text;
    if (const auto* record = value.As<Record>()) {
        for (const Member& member : record->members)
            text += fmt::format(" {}={}", member.name, Print(member.value));
        return fmt::format("{}{{{} }}", record->className, text);
    }
    if (const auto* array = value.As<Array>()) {
        for (const Value& element : *array)
            text += " " + Print(element);
        return "[" + text + " ]";
    }
    // The branch is chosen at compile time because the visitor must compile for all the kinds a
    // value can have, including those fmt can't print. Records and arrays have returned above, so
    // what prints as null is an empty value.
    const auto print = []<class T>(const T& plain) -> std::string {
        if constexpr (std::is_arithmetic_v<T> || std::same_as<T, std::string>)
            return fmt::format("{}", plain);
        else
            return "null";
    };
    return std::visit(print, value);
}

// The text stands in place as object 3, while the two leaves and the list are references to 4, 5
// and 6, which follow after the root in that order. The second leaf repeats no member names: it
// points to object 4 for its class.
TEST(Nrbf, WritesTheFormatsOwnRecords) {
    const Record leaf{"Leaf", "Lib", {{"n", 7}}};
    const Record root{
        "Root",
        "Lib",
        {{"ok", true}, {"text", std::string("hi")}, {"a", leaf}, {"b", leaf}, {"ints", Array{1, 2}}, {"none", {}}}};
    EXPECT_EQ(Write(root), Stream("0c 02000000 'Lib "
                                  "05 01000000 'Root 06000000 'ok 'text 'a 'b 'ints 'none 000102020202 01 02000000 "
                                  "01 06 03000000 'hi 09 04000000 09 05000000 09 06000000 0a "
                                  "05 04000000 'Leaf 01000000 'n 00 08 02000000 07000000 "
                                  "01 05000000 04000000 07000000 "
                                  "0f 06000000 02000000 08 01000000 02000000"));
}

// These forms differ from what Write produces above but must give equally plain trees. In the
// third, one record stands for three nulls, which fill an array of four after its single element.
TEST(Nrbf, ReadsWhatOtherWritersMakeOfTheSameRecords) {
    const struct {
        std::string records;
        std::string tree;
    } cases[] = {
        // A class written in place, with a library declared in the middle of its parent and a reference back to a text.
        {"04 01000000 'A 03000000 's 'v 't 010401 'V 05000000 06 02000000 'x "
         "0c 05000000 'L 05 fdffffff 'V 01000000 'n 00 07 05000000 feff 09 02000000",
         "A{ s=x v=V{ n=-2 } t=x }"},
        // A class without member types.
        {"02 01000000 'A 01000000 'n 08 0b 0000c03f", "A{ n=1.5 }"},
        // A typed array with spare room, as a list object has it.
        {"07 01000000 00 01000000 04000000 03 'B 09 02000000 0d 03 04 02000000 'B 00000000", "[ B{ } null null null ]"},
        {"11 01000000 02000000 06 02000000 'x 0e 01000000", "[ x null ]"},
    };
    for (const auto& [records, tree] : cases)
        EXPECT_EQ(Print(Read(Stream(records))), tree);
}

// In order: an array that contains itself, a huge length with nothing behind it, two nulls for one
// place, a reference to an id that doesn't exist, a length of -1, a text longer than the stream,
// and an object that borrows its class from itself. Each must end in an Error with its own reason,
// not in endless recursion or a huge allocation.
TEST(Nrbf, RefusesHostileStreams) {
    const struct {
        std::string records;
        std::string reason;
    } cases[] = {
        {"10 01000000 01000000 09 01000000", "nested too deeply"},
        {"10 01000000 ffffff7f 0e ffffff7f", "too much"},
        {"10 01000000 01000000 0d 02", "run of nulls"},
        {"10 01000000 01000000 09 09000000", "names no object"},
        {"10 01000000 ffffffff", "negative"},
        {"06 01000000 ffffffff7f", "ends early"},
        {"01 01000000 01000000", "borrows the class"},
    };
    for (const auto& [records, reason] : cases)
        EXPECT_THAT([&] { Read(Stream(records)); }, ThrowsMessage<Error>(HasSubstr(reason))) << records;

    // A text of 300 characters needs a second length byte, which Stream can't write, so this one
    // comes from Write.
    const std::string whole = Write({"Root", "Lib", {{"list", Array{std::string(300, 'x'), 2.5, Record{"Leaf"}}}}});
    EXPECT_EQ(Print(Read(whole)), "Root{ list=[ " + std::string(300, 'x') + " 2.5 Leaf{ } ] }");
    // A stream cut off at any byte must throw Error, even when just the closing record is missing.
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_THROW(Read(whole.substr(0, length)), Error);
}

} // namespace
} // namespace Orvane::Nrbf
