/*
 * Checks how command-line text becomes values: numbers first, then the option table, then text
 * quoted for messages. A number parser returns an empty optional unless the whole text fits its
 * form and range. ParseOptions runs each option's handler in order, and a handler returns nothing
 * to accept a value or a reason to refuse it.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace hf::app {
namespace {

TEST(OptionsTest, IntegerParsingRejectsStrayCharactersAndOverflow) {
    // The limits are tested from both sides: 9223372036854775808 is one above INT64_MAX and
    // refused, while the same digits after a minus sign are INT64_MIN and accepted.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases{
        {"0", 0},
        {"600", 600},
        {"-7", -7},
        {"+7", 7},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseInteger(text), expected) << text;
}

TEST(OptionsTest, NumberParsingTakesDecimalFormsOnly) {
    EXPECT_EQ(ParseNumber("2.5"), 2.5);
    EXPECT_EQ(ParseNumber("1e3"), 1000.0);
    // 1e999 is well formed but too large for a double; it must be refused, not read as infinity.
    for (const char* bad : {"", "inf", "nan", "0x1p3", " 1", "1e999", "1.5s"}) {
        EXPECT_EQ(ParseNumber(bad), std::nullopt) << bad;
    }
}

TEST(OptionsTest, ParsesBothValueFormsInOrderAndStopsAtTheFirstError) {
    std::vector<std::string> seen;
    const std::vector<OptionSpec> table{
        {"--add", "V", "",
         [&](std::string_view v) -> std::optional<std::string> {
             if (v == "bad") return "no";
             seen.emplace_back(v);
             return std::nullopt;
         }},
        {"--flag", "", "",
         [&](std::string_view) -> std::optional<std::string> {
             seen.emplace_back("flag");
             return std::nullopt;
         }},
    };
    std::ostringstream err;
    // --add=b=c is split at the first = only, so its value is b=c; --add= gives an empty value,
    // which isn't a missing one.
    EXPECT_EQ(ParseOptions("t", {"--add", "a", "--flag", "--add=b=c", "--add="}, table, err),
              ParseOutcome::Run);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "flag", "b=c", ""}));

    seen.clear();
    EXPECT_EQ(ParseOptions("t", {"--add", "bad", "--add", "late"}, table, err),
              ParseOutcome::Error);
    EXPECT_TRUE(seen.empty());
    // err is shared with the first call, so the exact match also shows that a good run writes
    // nothing.
    EXPECT_EQ(err.str(), "holdfire t: bad value 'bad' for --add: no\n");
    // A value that looks like an option is still the value of the option before it.
    seen.clear();
    EXPECT_EQ(ParseOptions("t", {"--add", "--flag"}, table, err), ParseOutcome::Run);
    EXPECT_EQ(seen, (std::vector<std::string>{"--flag"}));
}

TEST(OptionsTest, QuotedTextStaysOnOneLine) {
    EXPECT_EQ(QuoteText("plain"), "\"plain\"");
    EXPECT_EQ(QuoteText("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(QuoteText(std::string("x\ny\t\x01", 5)), "\"x\\ny\\t\\x01\"");
    EXPECT_EQ(QuoteText("Gün"), "\"Gün\"");  // bytes above 0x7f pass unchanged
}

}  // namespace
}  // namespace hf::app
