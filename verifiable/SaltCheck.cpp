// SPDX-License-Identifier: MIT
#include "verifiable/SaltCheck.h"

#include "verifiable/SaltCharacters.h"

namespace keldra::verifiable {

namespace {

// The length of the UTF-8 sequence that starts with `lead`, or 0 if no sequence starts with it.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0xc0 and 0xc1 are left out because they could only lead overlong forms of values below 0x80;
    // 0x80 to 0xbf are continuation bytes and start nothing.
    if (lead >= 0xc2 && lead <= 0xdf)
        return 2;
    if (lead >= 0xe0 && lead <= 0xef)
        return 3;
    // 0xf4 can still lead past U+10FFFF, as in f4 90 80 80, so codePointsOf tests the decoded
    // value as well.
    if (lead >= 0xf0 && lead <= 0xf4)
        return 4;
    return 0;
}

// Each text is a clause that saltRefusal sets between the code point's name and a full stop, hence
// the lower-case start and no stop at the end.
std::string_view kindText(SaltCharacter kind)
{
    switch (kind) {
    case SaltCharacter::Control:
        return "a control character, can't be told apart on the other side";
    case SaltCharacter::LineBreak:
        return "a line break, can't be told apart on the other side: a salt is one line";
    case SaltCharacter::Invisible:
        return "an invisible character, can't be told apart on the other side";
    case SaltCharacter::Bidirectional:
        return "a bidirectional control, can't be told apart on the other side";
    case SaltCharacter::OddSpace:
        return "a no-break or other odd space, can't be told apart from a space on the other side";
    case SaltCharacter::CombiningMark:
        return "a combining mark, can't be told apart on the other side from the letter that has it: "
               "type the letter with its accent";
    case SaltCharacter::JoiningLetter:
        return "a Hangul letter that joins its neighbours, can't be told apart on the other side from "
               "the syllable they make";
    case SaltCharacter::NotNormal:
        return "a character that Unicode writes as another (it is not in normal form NFC), can't be "
               "told apart on the other side";
    case SaltCharacter::PrivateUse:
        return "a private-use character, can't be told apart on the other side";
    case SaltCharacter::Unassigned:
        return "not a character of Unicode, can't be told apart on the other side";
    }
    return {};
}

} // namespace

// One malformed sequence discards everything decoded so far. An empty text gives an empty vector,
// not none.
std::optional<std::vector<char32_t>> codePointsOf(std::string_view text)
{
    std::vector<char32_t> codePoints;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequenceLength(lead);
        // Refusing a sequence that runs past the end here keeps text[i + j] below in range.
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        // The shift leaves just the payload bits of the lead. For e2 82 ac the length is 3 and the
        // mask 0x0f, so the value goes 0x2, 0x82, 0x20ac.
        char32_t codePoint = length == 1 ? lead : lead & (0xff >> (length + 1));
        for (std::size_t j = 1; j < length; ++j) {
            const auto continuation = static_cast<unsigned char>(text[i + j]);
            if ((continuation & 0xc0) != 0x80)
                return std::nullopt;
            codePoint = codePoint << 6 | (continuation & 0x3f);
        }
        // Indexed by sequence length; entry 0 is only a filler. It catches overlong forms the lead
        // byte doesn't show: e0 80 af decodes to 0x2f, below the 0x800 that three bytes must
        // reach.
        constexpr char32_t smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (codePoint < smallest[length] || codePoint > 0x10ffff
            || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return std::nullopt;
        codePoints.push_back(codePoint);
        i += length;
    }
    return codePoints;
}

std::string codePointName(char32_t codePoint)
{
    constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    // Digits go in front, lowest first, and the size test pads with zeros: 0xa0 gives "A0", then
    // "00A0". Five-digit values run on until nothing is left.
    for (char32_t rest = codePoint; rest > 0 || hex.size() < 4; rest >>= 4)
        hex.insert(hex.begin(), digits[rest & 0xf]);
    return "U+" + hex;
}

// The tests run in order and the first that fails gives the reason, so later ones may rely on
// earlier ones.
std::optional<std::string> saltRefusal(std::string_view salt)
{
    if (salt.empty())
        return "The salt is empty: enter the text your opponent sent.";
    // Bytes are counted, not characters, and exactly maxSaltBytes still passes. Testing before
    // decoding bounds the work below.
    if (salt.size() > maxSaltBytes)
        return "The salt is longer than " + std::to_string(maxSaltBytes) + " bytes.";
    const std::optional<std::vector<char32_t>> codePoints = codePointsOf(salt);
    if (!codePoints)
        return "The salt is not valid UTF-8 text.";
    for (const char32_t codePoint : *codePoints) {
        if (const std::optional<SaltCharacter> kind = refusedSaltCharacter(codePoint))
            return codePointName(codePoint) + ", " + std::string(kindText(*kind)) + ".";
    }
    // A blank at an end or beside another is lost or doubled in an e-mail without anyone seeing it.
    if (salt.front() == ' ')
        return "The salt starts with a space, which can't be told apart on the other side.";
    // front() and back() need a salt that isn't empty, which the first test has made sure of.
    if (salt.back() == ' ')
        return "The salt ends with a space, which can't be told apart on the other side.";
    // Looking for U+0020 alone is enough, as the other spaces were refused in the loop as
    // OddSpace.
    if (salt.find("  ") != std::string_view::npos)
        return "The salt has two spaces in a row, which can't be told apart from one on the other side.";
    return std::nullopt;
}

} // namespace keldra::verifiable
