/*
 * Checks how settings are read from arguments and from JSON, how options are named, and which user
 * names and e-mail addresses are accepted. The readers share one form: the result goes into a
 * reference, the return value says whether a value was read, and the last argument is the default.
 * The tests reuse one variable over several reads, so a leftover value would show up as a wrong
 * result.
 */
#include <gmock/gmock.h>

#include "mmo/servers/config/ConfigReader.h"
#include "mmo/servers/config/NameExtensions.h"
#include "mmo/servers/config/ProcessArguments.h"

namespace Orvane::MMO {
namespace {

using namespace ConfigReader;
using testing::ElementsAre;

TEST(ConfigReader, ArgumentsTakeTheFirstOccurrenceAndTheNextWordWhateverItIs) {
    // The earlier pair wins, so the port is 7000.
    const std::vector<std::string> twice{"-mapPort", "7000", "-mapPort", "7001"};
    int32_t port = 1;
    EXPECT_TRUE(ReadArgs(twice, "-mapPort", port, 5));
    EXPECT_EQ(port, 7000);

    // The word after -mapPort is taken as its value even though it looks like an option. It is no
    // number, so the result is 0 and not the default 5.
    const std::vector<std::string> noValue{"-mapPort", "-mapId"};
    EXPECT_FALSE(ReadArgs(noValue, "-mapPort", port, 5));
    EXPECT_EQ(port, 0);
    std::string text;
    EXPECT_TRUE(ReadArgs(noValue, "-mapPort", text, "x"));
    EXPECT_EQ(text, "-mapId");
    // Nothing follows the last word, so here the default is used.
    EXPECT_FALSE(ReadArgs(noValue, "-mapId", text, "x"));
    EXPECT_EQ(text, "x");

    // Spaces around a number and a leading plus are accepted.
    const std::vector<std::string> spaced{"-instancePositionX", " -2.5 ", "-centralPort", "+12 "};
    float position = 9;
    EXPECT_TRUE(ReadArgs(spaced, "-instancePositionX", position, 1.f));
    EXPECT_EQ(position, -2.5f);
    EXPECT_TRUE(ReadArgs(spaced, "-centralPort", port, 1));
    EXPECT_EQ(port, 12);
    // An absent option gives the default, unlike an unreadable one, which gives 0.
    EXPECT_FALSE(ReadArgs(spaced, "-absent", port, 3));
    EXPECT_EQ(port, 3);
    // A float ends near 3.4e38, so 1e39 does not fit. Infinities and NaN are refused too, and the
    // result is 0 though the default is 1.
    for (const char* unreadable : {"inf", "-inf", "nan", "1e39"}) {
        const std::vector<std::string> args{"-instancePositionX", unreadable};
        EXPECT_FALSE(ReadArgs(args, "-instancePositionX", position, 1.f)) << unreadable;
        EXPECT_EQ(position, 0.f);
    }

    EXPECT_TRUE(IsArgsProvided(twice, "-mapPort"));
    EXPECT_FALSE(IsArgsProvided(twice, "-MapPort"));
    EXPECT_FALSE(IsArgsProvided({}, "-mapPort"));
}

// Empty pieces are kept: "a||b" gives three entries, and an empty value gives a list of one empty
// string, not an empty list. An option with no word after it gives the default list.
TEST(ConfigReader, ListsSplitAtEveryBar) {
    const struct {
        std::vector<std::string> args;
        bool isRead;
        std::vector<std::string> list;
    } cases[] = {
        {{"-spawnMaps", "a|b|c"}, true, {"a", "b", "c"}},
        {{"-spawnMaps", "a||b"}, true, {"a", "", "b"}},
        {{"-spawnMaps", ""}, true, {""}},
        {{"-mapId", "x", "-spawnMaps"}, false, {"default"}},
    };
    for (const auto& [args, isRead, list] : cases) {
        SCOPED_TRACE(testing::PrintToString(args));
        std::vector<std::string> result;
        EXPECT_EQ(ReadArgs(args, "-spawnMaps", result, {"default"}), isRead);
        EXPECT_EQ(result, list);
    }
}

TEST(ConfigReader, FileMembersMustBeOfTheKindRead) {
    const nlohmann::json config = nlohmann::json::parse(R"({"port": 6000, "name": null, "maps": ["a", 2], "on": true,
                                                           "big": 3000000000})");
    std::optional<std::string> text;
    // A member of the wrong kind throws, but the default has already been stored by then.
    EXPECT_THROW(ReadConfigs(&config, "port", text, "x"), ConfigTypeError);
    EXPECT_EQ(text, "x");
    int32_t number = 0;
    EXPECT_TRUE(ReadConfigs(&config, "port", number, 1));
    EXPECT_EQ(number, 6000);
    // A valid JSON number, but above 2147483647, the largest that an int32_t holds.
    EXPECT_THROW(ReadConfigs(&config, "big", number, 1), ConfigTypeError);

    // For optional text a null is a value: it is read as "nothing" and does not bring in the
    // default. A number has no such state, so the same member throws below.
    EXPECT_TRUE(ReadConfigs(&config, "name", text, "x"));
    EXPECT_EQ(text, std::nullopt);
    EXPECT_THROW(ReadConfigs(&config, "name", number, 1), ConfigTypeError);

    std::vector<std::string> maps;
    EXPECT_TRUE(ReadConfigs(&config, "maps", maps, {}));
    // Entries that are not text are turned into it, so the number 2 arrives as "2".
    EXPECT_THAT(maps, ElementsAre("a", "2"));
    bool isOn = false;
    EXPECT_TRUE(ReadConfigs(&config, "on", isOn, false));
    EXPECT_TRUE(isOn);
    // Names are case-sensitive, so "On" is absent and isOn becomes false. The true after the next
    // read can then only be the default.
    EXPECT_FALSE(ReadConfigs(&config, "On", isOn, false));
    EXPECT_FALSE(ReadConfigs(nullptr, "on", isOn, true));
    EXPECT_TRUE(isOn);
}

TEST(ConfigReader, OptionsAreTheKeysAfterADash) {
    EXPECT_EQ(ProcessArguments::CONFIG_DATABASE_ADDRESS, "databaseManagerAddress");
    EXPECT_EQ(ProcessArguments::ARG_DATABASE_PORT, "-databaseManagerPort");
    EXPECT_EQ(ProcessArguments::ARG_START_DATABASE_SERVER, "-startDatabaseServer");
}

TEST(NameRules, AllowLettersDigitsAndUnderscoresUnlessAHookDecides) {
    using namespace NameExtensions;
    // The rule looks at the characters and sets no least length, so the empty name passes.
    for (const std::string_view name : {"", "Ada_99", "x"})
        EXPECT_TRUE(IsValidUsername(name)) << name;
    // A space, a hyphen and the two UTF-8 bytes of an accented letter are each refused.
    for (const std::string_view name : {"Ada Lovelace", "ada-l", "Ad\xc3\xa9"})
        EXPECT_FALSE(IsValidCharacterName(name)) << name;
    EXPECT_FALSE(IsValidGuildName(std::nullopt));

    // The hook replaces the built-in rule for guild names alone: a space now passes, and three
    // good letters do not.
    overrideGuildNameValidating = [](std::string_view name) { return name.size() > 3; };
    EXPECT_TRUE(IsValidGuildName("The Knights"));
    EXPECT_FALSE(IsValidGuildName("Ada"));
    EXPECT_TRUE(IsValidUsername("Ada"));
    // The hook is shared state, so it is cleared for the tests that run after this one.
    overrideGuildNameValidating = nullptr;
}

// A quoted local part and an address in brackets are allowed. Spaces around the address are not
// trimmed but refused, as are a display name and a dot at the end.
TEST(EmailRule, TakesOneBareAddress) {
    const struct {
        std::optional<std::string_view> email;
        bool isValid;
    } cases[] = {
        {"ada@example.org", true},
        {"first.last+tag@mail.example.org", true},
        {"\"odd one\"@example.org", true},
        {"ada@[127.0.0.1]", true},
        {"ada@example.org.", false},
        {" ada@example.org", false},
        {"ada@example.org ", false},
        {"Ada <ada@example.org>", false},
        {"ada", false},
        {"ada@", false},
        {"@example.org", false},
        {"a..b@example.org", false},
        {"   ", false},
        {"", false},
        {std::nullopt, false},
    };
    for (const auto& [email, isValid] : cases)
        EXPECT_EQ(EmailExtensions::IsValidEmail(email), isValid) << email.value_or("(absent)");
}

} // namespace
} // namespace Orvane::MMO
