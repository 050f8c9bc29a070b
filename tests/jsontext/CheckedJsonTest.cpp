// SPDX-License-Identifier: MIT
#include "jsontext/CheckedJson.h"

#include <gtest/gtest.h>

namespace keldra {
namespace {

using Kind = JsonProblem::Kind;

// A text at each edge of the limits, and each kind of refusal with what it says and where.
TEST(CheckedJson, TakesTextUpToItsLimitsAndRefusesOneStepBeyond)
{
    struct Case {
        const char* name;
        std::string text;
        // Empty for a text that must be accepted; the loop then compares neither reason, byte nor
        // path.
        std::optional<Kind> refused;
        std::string reason;
        // Counted from one and compared only for NotJson and NumberTooLarge. A number is reported
        // at its last character: in "[1, 1e400]" it spans bytes 5 to 9, so 9 is expected.
        std::size_t byte = 0;
        // The keys and zero-based list positions leading to the object that repeats a key, without
        // that key: "units", "1" is the second entry of units. It stays empty for the outermost
        // object, and only RepeatedKey cases compare it.
        std::vector<std::string> path = {};
    };
    // At most three deep and ten values.
    const JsonLimits limits { 3, 10 };
    // Depth counts lists and objects but not plain values, so putting an empty list in place of
    // the 1 takes the first text from three levels to four. The value count includes the lists:
    // the outer list, seven numbers, the inner list and its 8 make ten. The long key is quoted
    // with its control character escaped and is cut after 40 characters, that one and 39 of the
    // k's.
    const Case cases[] {
        { "three deep", R"({"a": [{"b": 1}]})", std::nullopt, "" },
        { "four deep", R"({"a": [{"b": []}]})", Kind::TooDeep,
            "nested more than 3 levels deep, which Keldra never writes" },
        { "20,000 deep", std::string(20000, '[') + std::string(20000, ']'), Kind::TooDeep,
            "nested more than 3 levels deep, which Keldra never writes" },
        { "ten values, lists included", "[1, 2, 3, 4, 5, 6, 7, [8]]", std::nullopt, "" },
        { "eleven values", "[1, 2, 3, 4, 5, 6, 7, 8, [9]]", Kind::TooManyValues,
            "more values than Keldra ever writes in one file" },
        { "a key in two objects", R"([{"a": 1}, {"a": 2}])", std::nullopt, "" },
        { "a key twice at the top", R"({"a": 1, "b": 2, "a": 3})", Kind::RepeatedKey,
            "\"a\" is given twice" },
        { "a key twice deep in a list", R"({"units": [{}, {"x": 1, "y": 0, "x": 2}]})", Kind::RepeatedKey,
            "\"x\" is given twice", 0, { "units", "1" } },
        { "a long key with a control character twice",
            "{\"\\u001b" + std::string(50, 'k') + "\": 1, \"\\u001b" + std::string(50, 'k') + "\": 2}",
            Kind::RepeatedKey, "\"\\x1b" + std::string(39, 'k') + "...\" is given twice" },
        { "1e400", "[1, 1e400]", Kind::NumberTooLarge, "a number too large to read", 9 },
        { "-1e400", "[-1e400]", Kind::NumberTooLarge, "a number too large to read", 7 },
        { "a number as large as a double goes", "[1.7e308]", std::nullopt, "" },
        { "text after the value", "[1] [2]", Kind::NotJson,
            "syntax error while parsing value - unexpected '['; expected end of input", 5 },
        { "an empty text", "", Kind::NotJson,
            "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal",
            1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckedJson parsed = parseCheckedJson(c.text, limits);
        if (!c.refused) {
            EXPECT_EQ(parsed.problem, std::nullopt);
            // The library's own unrestricted parse is the reference, so the limits must not alter
            // a text they let through.
            EXPECT_EQ(parsed.value, nlohmann::json::parse(c.text));
            continue;
        }
        // Fatal, since the lines below dereference the problem; a failure here ends the test and
        // skips the remaining cases.
        ASSERT_NE(parsed.problem, std::nullopt);
        EXPECT_EQ(parsed.problem->kind, *c.refused);
        EXPECT_EQ(parsed.problem->reason, c.reason);
        if (c.refused == Kind::NotJson || c.refused == Kind::NumberTooLarge) {
            EXPECT_EQ(parsed.problem->byte, c.byte);
        }
        if (c.refused == Kind::RepeatedKey) {
            EXPECT_EQ(parsed.problem->path, c.path);
        }
        EXPECT_TRUE(parsed.value.is_null()) << "nothing of a refused text is handed on";
    }
}

// The position has to follow the list's name at the start of the path and be a number as a whole,
// so "1x" gives nothing. Later steps such as "inputs" don't matter.
TEST(CheckedJson, APathStartsInAListOnlyAtAPosition)
{
    EXPECT_EQ(listPosition({ "rolls", "12", "inputs" }, "rolls"), 12u);
    EXPECT_EQ(listPosition({ "rolls", "x" }, "rolls"), std::nullopt)
        << "a key of an object named like the list";
    EXPECT_EQ(listPosition({ "rolls", "1x" }, "rolls"), std::nullopt);
    EXPECT_EQ(listPosition({ "units", "1" }, "rolls"), std::nullopt);
    EXPECT_EQ(listPosition({ "rolls" }, "rolls"), std::nullopt);
}

} // namespace
} // namespace keldra
