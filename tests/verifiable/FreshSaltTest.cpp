// SPDX-License-Identifier: MIT
// The salt keldra-cli makes for the opponent: words or hexadecimal digits from the system's random
// source, which the salt dialog takes as they are pasted.
#include "verifiable/FreshSalt.h"

#include "verifiable/SaltCheck.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace keldra::verifiable {
namespace {

// The list's first words, and its last ones: the bytes pick them in order.
TEST(FreshSaltTest, EachByteMakesOneWordOrTwoDigits)
{
    const std::array<std::uint8_t, saltHexBytes> bytes { 0, 1, 2, 255, 254, 3, 4, 5, 9, 10, 11, 12, 13, 14,
        15, 16 };
    EXPECT_EQ(saltOf(SaltForm::Words, bytes), "anchor arch armor wind willow arrow ash aster");
    EXPECT_EQ(saltOf(SaltForm::Hex, bytes), "000102fffe030405090a0b0c0d0e0f10");
}

// Every byte a word of its own, so that no word is likelier than another, and each one plain
// lowercase ASCII that reads the same wherever it is sent.
TEST(FreshSaltTest, TheWordsAreDistinctPlainWords)
{
    const std::set<std::string_view> distinct(saltWordList.begin(), saltWordList.end());
    EXPECT_EQ(distinct.size(), saltWordList.size());
    for (const std::string_view word : saltWordList) {
        SCOPED_TRACE(word);
        EXPECT_GE(word.size(), 2u);
        EXPECT_TRUE(std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }));
    }
}

TEST(FreshSaltTest, AFreshSaltIsOneTheDialogTakesAndNeverTheSame)
{
    for (const SaltForm form : { SaltForm::Words, SaltForm::Hex }) {
        const std::string first = freshSalt(form);
        const std::string second = freshSalt(form);
        SCOPED_TRACE(first);
        EXPECT_EQ(saltRefusal(first), std::nullopt);
        EXPECT_NE(first, second);
    }
    EXPECT_EQ(freshSalt(SaltForm::Hex).size(), 32u);
    const std::string words = freshSalt(SaltForm::Words);
    EXPECT_EQ(std::count(words.begin(), words.end(), ' '), static_cast<long>(saltWords - 1)) << words;
}

} // namespace
} // namespace keldra::verifiable
